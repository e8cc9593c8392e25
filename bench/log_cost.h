#pragma once

#include "results_table.h"

#include <string>

namespace orvix::bench {

// The console's live stream with --log beside the same without it, on the Qt
// platform already chosen, each against its own unit, the CPU time of each
// whole process (the writer thread too); the median ratio. Rows start with `label`.
double consoleLogCpuCost(ResultsTable& table, const std::string& label);

// `orvixctl monitor` on a line-rate stream with --log beside the same without
// it, each against its own unit, the CPU time of each whole process; the
// median ratio.
double logCpuCost(ResultsTable& table);

// The traffic log in process, fed status frames at line rate while its disk
// stalls, beside the same on a disk that keeps up: how long each read spends
// handing its line to the log.
void slowDisk(ResultsTable& table);

} // namespace orvix::bench
