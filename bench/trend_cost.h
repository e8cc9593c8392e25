#pragma once

#include "results_table.h"

#include <string>

namespace orvix::bench {

// The console's live stream with the Trend window open on its one-minute
// span beside the same console without it, on the Qt platform already chosen,
// each against its own unit; the median ratio. Rows start with `label`.
double trendCpuCost(ResultsTable& table, const std::string& label);

// What the recording holds in memory: eight hours of the unit's ten frames a
// second, measured on the heap; the bytes per frame.
double trendMemory(ResultsTable& table);

} // namespace orvix::bench
