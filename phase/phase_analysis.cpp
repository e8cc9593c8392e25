#include "phase_analysis.h"

#include <algorithm>
#include <numeric>

namespace orvix::phase {

namespace {

constexpr int kReach = 2;  // neighbours on each side that share in a phase's score

using Noises = std::array<int, 3>;

std::optional<Noises> rowNoises(const PhaseTable& table, int row)
{
    Noises noises{};
    for (int column = 1; column < kTableColumns; ++column) {
        const std::optional<int> value = table.cell(row, column).noise();
        if (!value)
            return std::nullopt;
        noises[static_cast<std::size_t>(column - 1)] = *value;
    }
    return noises;
}

struct Candidate {
    int phase;
    int worstSum;   // sum of the window's worst channels
    int rows;       // rows in the window with three values
    int ownSum;     // sum of the phase's three values
    Noises noise;

    // Scores are compared as fractions, so that equal means do tie.
    bool quieterThan(const Candidate& other) const
    {
        const long long mine = static_cast<long long>(worstSum) * other.rows;
        const long long theirs = static_cast<long long>(other.worstSum) * rows;
        if (mine != theirs)
            return mine < theirs;
        if (ownSum != other.ownSum)
            return ownSum < other.ownSum;
        return phase < other.phase;
    }
};

std::optional<QuietPhase> quietestOf(const PhaseTable& table, int syncMode)
{
    std::array<std::optional<Noises>, kPhasesPerHalf> rows;
    for (int phase = 0; phase < kPhasesPerHalf; ++phase)
        rows[static_cast<std::size_t>(phase)] = rowNoises(table, phaseRow(syncMode, phase));

    std::optional<Candidate> best;
    for (int phase = 0; phase < kPhasesPerHalf; ++phase) {
        const std::optional<Noises>& own = rows[static_cast<std::size_t>(phase)];
        if (!own)
            continue;
        Candidate candidate{phase, 0, 0, std::accumulate(own->begin(), own->end(), 0), *own};
        for (int near = std::max(0, phase - kReach); near <= std::min(kPhasesPerHalf - 1, phase + kReach); ++near) {
            if (const std::optional<Noises>& row = rows[static_cast<std::size_t>(near)]) {
                candidate.worstSum += *std::max_element(row->begin(), row->end());
                ++candidate.rows;
            }
        }
        if (!best || candidate.quieterThan(*best))
            best = candidate;
    }
    if (!best)
        return std::nullopt;
    return QuietPhase{best->phase, static_cast<double>(best->worstSum) / best->rows, best->noise};
}

} // namespace

std::array<std::optional<QuietPhase>, kSyncModes> quietestPhases(const PhaseTable& table)
{
    return {quietestOf(table, 0), quietestOf(table, 1)};
}

} // namespace orvix::phase
