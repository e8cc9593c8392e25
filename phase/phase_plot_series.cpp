/*
 * Turns one channel's column of the phase table into plot lines and maps a value row back to its
 * sync mode and phase; both follow the row layout that phaseRow gives.
 */
#include "phase_plot_series.h"

#include <cassert>

namespace orvix::phase {

std::vector<PlotRun> noiseRuns(const PhaseTable& table, int syncMode, int channel)
{
    assert(syncMode >= 0 && syncMode < kSyncModes && channel >= 0 && channel < kTableColumns - 1);
    std::vector<PlotRun> runs;
    bool inRun = false;
    for (int phase = 0; phase < kPhasesPerHalf; ++phase) {
        const std::optional<int> noise = table.cell(phaseRow(syncMode, phase), channel + 1).noise();
        if (!noise) {
            inRun = false;
            continue;
        }
        // A value after a gap, or at the start, opens a new run: values at phases 0 and 1, none at
        // 2 and one at 3 give the runs {0, 1} and {3}.
        if (!inRun)
            runs.emplace_back();
        runs.back().push_back({phase, *noise});
        inRun = true;
    }
    return runs;
}

RowPlace rowPlace(int row)
{
    assert(row >= kFirstValueRow && row < kTableRows);
    const int item = row - kFirstValueRow;
    // Row 205 is item 204, which gives sync mode 1, phase 4.
    return {item / kPhasesPerHalf, item % kPhasesPerHalf};
}

} // namespace orvix::phase
