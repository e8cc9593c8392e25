#pragma once

#include "unit/settings_record.h"

#include <array>

namespace orvix::console {

// The five sensitivity shortcuts, left to right; each sets the same three
// values on all three channels.
struct Preset {
    const char* name;
    const char* caption;
    int leftTwips;
    unit::ChannelSensitivity values;
};

inline constexpr std::array<Preset, 5> kPresets = {{
    {"Command5", "very low", 2160, {100, 20, 95}},
    {"Command1", "Low", 3120, {50, 17, 90}},
    {"Command2", "Middle", 4080, {40, 15, 85}},
    {"Command3", "High", 5040, {25, 12, 75}},
    {"Command4", "Very high", 6000, {15, 12, 50}},
}};

} // namespace orvix::console
