#pragma once

#include "link/exchange_outlet.h"
#include "link/settings_record.h"

#include <cstdint>
#include <optional>

namespace orvix::cli {

enum class ExchangeKind : std::uint8_t { Connect, Disconnect, ReadSettings, WriteSettings, FactoryReset, StartScan, StopScan };

// What the exchanges report to the command line: it holds the record a write
// sends and the ones received, and counts the no-response questions, which
// it answers as "OK" would, so that the failure is told once at the end.
class CommandLineFrontEnd final : public link::ExchangeOutlet {
public:
    void begin(ExchangeKind kind);
    ExchangeKind exchange() const { return exchange_; }
    int noResponses() const { return noResponses_; }

    link::SettingsRecord& record() { return record_; }
    const std::optional<link::SettingsRecord>& lastReceived() const { return lastReceived_; }

    void showMessage(const std::string& text) override;
    void askOkCancel(const std::string& text) override;
    link::SettingsRecord currentSettings() const override { return record_; }
    void applySettings(const link::SettingsRecord& record) override;
    void setConnectButtonText(const std::string&) override {}
    void setConnectButtonEnabled(bool) override {}
    void setStatusText(const std::string&) override {}

private:
    ExchangeKind exchange_ = ExchangeKind::Connect;
    int noResponses_ = 0;
    link::SettingsRecord record_;
    std::optional<link::SettingsRecord> lastReceived_;
};

} // namespace orvix::cli
