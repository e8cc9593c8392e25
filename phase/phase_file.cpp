/*
 * Saves the table as one quoted line per cell and loads it back through FieldReader in the same
 * row-then-column order. On loading, the corner field must be a phase heading before any cell
 * changes.
 */
#include "phase_file.h"

#include "phase_field_reader.h"
#include "phase_table_text.h"

#include <algorithm>

namespace orvix::phase {

namespace {

constexpr std::string_view kHeading = kHeadings[0];
constexpr std::string_view kHeadingUtf8 = "\xE7\x9B\xB8\xE4\xBD\x8D";
constexpr std::string_view kHeadingGbk = "\xCF\xE0\xCE\xBB";

char lowerAscii(char c)
{
    // Only ASCII letters are folded, and every other byte compares as it is.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

void writePhaseFile(const PhaseTable& table, std::ostream& out)
{
    // Rows first, then columns, the same order in which readPhaseFile fills the cells.
    for (int row = 0; row < kTableRows; ++row) {
        for (int column = 0; column < kTableColumns; ++column)
            out << '"' << tableText(table, row, column) << "\"\r\n";
    }
}

LoadOutcome readPhaseFile(std::istream& in, PhaseTable& table)
{
    FieldReader reader(in);
    for (int row = 0; row < kTableRows; ++row) {
        for (int column = 0; column < kTableColumns; ++column) {
            std::optional<std::string> field = reader.next();
            if (!field)
                return LoadOutcome::EndedEarly;
            // Only the very first field is checked; every later field is taken as it comes.
            if (row == 0 && column == 0 && !isPhaseHeading(*field)) {
                // The corner reads the heading, not the field, so that a later
                // save still writes a file this console loads.
                table.setHeading(0, std::string(kHeading));
                return LoadOutcome::WrongFile;
            }
            setTableText(table, row, column, std::move(*field));
        }
    }
    return LoadOutcome::Loaded;
}

bool isPhaseHeading(std::string_view field)
{
    // ranges::equal also compares lengths, so "PHASE" matches and "Phases" does not.
    const bool phase = std::ranges::equal(field, kHeading,
                                          [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
    return phase || field == kHeadingUtf8 || field == kHeadingGbk;
}

} // namespace orvix::phase
