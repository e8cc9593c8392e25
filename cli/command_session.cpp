#include "command_session.h"

#include "exit_status.h"

#include "link/open_failure.h"

#include <cstdio>
#include <cstring>

namespace orvix::cli {

namespace {

using unit::Exchange;
using link::ExchangeOutcome;

std::string attempts(int count)
{
    return std::to_string(count) + (count == 1 ? " attempt" : " attempts");
}

std::string checkHint(const std::string& port)
{
    return "check the connection cable, that the unit is powered and that " + port + " is the unit's port";
}

void complain(const std::string& text)
{
    std::fprintf(stderr, "orvixctl: %s\n", text.c_str());
}

} // namespace

CommandSession::CommandSession(link::SerialPort& port, link::Sleeper& sleeper, std::string portName,
                               std::optional<std::string> logFile)
    : portName_(std::move(portName)), logFile_(std::move(logFile)), session_(port, frontEnd_, sleeper)
{
    session_.readFramesAroundReplies();
    session_.onPortLost([this] {
        portLost_ = true;
        if (onPortLost_)
            onPortLost_();
    });
}

CommandSession::~CommandSession()
{
    close();
    if (log_) {
        link().removeLineObserver(*log_);
        log_->close();  // the last lines go out, and a disk that failed is told here at the latest
    }
}

bool CommandSession::startLog()
{
    std::string error;
    std::unique_ptr<trace::LogFile> file = trace::LogFile::open(*logFile_, error);
    if (!file) {
        complain("cannot write the traffic log " + *logFile_ + ": " + error);
        return false;
    }
    log_ = std::make_unique<trace::TrafficLog>(std::move(file));
    log_->onStop([path = *logFile_](const std::string& why) {
        complain("the traffic log " + path + " stopped: " + why + "; the rest goes unlogged");
    });
    link().addLineObserver(*log_);
    return true;
}

int CommandSession::open()
{
    if (logFile_ && !log_ && !startLog())
        return kCannotOpen;
    session_.port().setReceiveThreshold(link::kReceiveThreshold);
    const link::OpenResult opened = link().open(portName_);
    if (!opened.ok()) {
        const bool missing = opened.status == link::OpenStatus::NoSuchPort;
        complain("cannot open " + portName_ + ": " + link::openFailureSentences(opened) +
                 (missing ? " orvixctl ports lists the ports." : ""));
        return kCannotOpen;
    }
    const int status = report(Exchange::Connect, link().run(Exchange::Connect));
    if (status == kDone)
        connected_ = true;
    else
        link().close();
    return status;
}

int CommandSession::readSettings() { return run(Exchange::ReadSettings); }
int CommandSession::writeSettings() { return run(Exchange::WriteSettings); }
int CommandSession::factoryReset() { return run(Exchange::FactoryReset); }
int CommandSession::startScan() { return run(Exchange::StartScan); }
int CommandSession::stopScan() { return run(Exchange::StopScan); }

int CommandSession::run(Exchange exchange)
{
    return report(exchange, link().run(exchange));
}

int CommandSession::report(Exchange exchange, ExchangeOutcome outcome)
{
    const std::string name(unit::exchangeName(exchange));
    const int noResponses = frontEnd_.noResponsesOfLast();
    switch (outcome) {
    case ExchangeOutcome::Passed: return kDone;
    case ExchangeOutcome::NoPort:
    case ExchangeOutcome::PortLost:
        portLost_ = true;
        complain("the port " + portName_ + " was lost during the " + name + " exchange");
        return kPortLost;
    case ExchangeOutcome::Failed:
        if (noResponses == 0) {
            complain("the unit's reply to the " + name + " exchange failed its test");
            return kUnitFailed;
        }
        complain("no passing reply to the " + name + " exchange (" + attempts(noResponses) +
                 " without response): " + checkHint(portName_));
        return kUnitFailed;
    default: break;
    }
    complain("no response to the " + name + " exchange after " + attempts(noResponses) + ": " + checkHint(portName_));
    return kUnitFailed;
}

std::optional<int> CommandSession::interruptedStatus()
{
    if (!interrupts_.interrupted())
        return std::nullopt;
    const int number = interrupts_.signalNumber();
    if (!interruptionTold_) {
        const char* name = ::sigabbrev_np(number);
        complain("stopped by SIG" + std::string(name ? name : std::to_string(number).c_str()));
        interruptionTold_ = true;
    }
    return signalledStatus(number);
}

void CommandSession::close()
{
    if (connected_ && !portLost_ && session_.port().isOpen())
        link().run(Exchange::Disconnect);
    connected_ = false;
    link().close();
}

} // namespace orvix::cli
