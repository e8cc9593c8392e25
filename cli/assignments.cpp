/*
 * Turns setting texts into checked assignments: one NAME=VALUE, a named preset spread over every
 * channel, or a list of name and value pairs. applyAssignments then writes them into a
 * SettingsRecord in list order. Each parser returns either the whole list with an empty complaint,
 * or no assignments and the complaint about the first bad entry, so ok() alone tells the outcome.
 */
#include "assignments.h"

#include "words.h"

#include "unit/letter_case.h"
#include "unit/presets.h"
#include "unit/setting_names.h"

namespace orvix::cli {

using unit::Field;

namespace {

ParsedAssignments assignmentOf(std::string_view name, std::string_view text)
{
    // The result holds exactly one assignment or a complaint; assignmentsOf relies on this when it
    // takes front().
    const std::optional<Field> field = unit::fieldNamed(name);
    if (!field)
        return {{}, words(ORVIX_TRANSLATE_NOOP("orvixctl", "no setting is called \"%1\""), {std::string(name)})};
    const unit::ParsedValue parsed = unit::parseValue(*field, text);
    if (!parsed.value)
        return {{}, parsed.complaint};
    return {{{*field, *parsed.value}}, {}};
}

} // namespace

ParsedAssignments parseSetting(std::string_view nameAndValue)
{
    // Splits at the first '=', so "a=b=c" gives name "a" and value "b=c", and "x=" hands an empty
    // value to the field's own check.
    const std::size_t equals = nameAndValue.find('=');
    if (equals == std::string_view::npos)
        return {{}, words(ORVIX_TRANSLATE_NOOP("orvixctl", "\"%1\" is not NAME=VALUE"), {std::string(nameAndValue)})};
    return assignmentOf(nameAndValue.substr(0, equals), nameAndValue.substr(equals + 1));
}

ParsedAssignments presetAssignments(std::string_view caption)
{
    // The first preset whose name matches, letter case aside, wins: "VERY LOW" finds the same
    // preset as "very low".
    for (const unit::Preset& preset : unit::kPresets) {
        if (!unit::equalIgnoringCase(preset.name, caption))
            continue;
        Assignments assignments;
        // Three assignments per channel (threshold, filter, snr), so the list holds three times
        // kChannelCount entries.
        for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
            assignments.push_back({unit::channelField(unit::ChannelRole::Threshold, ch), preset.values.threshold});
            assignments.push_back({unit::channelField(unit::ChannelRole::Filter, ch), preset.values.filter});
            assignments.push_back({unit::channelField(unit::ChannelRole::Snr, ch), preset.values.snr});
        }
        return {assignments, {}};
    }
    return {{},
            words(ORVIX_TRANSLATE_NOOP("orvixctl", "no preset is called \"%1\"; the presets are %2"),
                  {std::string(caption), unit::quotedList(unit::presetNames())})};
}

ParsedAssignments assignmentsOf(const std::vector<std::pair<std::string, std::string>>& namedValues)
{
    ParsedAssignments all;
    for (const auto& [name, value] : namedValues) {
        ParsedAssignments one = assignmentOf(name, value);
        // The first bad pair ends the parse, so a partly good list yields no assignments at all.
        if (!one.ok())
            return one;
        all.assignments.push_back(one.assignments.front());
    }
    return all;
}

void applyAssignments(unit::SettingsRecord& record, const Assignments& assignments)
{
    // A later assignment to the same field overwrites an earlier one.
    for (const Assignment& assignment : assignments)
        unit::setFieldValue(record, assignment.field, assignment.value);
}

} // namespace orvix::cli
