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
    switch (exchange) {
    case unit::Exchange::Connect: return "connect";
    case unit::Exchange::Disconnect: return "disconnect";
    case unit::Exchange::ReadSettings: return "read";
    case unit::Exchange::WriteSettings: return "write";
    case unit::Exchange::FactoryReset: return "reset";
    case unit::Exchange::StartScan: return "scan";
    case unit::Exchange::StopScan: return "stop";
    }
    return "?";
}

inline QString nameOf(link::ExchangeOutcome outcome)
{
    switch (outcome) {
    case link::ExchangeOutcome::Passed: return "passed";
    case link::ExchangeOutcome::Failed: return "failed";
    case link::ExchangeOutcome::NoReply: return "no reply";
    case link::ExchangeOutcome::NoPort: return "no port";
    case link::ExchangeOutcome::PortLost: return "port lost";
    case link::ExchangeOutcome::Busy: return "busy";
    }
    return "?";
}

// A front end that writes down what the exchanges report, in order, as lines
// such as "read: polling started", "read: no response OK", "read: settings",
// "read: finished passed". Given a count of the frames sent, it stamps each
// line with it ("[21] read: ..."), which shows where in the polling it came.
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
