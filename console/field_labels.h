#pragma once

#include "unit/settings_record.h"

#include <string>
#include <string_view>

namespace orvix::console {

// The text label beside a field's control on the panel ("Phase:"); the three
// channel groups repeat theirs.
std::string_view fieldLabel(unit::Field field);

// The control named for the technician: its label without the colon, after
// its channel where the panel shows it in a channel group ("CH2 SNR").
std::string controlName(unit::Field field);

} // namespace orvix::console
