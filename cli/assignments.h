#pragma once

#include "unit/marked_text.h"
#include "unit/settings_record.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvix::cli {

// One setting given a checked value.
struct Assignment {
    unit::Field field;
    int value;
    friend bool operator==(const Assignment&, const Assignment&) = default;
};
using Assignments = std::vector<Assignment>;

// Assignments, or the complaint about the first one that is no good.
struct ParsedAssignments {
    Assignments assignments;
    unit::MarkedText complaint;
    bool ok() const { return complaint.empty(); }
};

// "NAME=VALUE" as --set takes it.
ParsedAssignments parseSetting(std::string_view nameAndValue);

// The sensitivity preset with that caption ("very low" .. "Very high",
// letter case aside): the same three values on all three channels, in the
// order the preset button sets them.
ParsedAssignments presetAssignments(std::string_view caption);

// Name and value texts, such as a file's keys and values.
ParsedAssignments assignmentsOf(const std::vector<std::pair<std::string, std::string>>& namedValues);

void applyAssignments(unit::SettingsRecord& record, const Assignments& assignments);

} // namespace orvix::cli
