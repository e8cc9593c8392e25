#pragma once

#include "results_table.h"

namespace orvix::bench {

// orvixctl's exchanges at the speed of the line: `orvixctl read` and
// `orvixctl write --set phase=N` (with its read-back) against orvix-unit-sim on
// a pseudo-terminal, launch to exit, each over the same launch of
// `orvixctl --version` plus the line time of its frames and replies.
struct ExchangeSpeed {
    double readWallMs = 0;
    double readRatio = 0;
    double writeWallMs = 0;
    double writeRatio = 0;
};
ExchangeSpeed exchangeSpeed(ResultsTable& table);

} // namespace orvix::bench
