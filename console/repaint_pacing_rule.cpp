/*
 * Decides for each change whether to draw now or ask once for a wake-up; draw() records when
 * drawing happened and clears the wait.
 */
#include "repaint_pacing_rule.h"

namespace orvix::console {

RepaintPacingRule::Action RepaintPacingRule::changed(Clock::time_point now)
{
    if (!drawnOnce_ || now - lastDrawn_ >= kInterval)
        return draw(now);
    if (waiting_)
        return Action::Nothing;
    waiting_ = true;
    // Drawn at t = 0 and changed at t = 5 ms: the wake-up is at 16 + 3 = 19 ms.
    wakeAt_ = lastDrawn_ + kInterval + kGrace;
    return Action::WakeAt;
}

RepaintPacingRule::Action RepaintPacingRule::wokeUp(Clock::time_point now)
{
    return waiting_ ? draw(now) : Action::Nothing;
}

RepaintPacingRule::Action RepaintPacingRule::draw(Clock::time_point now)
{
    drawnOnce_ = true;
    waiting_ = false;
    lastDrawn_ = now;
    return Action::Draw;
}

} // namespace orvix::console
