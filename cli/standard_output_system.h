#pragma once

namespace orvix::cli {

// The system's part of guardStandardOutput(): makes stdout take data as it
// is given, and answers false when stdout was closed, its place then held
// by the null device. POSIX also leaves a reader that went away (`| head`)
// to show as a failed write, which ends a command properly, disconnect
// included, instead of killing the program.
bool prepareStandardOutput();

} // namespace orvix::cli
