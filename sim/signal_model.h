#pragma once

#include "random.h"

#include "unit/frames.h"
#include "unit/settings_record.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace orvix::sim {

using Millis = std::chrono::milliseconds;

// What the unit measures. Noise depends on phase, sync mode and bandwidth,
// with one quiet phase per sync mode; the filtering coefficient smooths it.
// Now and then a tag walks through the gate and the signal rises; a channel
// alarms while its signal exceeds its tag energy threshold, held for the
// alarm time in seconds.
//
// Status bits of a channel (the console only shows them as lamps):
//   0x01 signal above the threshold now
//   0x02 a tag is in the field
//   0x04 noise above the channel's SNR setting: a poor phase for detection
//   0x08 the common alarm output, set on every channel while any one alarms
//   0x10 this channel's alarm
class SignalModel {
public:
    static constexpr std::array<int, 2> kQuietPhase = {63, 137};  // per sync mode

    static constexpr Millis kBurstLength{3000};
    static constexpr int kBurstPeak = 150;

    // With `burstEvery`, a burst of noise after each such stretch, 3 s long,
    // on CH1, CH2 and CH3 in turn.
    explicit SignalModel(std::uint64_t seed, std::optional<std::chrono::seconds> burstEvery = std::nullopt);

    // One status measurement at `now`; calls must come in time order.
    unit::StatusReading measure(const unit::SettingsRecord& settings, Millis now);

    // The noise of each channel at one phase of a scan (a long average, so
    // it hardly jitters).
    std::array<std::uint8_t, unit::kChannelCount> scanNoise(const unit::SettingsRecord& settings, int syncMode,
                                                            int phase);

private:
    struct Tag {
        Millis start{0};
        Millis length{0};
        std::array<int, unit::kChannelCount> peak{};
    };

    void planNextTag(Millis after, Millis soonest, Millis latest);
    int burstNoise(std::size_t channel, Millis now) const;

    Random random_;
    std::optional<std::chrono::seconds> burstEvery_;
    Tag tag_;
    std::array<Millis, unit::kChannelCount> alarmUntil_{};
};

} // namespace orvix::sim
