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

inline QString nameOf(link::Exchange exchange)
{
    switch (exchange) {
    case link::Exchange::Connect: return "connect";
    case link::Exchange::Disconnect: return "disconnect";
    case link::Exchange::ReadSettings: return "read";
    case link::Exchange::WriteSettings: return "write";
    case link::Exchange::FactoryReset: return "reset";
    case link::Exchange::StartScan: return "scan";
    case link::Exchange::StopScan: return "stop";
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
    link::SettingsRecord settings;
    // The last record received.
    std::optional<link::SettingsRecord> received;
    QStringList log;
    // True between pollingStarted and pollingEnded.
    bool polling = false;
    // Every frameSent as {attempt, send}, and whether polling had been reported by then.
    std::vector<std::pair<int, int>> sends;
    std::vector<bool> pollingAtSend;
    // Runs while the no-response question is up: a modal box turns the event loop.
    std::function<void()> whileAsked;

    link::SettingsRecord currentSettings() const override { return settings; }
    void pollingStarted(link::Exchange exchange) override
    {
        polling = true;
        note(exchange, "polling started");
    }
    void pollingEnded(link::Exchange exchange) override
    {
        polling = false;
        note(exchange, "polling ended");
    }
    void frameSent(link::Exchange, int attempt, int send) override
    {
        sends.emplace_back(attempt, send);
        pollingAtSend.push_back(polling);
    }
    void noResponse(link::Exchange exchange, link::NoResponseQuestion question) override
    {
        note(exchange, question == link::NoResponseQuestion::Ok ? "no response OK" : "no response OK/Cancel");
        if (whileAsked)
            std::exchange(whileAsked, nullptr)();
    }
    void settingsReceived(link::Exchange exchange, const link::SettingsRecord& asSent) override
    {
        received = asSent;
        note(exchange, "settings");
    }
    void finished(link::Exchange exchange, link::ExchangeOutcome outcome) override
    {
        note(exchange, "finished " + nameOf(outcome));
    }

private:
    void note(link::Exchange exchange, const QString& what)
    {
        const QString stamp = framesSent_ ? QStringLiteral("[%1] ").arg(framesSent_()) : QString();
        log << stamp + nameOf(exchange) + ": " + what;
    }

    std::function<std::size_t()> framesSent_;
};

} // namespace orvix::testing
