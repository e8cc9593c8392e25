/*
 * Decodes each block with readMonitorBlock, shows what it holds and returns its parts through
 * partsOf. Each part of a reading is optional: the lamps of each channel, the levels with their
 * status frame, and a scan point.
 */
#include "live_monitor.h"

#include "alarm_status.h"
#include "monitor_reading.h"
#include "signal_indication.h"

namespace orvix::console {

LiveMonitor::LiveMonitor(QWidget* window, QtStaleCheck::Now now)
    : bars_(new SignalIndication(window)),
      lamps_(new AlarmStatus(window)),
      repaint_([this] {
          lamps_->showChanges();  // marked first, so that the bars' repaint takes them along
          bars_->showChanges();
      }),
      stale_(std::move(now), window, [this](bool stale) {
          bars_->setStale(stale);
          lamps_->setStale(stale);
      })
{
}

unit::BlockReading LiveMonitor::read(unit::Block block)
{
    const MonitorReading reading = readMonitorBlock(block);
    show(reading);
    return partsOf(reading, block);
}

void LiveMonitor::show(const MonitorReading& reading)
{
    bool lampsRead = false;
    for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
        if (reading.lamps[ch]) {
            lamps_->setLamps(ch, *reading.lamps[ch]);
            lampsRead = true;
        }
    }
    if (reading.levels) {
        bars_->setLevels(*reading.levels);
        // Only a reading with levels counts as a status frame for the stale check and the trend.
        stale_.statusFrame();
        trendRecording_.add(stale_.now(), *reading.status);
    }
    // Asks for one paced repaint per block, and only when lamps or levels were read.
    if (lampsRead || reading.levels)
        repaint_.changed();
    // Scan points are dropped while no auto-phase host is set.
    if (reading.scanPoint && autoPhase_)
        autoPhase_->applyScanPoint(*reading.scanPoint);
}

} // namespace orvix::console
