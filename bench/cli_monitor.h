#pragma once

#include "results_table.h"

namespace orvix::bench {

// `orvixctl monitor` on a line-rate stream beside the bare reader, each
// against its own unit, the CPU time of each whole process; the median ratio.
double cliMonitor(ResultsTable& table);

} // namespace orvix::bench
