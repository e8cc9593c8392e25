#pragma once

#include "frames.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvix::unit {

// Cuts the console's byte stream into 25-byte frames, however it is chunked.
// A frame starts with three 0xFF bytes and a code that is not 0xFF; nothing
// inside a valid frame can hold three 0xFF bytes in a row (only the RX delay's
// low byte may be 0xFF), so such a run inside a candidate marks a frame that
// was cut short, and reading starts again there.
class ConsoleFrameReader {
public:
    void append(std::span<const std::uint8_t> bytes);
    // The next whole frame, or nothing until more bytes arrive.
    std::optional<ConsoleFrame> next();

private:
    std::vector<std::uint8_t> buffer_;
};

} // namespace orvix::unit
