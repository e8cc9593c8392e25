/*
 * Runs DeviceLink's exchanges one at a time and reports how each ended to an ExchangeFrontEnd. run
 * stores the exchange in current_ and calls the matching DeviceLink command. Outlet callbacks the
 * link makes during that call reach the front end tagged with current_, while the button and
 * status-text callbacks are dropped. The link's outcome is then mapped to this file's
 * ExchangeOutcome and passed to finished before run returns it.
 */
#pragma once

// The exchange engine as it is becoming: exchanges named connect ..
// stopScan that report to an ExchangeFrontEnd. Until DeviceLink does so
// itself, this file alone bridges its ExchangeOutlet to that interface; the
// rest of orvixctl is written against the interface.

#include "link/exchanges.h"
#include "link/messages.h"

#include <cstdint>

namespace orvix::cli {

enum class Exchange : std::uint8_t { Connect, Disconnect, ReadSettings, WriteSettings, FactoryReset, StartScan, StopScan };
enum class NoResponseQuestion : std::uint8_t { Ok, OkCancel };
// NoReply never comes from the link directly; run derives it from a failure on a closed port.
enum class ExchangeOutcome : std::uint8_t { Passed, Failed, NoReply, NoPort, PortLost, Busy };

class ExchangeFrontEnd {
public:
    virtual ~ExchangeFrontEnd() = default;
    virtual link::SettingsRecord currentSettings() const = 0;
    virtual void noResponse(Exchange, NoResponseQuestion) = 0;
    virtual void settingsReceived(Exchange, const link::SettingsRecord& asSent) = 0;
    virtual void finished(Exchange, ExchangeOutcome) = 0;
};

// DeviceLink with its exchanges by their coming names, reporting to a front end.
class DeviceLinkAdapter final : private link::ExchangeOutlet {
public:
    // port_ and frontEnd_ are declared before link_, so both are bound before link_ is built with
    // *this as its outlet.
    DeviceLinkAdapter(link::SerialPort& port, ExchangeFrontEnd& frontEnd, link::Sleeper& sleeper)
        : port_(port), frontEnd_(frontEnd), link_(port, *this, sleeper)
    {
    }

    ExchangeOutcome run(Exchange exchange)
    {
        // Set before the command runs, so that every callback during it reports this exchange.
        current_ = exchange;
        const link::ExchangeOutcome outcome = start(exchange);
        // Stays Failed if the link's outcome matches no case below.
        ExchangeOutcome reported = ExchangeOutcome::Failed;
        switch (outcome) {
        case link::ExchangeOutcome::Passed: reported = ExchangeOutcome::Passed; break;
        case link::ExchangeOutcome::NoPort: reported = ExchangeOutcome::NoPort; break;
        case link::ExchangeOutcome::PortLost: reported = ExchangeOutcome::PortLost; break;
        case link::ExchangeOutcome::Busy: reported = ExchangeOutcome::Busy; break;
        case link::ExchangeOutcome::Failed:
            // The link reports Failed in both cases. A port still open gives Failed, and a closed
            // one gives NoReply.
            reported = port_.isOpen() ? ExchangeOutcome::Failed : ExchangeOutcome::NoReply;
            break;
        }
        frontEnd_.finished(exchange, reported);
        return reported;
    }

private:
    link::ExchangeOutcome start(Exchange exchange)
    {
        switch (exchange) {
        case Exchange::Connect: return link_.cmd_connect();
        case Exchange::Disconnect: return link_.cmd_dis_connect();
        case Exchange::ReadSettings: return link_.func_cmd_load();
        case Exchange::WriteSettings: return link_.func_cmd_set();
        case Exchange::FactoryReset: return link_.func_cmd_reset();
        case Exchange::StartScan: return link_.func_cmd_scan();
        case Exchange::StopScan: return link_.func_cmd_stop();
        }
        // Reached only for a value outside the enum, which is reported as Busy.
        return link::ExchangeOutcome::Busy;
    }

    void showMessage(const std::string& text) override
    {
        // Only the link's no-response text reaches the front end. Any other message is dropped.
        if (text == link::text::kNoResponse)
            frontEnd_.noResponse(current_, NoResponseQuestion::Ok);
    }
    // Every OK/Cancel question is passed on as a no-response question, whatever its text.
    void askOkCancel(const std::string&) override { frontEnd_.noResponse(current_, NoResponseQuestion::OkCancel); }
    link::SettingsRecord currentSettings() const override { return frontEnd_.currentSettings(); }
    // Settings the link would apply go to the front end as received for the current exchange.
    void applySettings(const link::SettingsRecord& record) override { frontEnd_.settingsReceived(current_, record); }
    void setConnectButtonText(const std::string&) override {}
    void setConnectButtonEnabled(bool) override {}
    void setStatusText(const std::string&) override {}

    link::SerialPort& port_;
    ExchangeFrontEnd& frontEnd_;
    link::DeviceLink link_;
    // Connect until the first run sets it.
    Exchange current_ = Exchange::Connect;
};

} // namespace orvix::cli
