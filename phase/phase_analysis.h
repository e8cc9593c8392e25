#pragma once

#include "phase_table.h"

#include <array>
#include <optional>
#include <string_view>

namespace orvix::phase {

inline constexpr int kSyncModes = static_cast<int>(unit::kSyncModeNames.size());  // the scan halves, in that order

// The phase of one sync mode where the unit hears least.
struct QuietPhase {
    int phase = 0;
    // Mean, over the neighbouring rows that were measured, of each row's worst channel.
    double score = 0.0;
    std::array<int, 3> noise{};  // the phase's own three values, CH1..CH3
};

// A value cell's noise: " 12" gives 12. Nothing for "data error", an empty
// cell, a value the unit cannot send (above 255: it sends a byte), or any
// other text; a loaded file's such cells count as data errors.
std::optional<int> noiseValue(std::string_view cell);

// The table row of a phase in a sync mode.
constexpr int phaseRow(int syncMode, int phase)
{
    return kFirstValueRow + syncMode * kPhasesPerHalf + phase;
}

// For each sync mode, the quietest phase: each phase p whose row has three
// noise values scores the mean, over the phases p-2 .. p+2 of the same mode
// whose rows have three values, of the largest of each row's three values,
// so that a wide quiet valley beats a single lucky dip and the worst channel
// decides. The lowest score wins; ties go to the lower sum of p's three
// values, then to the lower p. Nothing for a mode without a complete row
// (a scan still running, a partial load).
std::array<std::optional<QuietPhase>, kSyncModes> quietestPhases(const PhaseTable& table);

} // namespace orvix::phase
