#pragma once

#include "phase_table.h"

#include <vector>

namespace orvix::phase {

// One measured phase of one channel.
struct PlotPoint {
    int phase = 0;
    int noise = 0;

    friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// Neighbouring measured phases, drawn as one line.
using PlotRun = std::vector<PlotPoint>;

// A channel's noise over the phases of one sync mode (0: 2T SYNC, 1: 1T SYNC),
// channel 0..2 for CH1..CH3. A row without a value in that channel ("data
// error", not measured yet, any other text) ends a run, so it shows as a gap.
std::vector<PlotRun> noiseRuns(const PhaseTable& table, int syncMode, int channel);

// The sync mode and phase of a value row; rows 1..400 only.
struct RowPlace {
    int syncMode = 0;
    int phase = 0;
};
RowPlace rowPlace(int row);

} // namespace orvix::phase
