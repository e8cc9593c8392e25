#pragma once

#include "link/device_link.h"
#include "link/exchange_front_end.h"
#include "link/line_observer.h"
#include "link/port.h"
#include "link/sleeper.h"
#include "trace/line_counters.h"
#include "unit/unit_frame_reader.h"

#include <functional>

namespace orvix::session {

// A program's time with the unit, whichever front end runs it: the port, the
// exchange engine on it, the line's counters, and what the port's events do
// between exchanges. Bytes that wait are read whole by the front end's reader
// (with none set they wait for the next exchange's flush); after a receive
// overrun or buffer overflow what waits is thrown away, as the frames after
// it will do; a lost port is told to the link, then to the front end. It says
// nothing itself: each front end decides what to tell, and when.
class UnitSession {
public:
    // `clock` times the counters' frames.
    UnitSession(link::Port& port, link::ExchangeFrontEnd& frontEnd, link::Sleeper& sleeper,
                link::LineClock clock = link::steadyLineTime);
    ~UnitSession();
    UnitSession(const UnitSession&) = delete;
    UnitSession& operator=(const UnitSession&) = delete;

    link::Port& port() { return port_; }
    link::DeviceLink& link() { return link_; }
    // The line's counters since the port last opened.
    const trace::LineCounters& counters() const { return counters_; }

    // What reads the blocks that arrive between exchanges, and says what it made of them.
    void onBytes(link::DeviceLink::BlockReader reader) { onBytes_ = std::move(reader); }
    // At the line's full rate a status frame often lands between an
    // exchange's flush and its reply. Once this is called, whole status frames
    // and scan points around each reply are the stream's: read by the onBytes
    // reader, or only counted and logged while none is set; the reply test
    // applies to what follows them. The window keeps testing the block as it
    // comes and never calls this.
    void readFramesAroundReplies();
    // Called once the link knows that the port has gone.
    void onPortLost(std::function<void()> handler) { onPortLost_ = std::move(handler); }

private:
    void onPortEvent(link::PortEvent event);

    link::Port& port_;
    // Before the link, so that it outlives the link that tells it.
    trace::LineCounters counters_;
    link::DeviceLink link_;
    link::DeviceLink::BlockReader onBytes_;
    unit::UnitFrameReader framesUnwatched_;  // those around replies while no reader is set
    std::function<void()> onPortLost_;
};

} // namespace orvix::session
