#pragma once

#include "unit/presets.h"
#include "unit/settings_record.h"
#include "ui/control_help.h"

#include <array>
#include <cstddef>
#include <string>

namespace orvix::console {

// What each setting's control sets, and its range or its entries:
// "CH1 SNR (signal-to-noise ratio), 20 .. 99".
std::string fieldHelp(unit::Field field);

// What a preset button sets: "Sets Tag ENG 40, Filtering coefficient 15 and
// SNR 85 on all three channels; "Save settings" writes them to the unit."
std::string presetHelp(const unit::Preset& preset);

// The bit a lamp shows: "CH1 alarm (0x10)", "CH1 status bit 1 (0x01)".
std::string alarmLampHelp(std::size_t channel);
std::string statusLampHelp(std::size_t channel, std::size_t lamp);

// The main window's other controls, by object name.
extern const std::array<ui::ControlHelp, 6> kMainWindowHelp;

} // namespace orvix::console
