/*
 * Writes the table as CSV: the heading line, then one line per phase of each sync mode with that
 * row's three noise values. Any cell without a noise value leaves its field empty.
 */
#include "phase_csv.h"

namespace orvix::phase {

void writePhaseCsv(const PhaseTable& table, std::ostream& out)
{
    out << kPhaseCsvHeading << "\r\n";
    for (int mode = 0; mode < kSyncModes; ++mode) {
        for (int phase = 0; phase < kPhasesPerHalf; ++phase) {
            out << unit::kSyncModeNames[static_cast<std::size_t>(mode)] << ',' << phase;
            // Only numbers go out, so no field ever needs quoting.
            for (int column = 1; column < kTableColumns; ++column) {
                out << ',';
                // A kept text that reads as a number still writes that number; a data error or an
                // unmeasured cell writes nothing.
                if (const std::optional<int> value = table.cell(phaseRow(mode, phase), column).noise())
                    out << *value;
            }
            out << "\r\n";
        }
    }
}

} // namespace orvix::phase
