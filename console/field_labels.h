#pragma once

#include "unit/settings_record.h"

#include <string>

namespace orvix::console {

// The text label beside a field's control on the panel ("Phase:"); the three
// channel groups repeat theirs. In English, marked for translation: the panel
// translates it where it shows it.
const char* fieldLabel(unit::Field field);

// The control named for the technician: its label without the colon, after
// its channel where the panel shows it in a channel group ("CH2 SNR"),
// in the language the console speaks.
std::string controlName(unit::Field field);

} // namespace orvix::console
