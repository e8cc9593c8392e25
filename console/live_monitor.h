#pragma once

#include "qt_repaint_pacing.h"
#include "qt_stale_check.h"

#include "trend/clock_text.h"
#include "trend/recording.h"
#include "ui/auto_phase_host.h"
#include "unit/block_reading.h"
#include "unit/frames.h"

class QWidget;

namespace orvix::console {

class AlarmStatus;
struct MonitorReading;
class SignalIndication;

// The live monitor: reads each block that comes between exchanges, shows its
// levels on the bars and its status bits on the lamps (repaints paced, grey
// once the status frames stop), records every status frame for the trend and
// hands scan points to the auto-phase window. Its bars and lamps are children
// of the window, which places them.
class LiveMonitor {
public:
    using Clock = StaleCheckRule::Clock;

    // `now` is the monitor's clock: the stale check, the trend's times and the line counters go by it.
    LiveMonitor(QWidget* window, QtStaleCheck::Now now);
    LiveMonitor(const LiveMonitor&) = delete;
    LiveMonitor& operator=(const LiveMonitor&) = delete;

    SignalIndication& bars() { return *bars_; }
    AlarmStatus& lamps() { return *lamps_; }
    Clock::time_point now() const { return stale_.now(); }
    void setAutoPhaseHost(ui::AutoPhaseHost* host) { autoPhase_ = host; }

    // Reads a block and shows it; says what it read, for the line's observers.
    unit::BlockReading read(unit::Block block);
    // The status frames are awaited from `at` on, when the port opened.
    void portOpened(Clock::time_point at) { stale_.portOpened(at); }
    void portClosed() { stale_.portClosed(); }

    // Every status frame since the first connect, whether or not the Trend window is open.
    const trend::Recording& trendRecording() const { return trendRecording_; }

private:
    void show(const MonitorReading& reading);

    SignalIndication* bars_;
    AlarmStatus* lamps_;
    QtRepaintPacing repaint_;
    QtStaleCheck stale_;
    ui::AutoPhaseHost* autoPhase_ = nullptr;
    trend::Recording trendRecording_{trend::localTimeOfDay};
};

} // namespace orvix::console
