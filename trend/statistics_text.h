#pragma once

#include "level_texts.h"
#include "span_statistics.h"

#include "unit/marked_text.h"

#include <array>
#include <cstddef>

namespace orvix::trend {

using StatisticsRow = std::array<unit::MarkedText, text::kStatisticsColumns.size()>;

// A level's row of the statistics' table, column by column: its min, mean
// (to a tenth) and max over the span, and for a noise how many times it went
// above the threshold with the share of the frames above it ("-" each without
// a frame; nothing in the last column for a signal).
StatisticsRow statisticsRow(const SpanStatistics& stats, std::size_t level);

} // namespace orvix::trend
