#pragma once

#include <chrono>

namespace orvix::console {

// When the live indications are drawn. At the line's full rate a status frame
// comes every 1.3 ms; drawing each would cost far more than reading it, and a
// display shows one picture a display frame anyway.
//
// A change is drawn at once when the last drawing is a display frame old.
// Otherwise it waits, and the next change that finds the display frame over
// draws it with everything else that waited: a fast stream paces the drawing
// by its own arrivals and costs no timer wake-ups. Only when the stream falls
// quiet with a change undrawn does a wake-up, a little past the display frame,
// draw it.
class RepaintPacingRule {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kInterval{16};
    // Two of the line's frames: a stream at full rate always arrives first.
    static constexpr std::chrono::milliseconds kGrace{3};

    enum class Action {
        Draw,     // draw now (and forget any wake-up asked for)
        WakeAt,   // ask for a wake-up at wakeAt(); nothing to draw yet
        Nothing,  // a wake-up is already asked for, or nothing waits
    };

    Action changed(Clock::time_point now);
    Action wokeUp(Clock::time_point now);
    Clock::time_point wakeAt() const { return wakeAt_; }

private:
    Action draw(Clock::time_point now);

    bool drawnOnce_ = false;
    bool waiting_ = false;  // a change waits to be drawn, with a wake-up asked for
    Clock::time_point lastDrawn_{};
    Clock::time_point wakeAt_{};
};

} // namespace orvix::console
