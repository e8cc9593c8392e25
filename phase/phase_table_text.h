#pragma once

#include "phase_table.h"

#include <string>
#include <string_view>

namespace orvix::phase {

// The table's cells as text, as the view shows them and the phase data file
// holds them.

inline constexpr std::string_view kDataErrorText = "data error";

// The number as the table writes it: its digits after one space (" 12").
std::string paddedNumber(int value);

// " 12", "data error", an empty text for nothing measured, or the text the
// cell was loaded from.
std::string cellText(const PhaseCell& cell);

// A value cell's text read back: the empty text, "data error" and the
// padded number of 0..255 give those cells; any other text is kept as it
// came, with the noise it reads as (leading spaces, then the digits of 0..255:
// "12", "  12", " 012"), or none.
PhaseCell cellOfText(std::string text);

// Any of the 401 x 4 cells, the headings and labels included.
std::string tableText(const PhaseTable& table, int row, int column);
void setTableText(PhaseTable& table, int row, int column, std::string text);

} // namespace orvix::phase
