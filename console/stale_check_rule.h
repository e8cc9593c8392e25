#pragma once

#include <chrono>
#include <optional>

namespace orvix::console {

// Whether the live monitor shows old data: while the port is open, once no
// status frame has come for kStaleAfter, counted from the last frame or from
// the opening, whichever is later. A closed port is never stale.
//
// The owner keeps one single-shot wake-up. Frames only move the deadline, so
// a stream costs no timer work; a wake-up that finds the deadline moved asks
// for the next one.
class StaleCheckRule {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kStaleAfter{2};

    // What the owner does after each call.
    struct Step {
        std::optional<bool> show;                 // the staleness changed to this
        std::optional<Clock::time_point> wakeAt;  // arm the wake-up for then
    };

    Step opened(Clock::time_point now);
    // The owner drops its wake-up.
    Step closed();
    Step statusFrame(Clock::time_point now);
    Step wokeUp(Clock::time_point now);

    bool stale() const { return stale_; }

private:
    Step arm(std::optional<bool> show);

    bool open_ = false;
    bool stale_ = false;
    bool wakeArmed_ = false;
    Clock::time_point since_{};  // the later of the last frame and the opening
};

} // namespace orvix::console
