// The live monitor's path for whatever the line carries: the stream is cut
// into blocks the way receive events cut it (the first byte picks the cuts),
// each block is read for lamps and bars, and scan points go into the table.
#include "chunk_cuts.h"

#include "phase/phase_table.h"
#include "console/bar_geometry.h"
#include "console/monitor_reading.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace orvix;

namespace {

void checkBar(int level)
{
    const console::BarPixels bar = console::barPixels(level);
    if (bar.left < 0 || bar.left > bar.right || bar.right >= console::kBarInnerWidthPx || bar.top < 0 ||
        bar.top > bar.bottom || bar.bottom >= console::kBarInnerHeightPx)
        std::abort();
}

// The point's row holds the point: its three noises, or three data errors.
void checkPointEntered(const phase::PhaseTable& table, const unit::ScanPoint& point)
{
    if (point.phase >= phase::kPhasesPerHalf)
        return;
    const int row = phase::phaseRow(point.valid && point.syncSection != 0 ? 1 : 0, point.phase);
    if (table.topRow() != row)
        std::abort();
    for (int column = 1; column < phase::kTableColumns; ++column) {
        const phase::PhaseCell& cell = table.cell(row, column);
        const phase::PhaseCell expected = point.valid
            ? phase::PhaseCell::measured(point.noise[static_cast<std::size_t>(column - 1)])
            : phase::PhaseCell::dataError();
        if (cell != expected)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    fuzz::ChunkCuts cuts(data[0]);
    ++data;
    --size;

    phase::PhaseTable table;
    table.initialise();
    std::vector<std::uint8_t> waiting;
    std::size_t at = 0;
    while (at < size) {
        const std::size_t chunk = cuts.next();
        const std::size_t end = at + chunk < size ? at + chunk : size;
        waiting.insert(waiting.end(), data + at, data + end);
        at = end;
        if (waiting.size() < 15)  // the receive threshold
            continue;

        const console::MonitorReading reading = console::readMonitorBlock(waiting);
        if (reading.levels) {
            for (int v : reading.levels->signal)
                checkBar(v);
            for (int v : reading.levels->noise)
                checkBar(v);
        }
        if (const std::optional<unit::ScanPoint>& point = reading.scanPoint) {
            table.applyScanPoint(*point);
            checkPointEntered(table, *point);
        }
        waiting.clear();
    }

    if (table.heading(0) != "Phase" || table.label(200) != "2T SYNC 199" || table.label(400) != "1T SYNC 199")
        std::abort();
    if (table.topRow() < 1 || table.topRow() > 400)
        std::abort();
    return 0;
}
