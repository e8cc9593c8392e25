#pragma once

#include <cstddef>
#include <cstdint>

namespace orvix::fuzz {

// Where a stream is cut into the pieces that arrive together: 1 to 40 bytes
// at a time, picked by a seed byte so that the fuzzer can vary the cuts.
class ChunkCuts {
public:
    explicit ChunkCuts(std::uint8_t seed) : state_(seed * 2654435761u + 1) {}

    std::size_t next()
    {
        state_ = state_ * 1103515245u + 12345u;
        return 1 + (state_ >> 16) % 40;
    }

private:
    std::uint32_t state_;
};

} // namespace orvix::fuzz
