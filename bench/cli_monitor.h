#pragma once

#include "results_table.h"

#include <QString>

#include <string>

namespace orvix::bench {

// `orvixctl monitor` on a line-rate stream beside the bare reader, each
// against its own unit, the CPU time of each whole process; the median ratio.
// The monitor's lines go to `out`: /dev/null, or a file, which costs writes.
double cliMonitor(ResultsTable& table, const QString& out, const std::string& label);

} // namespace orvix::bench
