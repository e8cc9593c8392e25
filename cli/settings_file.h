#pragma once

#include "assignments.h"

#include <string>

namespace orvix::cli {

// The settings in a file that `read --json` wrote (or any flat JSON object
// with some of its keys): list settings by their entries' texts, the rest as
// whole numbers, each checked like --set. The complaint names the file.
ParsedAssignments readSettingsFile(const std::string& path);

} // namespace orvix::cli
