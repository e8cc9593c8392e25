/*
 * Updates one unit's counters and latest readings as connection tries and status frames come.
 */
#include "unit_state.h"

namespace orvix::exporter {

void UnitState::connecting()
{
    if (triedBefore_)
        ++reconnects_;
    triedBefore_ = true;
    up_ = false;
    // With latest_ cleared, the first frame of the new connection counts no onset, whatever its
    // alarms.
    settings_.reset();
    latest_.reset();
}

void UnitState::statusFrame(const unit::StatusReading& reading, Instant at)
{
    ++statusFrames_;
    lastFrameAt_ = at;
    if (latest_) {
        for (std::size_t channel = 0; channel < unit::kChannelCount; ++channel) {
            const bool was = ((*latest_)[channel].statusBits & unit::status_bits::kAlarm) != 0;
            const bool is = (reading[channel].statusBits & unit::status_bits::kAlarm) != 0;
            if (is && !was)
                ++alarmOnsets_[channel];
        }
    }
    latest_ = reading;
}

} // namespace orvix::exporter
