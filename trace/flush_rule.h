#pragma once

#include <chrono>
#include <cstddef>

namespace orvix::trace {

// When a log's waiting text goes to the disk: once kWriteAt bytes wait, and
// otherwise a second after the last hand-over at the latest, so that no line
// waits longer than that. Times are any monotonic clock's.
class FlushRule {
public:
    using Time = std::chrono::microseconds;
    static constexpr Time kAtMost = std::chrono::seconds{1};
    static constexpr std::size_t kWriteAt = 64 * 1024;

    explicit FlushRule(Time start) : lastHandOver_(start) {}

    bool due(Time now, std::size_t waitingBytes) const
    {
        return waitingBytes > 0 && (waitingBytes >= kWriteAt || now - lastHandOver_ >= kAtMost);
    }
    // How long until waiting text is due by time alone.
    Time untilDue(Time now) const
    {
        const Time left = lastHandOver_ + kAtMost - now;
        return left > Time::zero() ? left : Time::zero();
    }
    void handedOver(Time now) { lastHandOver_ = now; }

private:
    Time lastHandOver_;
};

} // namespace orvix::trace
