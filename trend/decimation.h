#pragma once

#include "recording.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orvix::trend {

// A stretch of time to draw, in milliseconds since the origin, across a
// number of pixel columns.
struct Stretch {
    Millis from{0};
    Millis to{0};
    int columns = 1;

    // The column that `ms` falls in, counted on past the stretch's edges.
    long long unclampedColumnOf(std::uint32_t ms) const;
    // The same, clamped to the stretch.
    int columnOf(std::uint32_t ms) const;
    // The first millisecond that falls in `column`.
    long long firstMsOf(long long column) const;
};

struct LinePoint {
    std::uint32_t ms = 0;
    std::uint8_t value = 0;
    friend bool operator==(const LinePoint&, const LinePoint&) = default;
};
// Frames with no gap between them.
using LineRun = std::vector<LinePoint>;
// Each level's runs, in level order.
using LevelLines = std::array<std::vector<LineRun>, kLevelCount>;

// The levels' lines over the stretch, reduced to what its pixels can show:
// in each column a run keeps the frames of its lowest and highest value, in
// time order, so that a spike of one frame still shows. A gap (kGapAfter) breaks the line where it leaves at least one column
// empty; a narrower one would not show. The frame either side of the stretch
// is taken in, so that lines run to the edges.
LevelLines decimatedLines(const Recording& recording, const Stretch& stretch);

// Each column's status bits, per channel: every bit set in any frame of the
// column (a one-frame alarm still marks its column).
using MarkColumns = std::array<std::vector<std::uint8_t>, unit::kChannelCount>;
MarkColumns markColumns(const Recording& recording, const Stretch& stretch);

} // namespace orvix::trend
