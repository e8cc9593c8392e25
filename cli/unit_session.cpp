/*
 * Runs orvixctl's exchanges with the unit over one serial port and turns each outcome into an exit
 * status, printing what went wrong to stderr. open() starts the traffic log if a log file was
 * named, opens the port and runs the Connect exchange; the exchange methods then each run one
 * exchange through report(). Port events reach the session through the handler set in the
 * constructor and are passed on to the link. close(), which the destructor also calls, sends
 * Disconnect only while connected, with the port neither lost nor closed.
 */
#include "unit_session.h"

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

UnitSession::UnitSession(link::SerialPort& port, link::Sleeper& sleeper, std::string portName,
                         std::optional<std::string> logFile)
    : port_(port), portName_(std::move(portName)), logFile_(std::move(logFile)), link_(port, frontEnd_, sleeper)
{
    // The handler captures this; the destructor clears it so that no event reaches a destroyed
    // session.
    port_.setEventHandler([this](link::PortEvent event) { onPortEvent(event); });
}

UnitSession::~UnitSession()
{
    // Closing comes before the handler is cleared, so replies to the Disconnect exchange can still
    // arrive through onPortEvent.
    close();
    port_.setEventHandler({});
    if (log_) {
        // The log leaves the link's observers before it closes, so the link writes no line into a
        // closed log.
        link_.removeLineObserver(*log_);
        log_->close();  // the last lines go out, and a disk that failed is told here at the latest
    }
}

bool UnitSession::startLog()
{
    std::string error;
    // Precondition: logFile_ holds a path, as open() checks before calling this.
    std::unique_ptr<trace::LogFile> file = trace::LogFile::open(*logFile_, error);
    if (!file) {
        complain("cannot write the traffic log " + *logFile_ + ": " + error);
        return false;
    }
    log_ = std::make_unique<trace::TrafficLog>(std::move(file));
    log_->onStop([path = *logFile_](const std::string& why) {
        complain("the traffic log " + path + " stopped: " + why + "; the rest goes unlogged");
    });
    link_.addLineObserver(*log_);
    return true;
}

int UnitSession::open()
{
    // The !log_ test keeps a second open() from starting a second log; a log that cannot be
    // written fails the run before the port is touched.
    if (logFile_ && !log_ && !startLog())
        return kCannotOpen;
    port_.setReceiveThreshold(link::kReceiveThreshold);
    const link::OpenResult opened = link_.open(portName_);
    if (!opened.ok()) {
        const bool missing = opened.status == link::OpenStatus::NoSuchPort;
        complain("cannot open " + portName_ + ": " + link::openFailureSentences(opened) +
                 (missing ? " orvixctl ports lists the ports." : ""));
        return kCannotOpen;
    }
    const int status = report(Exchange::Connect, link_.run(Exchange::Connect));
    // Only a passing handshake marks the session connected; any other status closes the link
    // again, so the port is not held and close() sends no Disconnect.
    if (status == kDone)
        connected_ = true;
    else
        link_.close();
    return status;
}

int UnitSession::readSettings() { return run(Exchange::ReadSettings); }
int UnitSession::writeSettings() { return run(Exchange::WriteSettings); }
int UnitSession::factoryReset() { return run(Exchange::FactoryReset); }
int UnitSession::startScan() { return run(Exchange::StartScan); }
int UnitSession::stopScan() { return run(Exchange::StopScan); }

int UnitSession::run(Exchange exchange)
{
    return report(exchange, link_.run(exchange));
}

int UnitSession::report(Exchange exchange, ExchangeOutcome outcome)
{
    const std::string name(unit::exchangeName(exchange));
    // Read before the switch: the count of attempts that the last exchange made without any
    // response, as the front end kept it.
    const int noResponses = frontEnd_.noResponsesOfLast();
    switch (outcome) {
    case ExchangeOutcome::Passed: return kDone;
    case ExchangeOutcome::NoPort:
    case ExchangeOutcome::PortLost:
        portLost_ = true;
        complain("the port " + portName_ + " was lost during the " + name + " exchange");
        return kPortLost;
    case ExchangeOutcome::Failed:
        // Failed with no silent attempts means a reply came but failed its test; with, say, 2
        // silent attempts the text reads "(2 attempts without response)".
        if (noResponses == 0) {
            complain("the unit's reply to the " + name + " exchange failed its test");
            return kUnitFailed;
        }
        complain("no passing reply to the " + name + " exchange (" + attempts(noResponses) +
                 " without response): " + checkHint(portName_));
        return kUnitFailed;
    default: break;
    }
    // Every outcome the switch does not return for ends here as no response at all.
    complain("no response to the " + name + " exchange after " + attempts(noResponses) + ": " + checkHint(portName_));
    return kUnitFailed;
}

std::optional<int> UnitSession::interruptedStatus()
{
    if (!interrupts_.interrupted())
        return std::nullopt;
    const int number = interrupts_.signalNumber();
    // The signal is told once per session, while every call still returns the status for it.
    if (!interruptionTold_) {
        const char* name = ::sigabbrev_np(number);
        // When sigabbrev_np has no name for the number, the number itself follows "SIG".
        complain("stopped by SIG" + std::string(name ? name : std::to_string(number).c_str()));
        interruptionTold_ = true;
    }
    return signalledStatus(number);
}

void UnitSession::close()
{
    // A lost or closed port gets no Disconnect exchange, since nothing could carry it.
    if (connected_ && !portLost_ && port_.isOpen())
        link_.run(Exchange::Disconnect);
    connected_ = false;
    link_.close();
}

void UnitSession::onPortEvent(link::PortEvent event)
{
    switch (event) {
    case link::PortEvent::PortLost:
        // Marking the loss first makes close() skip the Disconnect and lets report() tell the port
        // as lost.
        portLost_ = true;
        link_.portLost();
        if (onPortLost_)
            onPortLost_();
        break;
    case link::PortEvent::BytesReceived:
        if (onBytes_)
            link_.receive([this](unit::Block bytes) {
                const unit::BlockReading reading = onBytes_(bytes);
                // A frame the line cut (a network server's reads cut anywhere):
                // wake for its rest, which may be fewer than 15 bytes.
                const bool held = !reading.empty() && reading.back().kind == unit::BlockPart::Kind::Held;
                // When the last part is a held frame, the threshold becomes what that frame still
                // lacks, for example 15 - 6 = 9 bytes if frames are 15 bytes long; otherwise it
                // goes back to the usual threshold.
                link_.setReceiveThreshold(held ? static_cast<int>(unit::kUnitFrameSize - reading.back().size)
                                               : link::kReceiveThreshold);
                return reading;
            });
        break;
    // Bytes were lost somewhere in what waits, or it is more than will be read:
    // the frames after it will do.
    case link::PortEvent::ReceiveOverrun:
        // Both overrun kinds drop what waits, each under its own cause for the link.
        link_.discardWaiting(link::DiscardCause::ReceiveOverrun);
        break;
    case link::PortEvent::ReceiveBufferOverflow:
        link_.discardWaiting(link::DiscardCause::ReceiveBufferOverflow);
        break;
    }
}

} // namespace orvix::cli
