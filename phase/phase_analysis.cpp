/*
 * Finds the quietest phase for each sync mode from the table's value rows. Each row's three cells
 * are parsed into noise values. Every complete row is then scored by the mean worst channel over
 * its window of neighbours in the same mode. The lowest score wins, with ties broken as in
 * Candidate::quieterThan.
 */
#include "phase_analysis.h"

#include <cstdint>
#include <limits>

#include <algorithm>
#include <charconv>
#include <numeric>

namespace orvix::phase {

namespace {

// The window is therefore up to five rows, and it shrinks at the ends: phase 0 looks at phases
// 0..2.
constexpr int kReach = 2;  // neighbours on each side that share in a phase's score

using Noises = std::array<int, 3>;

// Column 0 is skipped and columns 1..3 must all parse; one bad cell drops the whole row.
std::optional<Noises> rowNoises(const PhaseTable& table, int row)
{
    Noises noises{};
    for (int column = 1; column < kTableColumns; ++column) {
        const std::optional<int> value = noiseValue(table.text(row, column));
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
        // Means are compared by cross-multiplying. For example, 30 over 3 rows against 40 over 4
        // rows gives 120 = 120, a tie, so ownSum then decides.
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
    // Each row is parsed once here and then reused by every window that covers it.
    std::array<std::optional<Noises>, kPhasesPerHalf> rows;
    for (int phase = 0; phase < kPhasesPerHalf; ++phase)
        rows[static_cast<std::size_t>(phase)] = rowNoises(table, phaseRow(syncMode, phase));

    std::optional<Candidate> best;
    for (int phase = 0; phase < kPhasesPerHalf; ++phase) {
        const std::optional<Noises>& own = rows[static_cast<std::size_t>(phase)];
        // A phase without three values of its own is never a candidate, and such rows add nothing
        // to any window either.
        if (!own)
            continue;
        Candidate candidate{phase, 0, 0, std::accumulate(own->begin(), own->end(), 0), *own};
        // Clamped to the mode's own phases: with kPhasesPerHalf phases, the last phase looks only
        // at itself and the two phases before it.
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
    // rows is at least 1, because the phase's own complete row lies in its window.
    return QuietPhase{best->phase, static_cast<double>(best->worstSum) / best->rows, best->noise};
}

} // namespace

std::optional<int> noiseValue(std::string_view cell)
{
    // The table writes values as " 12"; a loaded file may bring any text.
    const std::size_t first = cell.find_first_not_of(' ');
    // An empty cell or one of blanks only gives nothing.
    if (first == std::string_view::npos)
        return std::nullopt;
    cell.remove_prefix(first);
    int value = 0;
    // from_chars takes a '-', so "-3" is caught by value < 0. "12x" and " 12 " fail the end check,
    // and "+5" fails to parse.
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error != std::errc{} || end != cell.data() + cell.size() || value < 0 ||
        value > std::numeric_limits<std::uint8_t>::max())
        return std::nullopt;
    return value;
}

std::array<std::optional<QuietPhase>, kSyncModes> quietestPhases(const PhaseTable& table)
{
    // Mode 0 comes first, then mode 1, matching the scan halves.
    return {quietestOf(table, 0), quietestOf(table, 1)};
}

} // namespace orvix::phase
