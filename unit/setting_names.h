#pragma once

#include "unit/marked_text.h"
#include "unit/settings_record.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvix::unit {

// A setting's name on the command line, in `read`'s output and as a JSON key:
// antenna_mode .. alarm_time, then ch1_tag_energy, ch1_filter, ch1_snr, ch2_...
std::string_view nameOf(Field field);
std::optional<Field> fieldNamed(std::string_view name);

// A value as the settings panel shows it: a list setting by its entry, the
// rest as a number. A list value with no entry shows as its number.
std::string valueText(Field field, int value);

// Each entry in double quotes, comma-separated: "narrow", "wide".
std::string quotedList(std::span<const std::string_view> entries);

// A value given by name: an entry of a list setting (letter case aside) or a
// whole number in the setting's range. Otherwise the complaint, in
// orvixctl's words (its context "orvixctl").
struct ParsedValue {
    std::optional<int> value;
    MarkedText complaint;
};
ParsedValue parseValue(Field field, std::string_view text);

} // namespace orvix::unit
