// The phase file loader with any file a dialog can hand it.
#include "phase/phase_field_reader.h"
#include "phase/phase_file.h"
#include "phase/phase_table.h"
#include "phase/phase_table_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

using namespace orvix::phase;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    PhaseTable table;
    table.initialise();
    const LoadOutcome outcome = readPhaseFile(in, table);

    // Whatever was loaded saves as one record per cell: quote, text, quote, CR LF.
    std::ostringstream out;
    writePhaseFile(table, out);
    const std::string saved = out.str();
    std::size_t expected = 0;
    std::size_t longest = 0;
    for (int row = 0; row < kTableRows; ++row) {
        for (int column = 0; column < kTableColumns; ++column) {
            const std::size_t length = tableText(table, row, column).size();
            expected += length + 4;
            longest = std::max(longest, length);
        }
    }
    if (saved.size() != expected || saved.compare(saved.size() - 3, 3, "\"\r\n") != 0)
        std::abort();

    // A whole table whose cells hold no quotes, and fit a field with their
    // opening quote, loads back into the same cells and saves as the same bytes.
    if (outcome == LoadOutcome::Loaded && std::count(saved.begin(), saved.end(), '"') == 2 * 1604 &&
        longest < FieldReader::kMaxFieldLength) {
        std::istringstream again(saved);
        PhaseTable copy;
        if (readPhaseFile(again, copy) != LoadOutcome::Loaded)
            std::abort();
        for (int row = kFirstValueRow; row < kTableRows; ++row) {
            for (int column = 1; column < kTableColumns; ++column) {
                if (copy.cell(row, column) != table.cell(row, column))
                    std::abort();
            }
        }
        std::ostringstream resaved;
        writePhaseFile(copy, resaved);
        if (resaved.str() != saved)
            std::abort();
    }
    return 0;
}
