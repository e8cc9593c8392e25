#pragma once

#include "phase_file.h"

#include <QString>

#include <optional>
#include <string>

namespace orvix::phase {

// Writes beside the target and renames over it only once the whole table is
// written, so a failed save leaves the old file as it was. A device, a pipe,
// a file with several names, or a file in a folder that takes no new file is
// written in place instead; nothing waits for another program. Nothing on
// success; otherwise a message naming the file and the cause.
std::optional<QString> savePhaseFile(const PhaseTable& table, const QString& path);

// The same safe save for any bytes, such as the table as CSV.
std::optional<QString> saveFileBytes(const std::string& bytes, const QString& path);

// Nothing when the file cannot be opened or is no regular file.
std::optional<LoadOutcome> loadPhaseFile(PhaseTable& table, const QString& path);

} // namespace orvix::phase
