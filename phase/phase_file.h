#pragma once

#include "phase_table.h"

#include "unit/text_mark.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>

namespace orvix::phase {

inline constexpr const char* kWrongFile =
    ORVIX_TRANSLATE_NOOP("orvix", "Wrong file,make sure the file is saved by this software!");

enum class LoadOutcome : std::uint8_t {
    Loaded,     // all 1604 cells read
    WrongFile,  // the first field is no heading; the corner cell reads "Phase", no other cell changed
    EndedEarly, // the input ran out; the cells read so far keep their new texts
};

// One line per cell, rows 0..400 and in each columns 0..3: the cell's text
// (tableText) in double quotes, then CR LF.
void writePhaseFile(const PhaseTable& table, std::ostream& out);

// Reads the fields into the cells in the same order (setTableText), and no
// further than the last cell.
LoadOutcome readPhaseFile(std::istream& in, PhaseTable& table);

// "Phase" in any letter case, or "相位" in UTF-8 or in the GBK code page of
// the Chinese Windows the console first ran on.
bool isPhaseHeading(std::string_view field);

} // namespace orvix::phase
