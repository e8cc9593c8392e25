#pragma once

#include "assignments.h"

#include <cstddef>
#include <string>

namespace orvix::cli {

// Generous for the 15 settings `read --json` writes in well under 1 KiB.
constexpr std::size_t kSettingsFileLimit = 1024 * 1024;

// The settings in a file that `read --json` wrote (or any flat JSON object
// with some of its keys): list settings by their entries' texts, the rest as
// whole numbers, each checked like --set. Only a regular file of at most
// kSettingsFileLimit bytes is read. The complaint names the file.
ParsedAssignments readSettingsFile(const std::string& path);

} // namespace orvix::cli
