#pragma once

#include "link/exchange_front_end.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace orvix::testing {

inline QString nameOf(unit::Exchange exchange)
{
    return QString::fromLatin1(unit::exchangeName(exchange));
}

inline QString nameOf(link::ExchangeOutcome outcome)
{
    return QString::fromLatin1(link::outcomeName(outcome));
}

// A front end that writes down what the exchanges report, in order and in
// the traffic log's words, as lines such as "read settings: polling started",
// "read settings: no response OK", "read settings: settings", "read settings:
// finished passed". Given a count of the frames sent, it stamps each line
// with it ("[21] read settings: ..."), which shows where in the polling it came.
class RecordingFrontEnd final : public link::ExchangeFrontEnd {
public:
    RecordingFrontEnd() = default;
    explicit RecordingFrontEnd(std::function<std::size_t()> framesSent) : framesSent_(std::move(framesSent)) {}

    // What a write sends.
    unit::SettingsRecord settings;
    // The last record received.
    std::optional<unit::SettingsRecord> received;
    QStringList log;
    // True between pollingStarted and pollingEnded.
    bool polling = false;
    // Every frameSent as {attempt, send}, and whether polling had been reported by then.
    std::vector<std::pair<int, int>> sends;
    std::vector<bool> pollingAtSend;
    // Runs while the no-response question is up: a modal box turns the event loop.
    std::function<void()> whileAsked;

    unit::SettingsRecord currentSettings() const override { return settings; }
    void pollingStarted(unit::Exchange exchange) override
    {
        polling = true;
        note(exchange, "polling started");
    }
    void pollingEnded(unit::Exchange exchange) override
    {
        polling = false;
        note(exchange, "polling ended");
    }
    void frameSent(unit::Exchange, int attempt, int send) override
    {
        sends.emplace_back(attempt, send);
        pollingAtSend.push_back(polling);
    }
    void noResponse(unit::Exchange exchange, link::NoResponseQuestion question) override
    {
        note(exchange, question == link::NoResponseQuestion::Ok ? "no response OK" : "no response OK/Cancel");
        if (whileAsked)
            std::exchange(whileAsked, nullptr)();
    }
    void settingsReceived(unit::Exchange exchange, const unit::SettingsRecord& asSent) override
    {
        received = asSent;
        note(exchange, "settings");
    }
    void finished(unit::Exchange exchange, link::ExchangeOutcome outcome) override
    {
        note(exchange, "finished " + nameOf(outcome));
    }

private:
    void note(unit::Exchange exchange, const QString& what)
    {
        const QString stamp = framesSent_ ? QStringLiteral("[%1] ").arg(framesSent_()) : QString();
        log << stamp + nameOf(exchange) + ": " + what;
    }

    std::function<std::size_t()> framesSent_;
};

} // namespace orvix::testing
