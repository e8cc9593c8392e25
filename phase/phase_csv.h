#pragma once

#include "phase_table.h"

#include <ostream>

namespace orvix::phase {

// The table for spreadsheets: a heading line, then one line per value row
// (sync mode, phase, CH1, CH2, CH3), "data error" and empty cells as empty
// fields. ASCII, which is UTF-8, with CR LF line ends as RFC 4180 has them;
// LibreOffice and Excel read it on every platform.
void writePhaseCsv(const PhaseTable& table, std::ostream& out);

inline constexpr const char* kPhaseCsvHeading = "Sync mode,Phase,CH1 noise,CH2 noise,CH3 noise";

} // namespace orvix::phase
