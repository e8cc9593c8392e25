#pragma once

#include "random.h"

#include "unit/frames.h"

#include <cstdint>

namespace orvix::sim {

// Status readings in which all six levels and all three status bytes differ
// from the previous reading's: every bar and lamp has to be redrawn, every
// frame, which is the most a live display can be asked to do.
class RandomLevels {
public:
    explicit RandomLevels(std::uint64_t seed) : random_(seed) {}

    unit::StatusReading next()
    {
        for (unit::ChannelReading& channel : last_) {
            channel.signal = changed(channel.signal, 0xFF);
            channel.noise = changed(channel.noise, 0xFF);
            channel.statusBits = changed(channel.statusBits, kStatusBitsMask);
        }
        return last_;
    }

private:
    static constexpr std::uint8_t kStatusBitsMask = 0x1F;  // the four lamps and the alarm

    // Any value within `mask` but the current one.
    std::uint8_t changed(std::uint8_t value, std::uint8_t mask)
    {
        return static_cast<std::uint8_t>(value ^ random_.between(1, mask));
    }

    Random random_;
    unit::StatusReading last_{};
};

} // namespace orvix::sim
