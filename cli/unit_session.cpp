#include "unit_session.h"

#include "exit_status.h"
#include "open_failure.h"

#include <cstdio>

namespace orvix::cli {

namespace {

const char* nameOf(ExchangeKind kind)
{
    switch (kind) {
    case ExchangeKind::Connect: return "connect";
    case ExchangeKind::Disconnect: return "disconnect";
    case ExchangeKind::ReadSettings: return "read settings";
    case ExchangeKind::WriteSettings: return "write settings";
    case ExchangeKind::FactoryReset: return "factory reset";
    case ExchangeKind::StartScan: return "scan start";
    case ExchangeKind::StopScan: return "stop scan";
    }
    return "";
}

void complain(const std::string& text)
{
    std::fprintf(stderr, "orvixctl: %s\n", text.c_str());
}

} // namespace

UnitSession::UnitSession(link::SerialPort& port, std::string portName)
    : port_(port), portName_(std::move(portName)), link_(port, frontEnd_, sleeper_)
{
    port_.setEventHandler([this](link::PortEvent event) { onPortEvent(event); });
}

UnitSession::~UnitSession()
{
    close();
    port_.setEventHandler({});
}

int UnitSession::open()
{
    port_.setReceiveThreshold(link::kReceiveThreshold);
    const link::OpenResult opened = port_.open(portName_);
    if (!opened.ok()) {
        complain(openFailureText(portName_, opened));
        return kCannotOpen;
    }
    frontEnd_.begin(ExchangeKind::Connect);
    const int status = report(ExchangeKind::Connect, link_.cmd_connect());
    if (status == kDone)
        connected_ = true;
    else if (port_.isOpen())
        port_.close();
    return status;
}

int UnitSession::readSettings() { return run(ExchangeKind::ReadSettings); }
int UnitSession::writeSettings() { return run(ExchangeKind::WriteSettings); }
int UnitSession::factoryReset() { return run(ExchangeKind::FactoryReset); }
int UnitSession::startScan() { return run(ExchangeKind::StartScan); }
int UnitSession::stopScan() { return run(ExchangeKind::StopScan); }

int UnitSession::run(ExchangeKind kind)
{
    frontEnd_.begin(kind);
    link::ExchangeOutcome outcome = link::ExchangeOutcome::PortLost;
    switch (kind) {
    case ExchangeKind::ReadSettings: outcome = link_.func_cmd_load(); break;
    case ExchangeKind::WriteSettings: outcome = link_.func_cmd_set(); break;
    case ExchangeKind::FactoryReset: outcome = link_.func_cmd_reset(); break;
    case ExchangeKind::StartScan: outcome = link_.func_cmd_scan(); break;
    case ExchangeKind::StopScan: outcome = link_.func_cmd_stop(); break;
    default: break;
    }
    return report(kind, outcome);
}

int UnitSession::report(ExchangeKind kind, link::ExchangeOutcome outcome)
{
    const std::string exchange = nameOf(kind);
    switch (outcome) {
    case link::ExchangeOutcome::Passed: return kDone;
    case link::ExchangeOutcome::NoPort:
    case link::ExchangeOutcome::PortLost:
        portLost_ = true;
        complain("the port " + portName_ + " was lost during the " + exchange + " exchange");
        return kPortLost;
    default: break;
    }
    if (frontEnd_.noResponses() > 0) {
        complain("no response to the " + exchange + " exchange after " + std::to_string(frontEnd_.noResponses()) +
                 (frontEnd_.noResponses() == 1 ? " attempt" : " attempts") +
                 ": check the connection cable, that the unit is powered and that " + portName_ +
                 " is the unit's port");
    } else {
        complain("the unit's reply to the " + exchange + " exchange failed its test");
    }
    return kUnitFailed;
}

void UnitSession::close()
{
    if (connected_ && !portLost_ && port_.isOpen()) {
        frontEnd_.begin(ExchangeKind::Disconnect);
        link_.cmd_dis_connect();
    }
    connected_ = false;
    if (port_.isOpen())
        port_.close();
}

void UnitSession::onPortEvent(link::PortEvent event)
{
    if (event == link::PortEvent::PortLost) {
        portLost_ = true;
        if (onPortLost_)
            onPortLost_();
        return;
    }
    if (event == link::PortEvent::BytesReceived && onBytes_) {
        const std::vector<std::uint8_t> bytes = port_.readAll();
        onBytes_(bytes);
    }
}

} // namespace orvix::cli
