#pragma once

#include "block_reading.h"
#include "frames.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace orvix::unit {

// Splits the unit's byte stream into its 15-byte frames (status frames and
// scan points), every whole one of each read, keeping a partial frame for
// the next. Bytes that start no frame are skipped up to the next header and
// counted: each such stretch is a block not read as frames.
class UnitFrameReader {
public:
    using FrameHandler = std::function<void(Block frame)>;

    // Returns what became of this read's bytes: frames (or their ends), stray
    // bytes, and a frame's start held for the next read.
    BlockReading feed(Block bytes, const FrameHandler& onFrame);

    std::size_t strayStretches() const { return strayStretches_; }
    std::size_t strayBytes() const { return strayBytes_; }

private:
    void skipStrayByte();

    std::vector<std::uint8_t> pending_;
    bool inStray_ = false;
    std::size_t strayStretches_ = 0;
    std::size_t strayBytes_ = 0;
};

} // namespace orvix::unit
