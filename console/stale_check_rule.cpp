/*
 * Tracks staleness as a small state machine: opened and statusFrame move the deadline since_ +
 * kStaleAfter; wokeUp re-arms at a moved deadline or marks the data stale; closed clears it. Each
 * call returns a Step saying what to show and when to wake.
 */
#include "stale_check_rule.h"

#include <algorithm>
#include <utility>

namespace orvix::console {

StaleCheckRule::Step StaleCheckRule::opened(Clock::time_point now)
{
    if (open_)
        return {};
    open_ = true;
    // A frame may have been read between the opening and this call.
    since_ = std::max(since_, now);
    return arm(std::nullopt);
}

StaleCheckRule::Step StaleCheckRule::closed()
{
    if (!open_)
        return {};
    open_ = false;
    wakeArmed_ = false;
    if (!std::exchange(stale_, false))
        return {};
    return {false, std::nullopt};
}

StaleCheckRule::Step StaleCheckRule::statusFrame(Clock::time_point now)
{
    since_ = now;
    if (!open_)
        return {};
    // Only a change is reported: the first frame after stale data shows false, and any other frame
    // shows nothing.
    const std::optional<bool> show = std::exchange(stale_, false) ? std::optional(false) : std::nullopt;
    if (wakeArmed_)
        return {show, std::nullopt};
    return arm(show);
}

StaleCheckRule::Step StaleCheckRule::wokeUp(Clock::time_point now)
{
    if (!open_ || !wakeArmed_)
        return {};
    wakeArmed_ = false;
    // Frames at 0 s and 1.5 s with a wake-up at 2 s: only 0.5 s has passed since the last frame,
    // so it re-arms for 3.5 s.
    if (now - since_ < kStaleAfter)
        return arm(std::nullopt);
    stale_ = true;
    return {true, std::nullopt};
}

StaleCheckRule::Step StaleCheckRule::arm(std::optional<bool> show)
{
    wakeArmed_ = true;
    return {show, since_ + kStaleAfter};
}

} // namespace orvix::console
