#pragma once

#include "sample.h"

#include "unit/text_mark.h"

#include <array>

// What every front end calls the trend's levels and their figures: the Trend
// window and the service report. Marked for translation in the context
// "orvix"; each front end translates them where it shows them. Patterns take
// their values as %1, %2, ... in order.
namespace orvix::trend::text {

inline constexpr const char* kLevelAxis = ORVIX_TRANSLATE_NOOP("orvix", "Level");
inline constexpr const char* kThresholdLine = ORVIX_TRANSLATE_NOOP("orvix", "Threshold");
// Level names, in the order of the recording's levels.
inline constexpr std::array<const char*, kLevelCount> kLevels = {
    ORVIX_TRANSLATE_NOOP("orvix", "CH1 signal"), ORVIX_TRANSLATE_NOOP("orvix", "CH1 noise"),
    ORVIX_TRANSLATE_NOOP("orvix", "CH2 signal"), ORVIX_TRANSLATE_NOOP("orvix", "CH2 noise"),
    ORVIX_TRANSLATE_NOOP("orvix", "CH3 signal"), ORVIX_TRANSLATE_NOOP("orvix", "CH3 noise")};
inline constexpr std::array<const char*, unit::kChannelCount> kChannels = {
    ORVIX_TRANSLATE_NOOP("orvix", "CH1"), ORVIX_TRANSLATE_NOOP("orvix", "CH2"), ORVIX_TRANSLATE_NOOP("orvix", "CH3")};

// The statistics' table.
inline constexpr std::array<const char*, 4> kStatisticsColumns = {
    ORVIX_TRANSLATE_NOOP("orvix", "Min"), ORVIX_TRANSLATE_NOOP("orvix", "Mean"), ORVIX_TRANSLATE_NOOP("orvix", "Max"),
    ORVIX_TRANSLATE_NOOP("orvix", "Times above threshold")};
inline constexpr const char* kAbove = ORVIX_TRANSLATE_NOOP("orvix", "%1 (%2% of the frames)");
inline constexpr const char* kNoFramesInSpan = ORVIX_TRANSLATE_NOOP("orvix", "-");

} // namespace orvix::trend::text
