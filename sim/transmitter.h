#pragma once

#include "random.h"
#include "unit_options.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace orvix::sim {

using Millis = std::chrono::milliseconds;

// The unit's outgoing line. Frames leave in the order they were sent and never
// interleave: a frame waits until the one before it has fully left. The
// garbage and chunked faults act here.
class Transmitter {
public:
    Transmitter(const Faults& faults, std::uint64_t seed);

    // Queues a frame to leave at `at`, or as soon after as the line is free.
    void send(std::span<const std::uint8_t> frame, Millis at);
    // Every byte due by `now`.
    std::vector<std::uint8_t> take(Millis now);
    std::optional<Millis> nextDue() const;
    void clear() { queue_.clear(); }

private:
    struct Chunk {
        Millis at;
        std::vector<std::uint8_t> bytes;
    };

    bool garbage_;
    bool chunked_;
    Random random_;
    std::deque<Chunk> queue_;
    Millis lineFreeAt_{0};
};

} // namespace orvix::sim
