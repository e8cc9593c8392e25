/*
 * Carries one orvixctl command's work with the unit over a UnitSession. open() starts the optional
 * traffic log, opens the port and runs the connect exchange. Each exchange method runs one
 * DeviceLink exchange, and report() turns its outcome into an exit status, with a message on
 * stderr. close(), called again by the destructor, sends the disconnect and releases the port. A
 * lost port, whether report() sees it or the session's callback announces it, sets portLost_,
 * which keeps close() from sending anything. close() clears connected_, so a second call only
 * closes the link again.
 */
#include "command_session.h"

#include "complaint.h"

#include "exit_status.h"

#include "link/open_failure.h"

#include <cstdio>
#include <cstring>

namespace orvix::cli {

namespace {

using unit::Exchange;
using link::ExchangeOutcome;

// "1 attempt" for exactly one; any other count, zero included, takes the plural form.
std::string attempts(int count)
{
    return said(count == 1 ? QT_TRANSLATE_NOOP("orvixctl", "%1 attempt") : QT_TRANSLATE_NOOP("orvixctl", "%1 attempts"),
                {std::to_string(count)});
}

std::string checkHint(const std::string& port)
{
    return said(QT_TRANSLATE_NOOP("orvixctl",
                                  "check the connection cable, that the unit is powered and that %1 is the unit's port"),
                {port});
}

} // namespace

CommandSession::CommandSession(link::Port& port, link::Sleeper& sleeper, std::string portName,
                               std::optional<std::string> logFile)
    : portName_(std::move(portName)), logFile_(std::move(logFile)), session_(port, frontEnd_, sleeper)
{
    // frontEnd_ is declared before session_, so it already exists when the session is built with a
    // reference to it.
    session_.readFramesAroundReplies();
    // portLost_ is set before the command's own handler runs. The handler can be set later through
    // onPortLost(), since it is read only when the port goes.
    session_.onPortLost([this] {
        portLost_ = true;
        if (onPortLost_)
            onPortLost_();
    });
}

CommandSession::~CommandSession()
{
    // The disconnect runs while the log is still attached, so it is recorded before the observer
    // is removed.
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
        complain(said(QT_TRANSLATE_NOOP("orvixctl", "cannot write the traffic log %1: %2"), {*logFile_, error}));
        return false;
    }
    log_ = std::make_unique<trace::TrafficLog>(std::move(file));
    // Captures a copy of the path, so the message can still name the file if the log stops later
    // in the session.
    log_->onStop([path = *logFile_](const std::string& why) {
        complain(said(QT_TRANSLATE_NOOP("orvixctl", "the traffic log %1 stopped: %2; the rest goes unlogged"), {path, why}));
    });
    link().addLineObserver(*log_);
    return true;
}

int CommandSession::open()
{
    // The log is started only once; a later open() reuses it, and a log that cannot be opened
    // stops the command before the port is touched.
    if (logFile_ && !log_ && !startLog())
        return kCannotOpen;
    session_.port().setReceiveThreshold(link::kReceiveThreshold);
    const link::OpenResult opened = link().open(portName_);
    if (!opened.ok()) {
        const bool missing = opened.status == link::OpenStatus::NoSuchPort;
        complain(said(QT_TRANSLATE_NOOP("orvixctl", "cannot open %1: %2"), {portName_, link::openFailureSentences(opened)}) +
                 (missing ? said(QT_TRANSLATE_NOOP("orvixctl", " orvixctl ports lists the ports.")) : ""));
        return kCannotOpen;
    }
    // The connect's outcome goes through report() like any exchange. On anything but kDone the
    // link closes here, so close() will not send the disconnect.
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
    // orvixctl's messages name the exchange in its language; the traffic log as it is.
    const unit::MarkedText name("orvixctl", unit::exchangeName(exchange).data());
    // Taken before the switch: finished() has just stored the count of the exchange that ended,
    // and a Failed outcome is split on it.
    const int noResponses = frontEnd_.noResponsesOfLast();
    switch (outcome) {
    case ExchangeOutcome::Passed: return kDone;
    case ExchangeOutcome::NoPort:
    case ExchangeOutcome::PortLost:
        portLost_ = true;
        complain(said(QT_TRANSLATE_NOOP("orvixctl", "the port %1 was lost during the %2 exchange"), {portName_, name}));
        return kPortLost;
    case ExchangeOutcome::Failed:
        // No unanswered attempt means the unit did reply, but the reply failed its test.
        if (noResponses == 0) {
            complain(said(QT_TRANSLATE_NOOP("orvixctl", "the unit's reply to the %1 exchange failed its test"), {name}));
            return kUnitFailed;
        }
        complain(said(QT_TRANSLATE_NOOP("orvixctl", "no passing reply to the %1 exchange (%2 without response): %3"),
                      {name, attempts(noResponses), checkHint(portName_)}));
        return kUnitFailed;
    // Every other outcome falls through to the no-response message below.
    default: break;
    }
    complain(said(QT_TRANSLATE_NOOP("orvixctl", "no response to the %1 exchange after %2: %3"),
                  {name, attempts(noResponses), checkHint(portName_)}));
    return kUnitFailed;
}

std::optional<int> CommandSession::interruptedStatus()
{
    if (!interrupts_.interrupted())
        return std::nullopt;
    const int number = interrupts_.signalNumber();
    // The signal is reported on stderr only the first time; every call returns the status it
    // gives.
    if (!interruptionTold_) {
        complain(said(QT_TRANSLATE_NOOP("orvixctl", "stopped by SIG%1"), {interrupts_.signalName()}));
        interruptionTold_ = true;
    }
    return signalledStatus(number);
}

void CommandSession::close()
{
    // The disconnect is sent only after a successful connect, and only while the port is neither
    // lost nor closed.
    if (connected_ && !portLost_ && session_.port().isOpen())
        link().run(Exchange::Disconnect);
    connected_ = false;
    link().close();
}

} // namespace orvix::cli
