#pragma once

#include "trend/recording.h"

#include <chrono>
#include <cstdint>

namespace orvix::testing {

// A status frame whose levels tell it apart: CH1's signal is `value`, the
// other levels follow from it, each channel's status byte is `status`.
inline unit::StatusReading readingOf(int value, std::uint8_t status = 0)
{
    unit::StatusReading reading{};
    for (std::size_t ch = 0; ch < reading.size(); ++ch) {
        const int base = value + 10 * static_cast<int>(ch);
        reading[ch] = {.signal = std::uint8_t(base % 256), .statusBits = status, .noise = std::uint8_t((base + 5) % 256)};
    }
    return reading;
}

// A recording on a fake clock: frames added at the given milliseconds.
struct FakeClockRecording {
    using Clock = trend::Recording::Clock;
    explicit FakeClockRecording(std::size_t capacity = trend::Recording::kCapacity)
        : recording([] { return std::chrono::hours(14) + std::chrono::milliseconds(512); }, capacity)
    {
    }
    void at(long long ms, const unit::StatusReading& reading)
    {
        recording.add(start + std::chrono::milliseconds(ms), reading);
    }
    // Frames every `step` ms from `from` to `to` inclusive, CH1's signal the frame's index.
    void every(long long step, long long from, long long to)
    {
        for (long long ms = from; ms <= to; ms += step)
            at(ms, readingOf(static_cast<int>((ms - from) / step)));
    }

    const Clock::time_point start = Clock::time_point{} + std::chrono::hours(5);
    trend::Recording recording;
};

} // namespace orvix::testing
