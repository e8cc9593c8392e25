/*
 * Converts between settings fields and their command-line names, and between values and their
 * text. Names come from a table indexed by the Field's number, so the table's order must match the
 * enum. List settings resolve through listEntries, with the antenna mode offset by one, and number
 * settings through fieldRange. parseValue returns either a value or a marked complaint in
 * orvixctl's context.
 */
#include "setting_names.h"

#include "letter_case.h"
#include "text_mark.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace orvix::unit {

namespace {

// fieldNamed compares names exactly, so unlike list entries, a name typed in capitals is not
// found.
constexpr std::array<std::string_view, kFieldCount> kNames = {
    "antenna_mode",   "sync_mode",  "tag_bandwidth", "phase", "rx_delay", "alarm_time",
    "ch1_tag_energy", "ch1_filter", "ch1_snr",
    "ch2_tag_energy", "ch2_filter", "ch2_snr",
    "ch3_tag_energy", "ch3_filter", "ch3_snr",
};

// The antenna mode is the one list counted from 1.
int firstListValue(Field field)
{
    return field == Field::AntennaMode ? 1 : 0;
}

} // namespace

std::string quotedList(std::span<const std::string_view> entries)
{
    std::string text;
    for (std::string_view entry : entries)
        text += (text.empty() ? "\"" : ", \"") + std::string(entry) + "\"";
    return text;
}

std::string_view nameOf(Field field)
{
    return kNames[static_cast<std::size_t>(field)];
}

std::optional<Field> fieldNamed(std::string_view name)
{
    const auto found = std::find(kNames.begin(), kNames.end(), name);
    if (found == kNames.end())
        return std::nullopt;
    return static_cast<Field>(found - kNames.begin());
}

std::string valueText(Field field, int value)
{
    const std::span<const std::string_view> entries = listEntries(field);
    // Antenna mode 3 gives position 2, which is "RXTXRX". Antenna mode 0 gives position -1 and
    // falls back to "0".
    const int position = value - firstListValue(field);
    if (!entries.empty() && position >= 0 && position < static_cast<int>(entries.size()))
        return std::string(entries[static_cast<std::size_t>(position)]);
    return std::to_string(value);
}

ParsedValue parseValue(Field field, std::string_view text)
{
    const std::string name(nameOf(field));
    const std::span<const std::string_view> entries = listEntries(field);
    if (!entries.empty()) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Entries match without regard to ASCII case, so "WIDE" gives tag bandwidth 1.
            if (equalIgnoringCase(entries[i], text))
                return {firstListValue(field) + static_cast<int>(i), {}};
        }
        // The complaint fills %1 with the setting name, %2 with the typed text and %3 with the
        // quoted list of entries.
        return {std::nullopt, MarkedText("orvixctl", ORVIX_TRANSLATE_NOOP("orvixctl", "%1: \"%2\" is none of %3"),
                                         {name, std::string(text), quotedList(entries)})};
    }
    const FieldRange range = fieldRange(field);
    const std::string rangeText = std::to_string(range.min) + " .. " + std::to_string(range.max);
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts a leading minus but no plus sign or spaces, and a number too big for an
    // int fails with an error. stop must reach the end, so "12a" fails instead of reading as 12.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end)
        return {std::nullopt,
                MarkedText("orvixctl", ORVIX_TRANSLATE_NOOP("orvixctl", "%1: \"%2\" is not a whole number %3"),
                           {name, std::string(text), rangeText})};
    // For example, a phase of "250" parses but lies outside 0 .. 199, so the complaint names both
    // the value and the range.
    if (!range.contains(value))
        return {std::nullopt, MarkedText("orvixctl", ORVIX_TRANSLATE_NOOP("orvixctl", "%1: %2 is outside its range %3"),
                                         {name, std::to_string(value), rangeText})};
    return {value, {}};
}

} // namespace orvix::unit
