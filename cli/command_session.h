#pragma once

#include "command_line_front_end.h"
#include "interrupt_watch.h"
#include "link/device_link.h"
#include "link/port.h"
#include "link/sleeper.h"
#include "session/unit_session.h"
#include "trace/line_counters.h"
#include "trace/traffic_log.h"
#include "unit/unit_frame_reader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvix::cli {

// One command's time with the unit, on the unit session the console uses
// too: open the port and connect (which loads the unit's record), the
// exchanges, and the disconnect notices at the end. Every exchange is
// DeviceLink's, with its frames, timing, resend counts and reply tests; a
// failure is told on stderr and comes back as the exit status. With a
// traffic log, everything on the line goes to it until the session ends.
// SIGINT, SIGTERM and SIGHUP are watched from the start: the exchange under
// way finishes, and the command asks interruptedStatus() between its steps,
// so that the disconnect, the log and the port's release still happen.
class CommandSession {
public:
    CommandSession(link::Port& port, link::Sleeper& sleeper, std::string portName,
                   std::optional<std::string> logFile);
    ~CommandSession();
    CommandSession(const CommandSession&) = delete;
    CommandSession& operator=(const CommandSession&) = delete;

    // Starts the traffic log, if asked for, then opens the port and runs the
    // connect exchange: kDone once connected. A log that cannot be opened is kCannotOpen.
    // A connect without reply has closed the port; one whose reply failed its
    // test is closed here, with nothing more sent.
    int open();

    int readSettings();
    int writeSettings();
    int factoryReset();
    int startScan();
    int stopScan();

    // The disconnect notices, unless the port was lost; then the port closes.
    void close();

    // What a write sends; every record received is merged into it.
    unit::SettingsRecord& record() { return frontEnd_.record(); }
    // The last record as the unit sent it, unmerged.
    const std::optional<unit::SettingsRecord>& lastReceived() const { return frontEnd_.lastReceived(); }

    bool portLost() const { return portLost_; }

    InterruptWatch& interrupts() { return interrupts_; }
    // Once a signal has come: the exit status it gives, told on stderr the
    // first time.
    std::optional<int> interruptedStatus();

    // What arrives from the unit, read whole once at least 15 bytes wait
    // between exchanges, or the rest of a frame the last read cut, and the
    // status frames and scan points around an exchange's reply (the handler
    // says what it made of it); and the port going away.
    void onBytes(link::DeviceLink::BlockReader handler) { session_.onBytes(std::move(handler)); }
    void onPortLost(std::function<void()> handler) { onPortLost_ = std::move(handler); }
    // The line's counters since the port opened.
    const trace::LineCounters& counters() const { return session_.counters(); }

private:
    bool startLog();
    int run(unit::Exchange exchange);
    int report(unit::Exchange exchange, link::ExchangeOutcome outcome);
    link::DeviceLink& link() { return session_.link(); }

    InterruptWatch interrupts_;
    bool interruptionTold_ = false;
    std::string portName_;
    std::optional<std::string> logFile_;
    // Before the link, so that it outlives it and the disconnect at the end is logged.
    std::unique_ptr<trace::TrafficLog> log_;
    CommandLineFrontEnd frontEnd_;
    session::UnitSession session_;
    bool connected_ = false;
    bool portLost_ = false;
    std::function<void()> onPortLost_;
};

} // namespace orvix::cli
