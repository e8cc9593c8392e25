#pragma once

#include "marked_text.h"
#include "settings_record.h"

#include <string>

namespace orvix::unit {

// The text label beside a field's control on the panel ("Phase:"); the three
// channel groups repeat theirs. In English, marked for translation in the
// context "orvix": each front end translates it where it shows it.
const char* fieldLabel(Field field);

// The control named for the technician: its label, translated, without the
// colon, after its channel where the panel shows it in a channel group
// ("CH2 SNR").
std::string controlName(Field field, const MarkedText::Translate& translate);

} // namespace orvix::unit
