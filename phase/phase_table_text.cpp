/*
 * Converts between cells and their text. cellText writes a cell, cellOfText reads one back, and
 * tableText and setTableText send any cell to the heading, label or value accessor by its row and
 * column. Reading tries the exact padded form first, then the error text, and otherwise keeps the
 * text along with whatever noise a looser parse finds.
 */
#include "phase_table_text.h"

#include <charconv>
#include <limits>

namespace orvix::phase {

namespace {

// A number after any leading spaces and nothing else, within a noise byte.
std::optional<std::uint8_t> noiseIn(std::string_view text)
{
    // An empty text, or one of spaces only, reads as no noise.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(first);
    int value = 0;
    // The rest must be all digits, so "12 " or "12a" read as none; "-3" parses but fails the range
    // check.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 ||
        value > std::numeric_limits<std::uint8_t>::max())
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// The table's own form, " 12": one space, then the digits of 0..255 with no
// leading zero. Checked in place, since a load reads 1200 of them.
std::optional<std::uint8_t> paddedNoise(std::string_view text)
{
    // Two to four characters hold one space and one to three digits; a zero may only stand alone,
    // so " 0" passes and " 05" does not.
    if (text.size() < 2 || text.size() > 4 || text[0] != ' ' || (text[1] == '0' && text.size() > 2))
        return std::nullopt;
    int value = 0;
    for (const char digit : text.substr(1)) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = value * 10 + (digit - '0');
    }
    // Three digits can reach 999, so " 256" fails here.
    if (value > std::numeric_limits<std::uint8_t>::max())
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

} // namespace

std::string paddedNumber(int value)
{
    return " " + std::to_string(value);
}

std::string cellText(const PhaseCell& cell)
{
    // Kept text comes first, so a loaded cell is written back exactly as it was read.
    if (!cell.keptText().empty())
        return cell.keptText();
    if (const std::optional<int> noise = cell.noise())
        return paddedNumber(*noise);
    if (cell.isDataError())
        return std::string(kDataErrorText);
    return {};
}

PhaseCell cellOfText(std::string text)
{
    if (text.empty())
        return {};
    if (const std::optional<std::uint8_t> noise = paddedNoise(text))
        return PhaseCell::measured(*noise);
    if (text == kDataErrorText)
        return PhaseCell::dataError();
    const std::optional<std::uint8_t> noise = noiseIn(text);
    return PhaseCell::keeping(std::move(text), noise);
}

std::string tableText(const PhaseTable& table, int row, int column)
{
    if (row == 0)
        return table.heading(column);
    if (column == 0)
        return table.label(row);
    return cellText(table.cell(row, column));
}

void setTableText(PhaseTable& table, int row, int column, std::string text)
{
    if (row == 0)
        table.setHeading(column, std::move(text));
    else if (column == 0)
        table.setLabel(row, std::move(text));
    else
        table.setCell(row, column, cellOfText(std::move(text)));
}

} // namespace orvix::phase
