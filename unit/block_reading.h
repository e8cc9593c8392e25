#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvix::unit {

// One stretch of a block taken from the line, as its reader understood it.
struct BlockPart {
    enum class Kind : std::uint8_t {
        StatusFrame,  // FF FF FA
        ScanPoint,    // FF FF F8; `phase` is its phase
        Reply,        // an exchange's reply; `passed`: it passed the exchange's test
        Held,         // the start of a frame, kept until the rest arrives
        NotAFrame,    // bytes the reader did not read as a frame
    };
    Kind kind = Kind::NotAFrame;
    std::size_t size = 0;
    std::uint8_t phase = 0;
    bool passed = false;
    friend bool operator==(const BlockPart&, const BlockPart&) = default;
};

// A block's parts in line order; their sizes add up to the block's.
using BlockReading = std::vector<BlockPart>;

} // namespace orvix::unit
