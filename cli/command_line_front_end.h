#pragma once

#include "link/exchange_front_end.h"
#include "unit/settings_record.h"

#include <optional>
#include <utility>

namespace orvix::cli {

// What the exchanges report to the command line: it holds the record a write
// sends and merges the ones received into it, and counts the no-response
// questions, which it answers as "OK" would, so that the failure is told
// once, at the end.
class CommandLineFrontEnd final : public link::ExchangeFrontEnd {
public:
    unit::SettingsRecord& record() { return record_; }
    const std::optional<unit::SettingsRecord>& lastReceived() const { return lastReceived_; }
    // How often the exchange that finished last asked the no-response question.
    int noResponsesOfLast() const { return noResponsesOfLast_; }

    unit::SettingsRecord currentSettings() const override { return record_; }
    void noResponse(unit::Exchange, link::NoResponseQuestion) override { ++noResponses_; }
    void settingsReceived(unit::Exchange, const unit::SettingsRecord& asSent) override;
    void finished(unit::Exchange, link::ExchangeOutcome) override
    {
        noResponsesOfLast_ = std::exchange(noResponses_, 0);
    }

private:
    int noResponses_ = 0;
    int noResponsesOfLast_ = 0;
    unit::SettingsRecord record_;
    std::optional<unit::SettingsRecord> lastReceived_;
};

} // namespace orvix::cli
