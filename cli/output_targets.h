#pragma once

#include "command_line.h"

#include "unit/marked_text.h"

#include <optional>
#include <string>

namespace orvix::cli {

// Where one of a scan's files goes: a path, or standard output - for "-" and
// for a path that names the file standard output already writes to, so that
// the file is not opened a second time over it.
struct OutputTarget {
    std::string path;
    bool standardOutput = false;
};

struct ScanOutputs {
    std::optional<OutputTarget> phaseFile;  // --out
    std::optional<OutputTarget> csv;        // --csv
    bool anyOnStandardOutput() const
    {
        return (phaseFile && phaseFile->standardOutput) || (csv && csv->standardOutput);
    }
};

// --out, --csv and --log, checked before anything is sent: no two of them
// name the same file (compared as canonical paths, or as the same file on
// disk), and each file can be written (created if it does not exist: the
// trial leaves nothing behind). The exit status is kUsage for two names of
// one file, kCannotOpen for a file that cannot be written; the complaint
// says which.
struct CheckedOutputs {
    ScanOutputs outputs;
    int status = 0;
    unit::MarkedText complaint;
};
CheckedOutputs checkScanOutputs(const Invocation& invocation);

} // namespace orvix::cli
