/*
 * Turns one level's span statistics into its row of table cells, with numbers as plain text and
 * words as text marked for translation.
 */
#include "statistics_text.h"

#include <cstdio>
#include <string>

namespace orvix::trend {

namespace {

std::string tenths(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

StatisticsRow statisticsRow(const SpanStatistics& stats, std::size_t level)
{
    const LevelStatistics& s = stats.levels[level];
    if (stats.frames == 0) {
        const unit::MarkedText none("orvix", text::kNoFramesInSpan);
        return {none, none, none, isNoise(level) ? none : unit::MarkedText()};
    }
    // The share of the span's frames with the noise above the threshold, in percent: 25 of 200
    // frames gives 12.5, shown as "12.5".
    const double share = 100.0 * static_cast<double>(s.framesAbove) / static_cast<double>(stats.frames);
    return {std::to_string(s.min), tenths(s.mean), std::to_string(s.max),
            isNoise(level) ? unit::MarkedText("orvix", text::kAbove, {std::to_string(s.timesAbove), tenths(share)})
                           : unit::MarkedText()};
}

} // namespace orvix::trend
