#pragma once

#include "unit/settings_record.h"

#include <string>
#include <vector>

namespace orvix::console {

// The fields of a record from the unit that lie outside their ranges, in
// record order: the panel keeps its previous values for them.
std::vector<unit::Field> fieldsOutOfRange(const unit::SettingsRecord& sent);

// Which controls kept their previous values and what the unit sent for them,
// as one message ("The unit sent values out of range for Phase (250) and RX
// delay (65535); they keep their previous values."); empty when every field
// is in range.
std::string outOfRangeMessage(const unit::SettingsRecord& sent);

} // namespace orvix::console
