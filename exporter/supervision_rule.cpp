/*
 * Runs one unit's connection as a state machine over the times it is told: each event first checks
 * the phase and ignores what does not fit. deadline() tells the adapter when timeUp() is due,
 * which either turns a silent stream into a failure or ends a backoff or release by connecting
 * again.
 */
#include "supervision_rule.h"

#include <algorithm>
#include <cmath>

namespace orvix::exporter {

std::chrono::milliseconds retryDelay(int failuresInARow, double jitter)
{
    std::chrono::milliseconds delay = kFirstRetry;
    // Doubling stops once the cap is reached, so a long run of failures cannot overflow: 3
    // failures give 4000 ms, 7 give 64000 capped to 60000, and 0 or fewer give 1000.
    for (int failure = 1; failure < failuresInARow && delay < kLongestRetry; ++failure)
        delay *= 2;
    delay = std::min(delay, kLongestRetry);
    // A jitter of 0.5 keeps 0.75, so 4000 ms becomes 3000.
    const double kept = 1.0 - std::clamp(jitter, 0.0, 1.0) / 2.0;
    return std::chrono::milliseconds{std::llround(static_cast<double>(delay.count()) * kept)};
}

std::optional<Instant> SupervisionRule::deadline() const
{
    switch (phase_) {
    case UnitPhase::Streaming: return lastHeard_ + kSilenceLimit;
    case UnitPhase::Backoff:
    case UnitPhase::Released: return waitUntil_;
    case UnitPhase::Connecting:
    case UnitPhase::ReadingSettings: break;
    }
    return std::nullopt;
}

std::optional<Instant> SupervisionRule::releasedUntil() const
{
    if (phase_ != UnitPhase::Released)
        return std::nullopt;
    return waitUntil_;
}

void SupervisionRule::connected(Instant)
{
    if (phase_ == UnitPhase::Connecting)
        phase_ = UnitPhase::ReadingSettings;
}

void SupervisionRule::settingsRead(Instant now)
{
    if (phase_ != UnitPhase::ReadingSettings)
        return;
    phase_ = UnitPhase::Streaming;
    streamingSince_ = now;
    lastHeard_ = now;
}

void SupervisionRule::statusFrame(Instant now)
{
    if (phase_ == UnitPhase::Streaming)
        lastHeard_ = std::max(lastHeard_, now);
}

void SupervisionRule::failed(Instant now)
{
    if (phase_ == UnitPhase::Backoff || phase_ == UnitPhase::Released)
        return;
    // After a minute of streaming the count restarts, so this failure waits 1 s instead of
    // carrying on the doubling.
    if (phase_ == UnitPhase::Streaming && now - streamingSince_ >= kSteadyAfter)
        failures_ = 0;
    ++failures_;
    phase_ = UnitPhase::Backoff;
    waitUntil_ = now + retryDelay(failures_, jitter_());
}

void SupervisionRule::timeUp(Instant now)
{
    const std::optional<Instant> due = deadline();
    if (!due || now < *due)
        return;
    if (phase_ == UnitPhase::Streaming) {
        failed(now);
        return;
    }
    if (phase_ == UnitPhase::Released)
        failures_ = 0;
    phase_ = UnitPhase::Connecting;
}

void SupervisionRule::release(Instant until)
{
    phase_ = UnitPhase::Released;
    waitUntil_ = until;
}

void SupervisionRule::resume()
{
    if (phase_ != UnitPhase::Released)
        return;
    failures_ = 0;
    phase_ = UnitPhase::Connecting;
}

} // namespace orvix::exporter
