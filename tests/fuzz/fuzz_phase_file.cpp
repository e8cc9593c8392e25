// The phase file loader with any file a dialog can hand it.
#include "phase/phase_file.h"
#include "phase/phase_table.h"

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
    for (int row = 0; row < kTableRows; ++row)
        for (int column = 0; column < kTableColumns; ++column)
            expected += table.text(row, column).size() + 4;
    if (saved.size() != expected || saved.compare(saved.size() - 3, 3, "\"\r\n") != 0)
        std::abort();

    // A whole table whose cells hold no quotes loads back whole.
    if (outcome == LoadOutcome::Loaded && std::count(saved.begin(), saved.end(), '"') == 2 * 1604) {
        std::istringstream again(saved);
        PhaseTable copy;
        if (readPhaseFile(again, copy) != LoadOutcome::Loaded)
            std::abort();
    }
    return 0;
}
