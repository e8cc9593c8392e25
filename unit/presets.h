#pragma once

#include "settings_record.h"
#include "text_mark.h"

#include <array>
#include <string_view>

namespace orvix::unit {

// The five sensitivity presets, from the least sensitive to the most; each
// sets the same three values on all three channels.
struct Preset {
    std::string_view name;  // as orvixctl's --preset names it; the console's buttons translate it
    ChannelSensitivity values;
};

inline constexpr std::array<Preset, 5> kPresets = {{
    {ORVIX_TRANSLATE_NOOP("orvix", "very low"), {100, 20, 95}},
    {ORVIX_TRANSLATE_NOOP("orvix", "Low"), {50, 17, 90}},
    {ORVIX_TRANSLATE_NOOP("orvix", "Middle"), {40, 15, 85}},
    {ORVIX_TRANSLATE_NOOP("orvix", "High"), {25, 12, 75}},
    {ORVIX_TRANSLATE_NOOP("orvix", "Very high"), {15, 12, 50}},
}};

// Their names, in the same order.
constexpr std::array<std::string_view, kPresets.size()> presetNames()
{
    std::array<std::string_view, kPresets.size()> names{};
    for (std::size_t i = 0; i < kPresets.size(); ++i)
        names[i] = kPresets[i].name;
    return names;
}

// The unit's factory sensitivity.
inline constexpr const Preset& kMiddlePreset = kPresets[2];

} // namespace orvix::unit
