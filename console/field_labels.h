#pragma once

#include "unit/settings_record.h"

#include <string>

namespace orvix::console {

// The control named for the technician ("CH2 SNR"), in the language the console speaks.
std::string controlName(unit::Field field);

} // namespace orvix::console
