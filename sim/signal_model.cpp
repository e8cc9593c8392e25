#include "signal_model.h"

#include "unit/frames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace orvix::sim {

namespace {

constexpr std::array<int, unit::kChannelCount> kNoiseFloor = {18, 22, 20};
constexpr std::array<int, unit::kChannelCount> kNoiseSwing = {110, 120, 100};

std::uint8_t toByte(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

int distanceFromQuiet(int syncMode, int phase)
{
    const int quiet = SignalModel::kQuietPhase[syncMode == 0 ? 0 : 1];
    const int offset = std::abs(phase - quiet) % unit::kPhasesPerHalf;
    return std::min(offset, unit::kPhasesPerHalf - offset);
}

// Rises linearly with the distance from the quiet phase, the phase circle
// wrapping round, so a scan shows one clear valley per sync mode.
int baseNoise(std::size_t channel, int syncMode, int phase, int tagBandwidth)
{
    const int distance = distanceFromQuiet(syncMode, phase);
    const int noise = kNoiseFloor[channel] + kNoiseSwing[channel] * distance / (unit::kPhasesPerHalf / 2);
    return tagBandwidth == 0 ? noise : noise * 5 / 4;  // a wide band lets more in
}

} // namespace

SignalModel::SignalModel(std::uint64_t seed, std::optional<std::chrono::seconds> burstEvery)
    : random_(seed), burstEvery_(burstEvery)
{
    planNextTag(Millis{0}, Millis{2000}, Millis{5000});  // the first soon, for whoever is watching
}

void SignalModel::planNextTag(Millis after, Millis soonest, Millis latest)
{
    tag_.start = after + Millis{random_.between(static_cast<int>(soonest.count()), static_cast<int>(latest.count()))};
    tag_.length = Millis{random_.between(800, 1600)};
    for (int& peak : tag_.peak)
        peak = random_.between(15, 110);
}

// Rises and falls once over the burst; draws no random numbers, so a seed's
// levels stay as they were outside the bursts.
int SignalModel::burstNoise(std::size_t channel, Millis now) const
{
    if (!burstEvery_)
        return 0;
    const long long burst = now / *burstEvery_;  // the first comes after one stretch
    const Millis into = now - burst * *burstEvery_;
    if (burst == 0 || into >= kBurstLength || static_cast<std::size_t>((burst - 1) % unit::kChannelCount) != channel)
        return 0;
    const double along = static_cast<double>(into.count()) / static_cast<double>(kBurstLength.count());
    return static_cast<int>(kBurstPeak * std::sin(std::numbers::pi * along));
}

unit::StatusReading SignalModel::measure(const unit::SettingsRecord& settings, Millis now)
{
    while (now >= tag_.start + tag_.length)
        planNextTag(tag_.start + tag_.length, Millis{4000}, Millis{12000});
    const bool inField = now >= tag_.start;

    const auto& lamps = unit::status_bits::kLamps;
    unit::StatusReading reading{};
    bool anyAlarm = false;
    for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
        const unit::ChannelSensitivity& sensitivity = settings.channels[ch];
        const int jitter = 60 / std::max<int>(sensitivity.filter, 1);
        const int noise = baseNoise(ch, settings.syncMode, settings.phase, settings.tagBandwidth) +
                          random_.between(-jitter, jitter) + burstNoise(ch, now);

        int signal = random_.between(0, 3);
        if (inField) {
            const double along = static_cast<double>((now - tag_.start).count()) / tag_.length.count();
            signal += static_cast<int>(tag_.peak[ch] * std::sin(std::numbers::pi * along));
        }

        const bool above = signal > sensitivity.threshold;
        if (above)
            alarmUntil_[ch] = now + Millis{1000 * settings.alarmTime};
        const bool alarm = now < alarmUntil_[ch];
        anyAlarm = anyAlarm || alarm;

        unit::ChannelReading& out = reading[ch];
        out.signal = toByte(signal);
        out.noise = toByte(noise);
        out.statusBits = static_cast<std::uint8_t>((above ? lamps[0] : 0) | (inField ? lamps[1] : 0) |
                                                   (noise > sensitivity.snr ? lamps[2] : 0) |
                                                   (alarm ? unit::status_bits::kAlarm : 0));
    }
    if (anyAlarm) {
        for (unit::ChannelReading& out : reading)
            out.statusBits |= lamps[3];
    }
    return reading;
}

std::array<std::uint8_t, unit::kChannelCount> SignalModel::scanNoise(const unit::SettingsRecord& settings,
                                                                     int syncMode, int phase)
{
    // Averaged this long, the valley's last phases show a steeper dip than
    // the jitter, so its bottom, not a neighbour, is where a scan is quietest.
    constexpr int kDipWidth = 3;
    constexpr int kDipStep = 3;
    const int dip = std::max(0, kDipWidth - distanceFromQuiet(syncMode, phase)) * kDipStep;
    std::array<std::uint8_t, unit::kChannelCount> noise{};
    for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch)
        noise[ch] = toByte(baseNoise(ch, syncMode, phase, settings.tagBandwidth) - dip + random_.between(-1, 1));
    return noise;
}

} // namespace orvix::sim
