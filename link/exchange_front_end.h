#pragma once

#include "unit/exchange.h"
#include "unit/settings_record.h"

#include <cstdint>
#include <string_view>

namespace orvix::link {

// How the front end puts the no-response question; an exchange that is silent
// about a missing reply asks nothing.
enum class NoResponseQuestion : std::uint8_t { Ok, OkCancel };

enum class ExchangeOutcome : std::uint8_t {
    Passed,    // a reply passed its test
    Failed,    // the last attempt's block failed its test
    NoReply,   // the last attempt ended unread at the limit; for Connect and Disconnect the port is closed
    NoPort,    // the port was closed at the start; nothing was sent
    PortLost,  // the port went away mid-exchange; the connection reports that itself
    Busy,      // another exchange is running; nothing was done
};

// Its word in the traffic log: "passed", "failed", "no reply", "no port",
// "port lost", "busy".
std::string_view outcomeName(ExchangeOutcome outcome);

// Whoever runs the exchanges: the window, or a tool without one. The engine
// reports what happened and asks for what it sends; the words and the
// controls are the front end's own.
class ExchangeFrontEnd {
public:
    virtual ~ExchangeFrontEnd() = default;

    // The record a write sends, read at every send.
    virtual unit::SettingsRecord currentSettings() const = 0;

    // Before the first send of an attempt's polling.
    virtual void pollingStarted(unit::Exchange) {}
    // After the polling, and after the no-response question if there was one.
    virtual void pollingEnded(unit::Exchange) {}
    // Every frame sent; attempts and sends count from 1.
    virtual void frameSent(unit::Exchange, int /*attempt*/, int /*send*/) {}
    // The limit passed without a reply. The answer changes nothing, so there is none.
    virtual void noResponse(unit::Exchange, NoResponseQuestion) = 0;
    // A passing reply's record, decoded as the unit sent it: fields out of
    // range are the front end's to keep out.
    virtual void settingsReceived(unit::Exchange, const unit::SettingsRecord& asSent) = 0;
    // The closing report, once per call, after everything else.
    virtual void finished(unit::Exchange, ExchangeOutcome) = 0;
};

} // namespace orvix::link
