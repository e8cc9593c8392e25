#pragma once

#include "unit/presets.h"

#include <array>

namespace orvix::console {

// The buttons of the five presets, in the order of unit::kPresets: their
// object names and where they stand, left to right.
struct PresetButton {
    const char* name;
    int leftTwips;
};

inline constexpr std::array<PresetButton, unit::kPresets.size()> kPresetButtons = {{
    {"Command5", 2160},
    {"Command1", 3120},
    {"Command2", 4080},
    {"Command3", 5040},
    {"Command4", 6000},
}};

} // namespace orvix::console
