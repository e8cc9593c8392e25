#pragma once

#include "results_table.h"

namespace orvix::bench {

// `orvixctl monitor` on a line-rate stream with --log beside the same without
// it, each against its own unit, the CPU time of each whole process; the
// median ratio.
double logCpuCost(ResultsTable& table);

// The traffic log in process, fed status frames at line rate while its disk
// stalls, beside the same on a disk that keeps up: how long each read spends
// handing its line to the log.
void slowDisk(ResultsTable& table);

} // namespace orvix::bench
