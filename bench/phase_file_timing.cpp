/*
 * Times saving and loading a phase table with every value cell filled, each as the median of 41
 * runs, beside a floor that writes or reads the same bytes with a single plain file call. The save
 * runs first, and their file supplies both the byte count and the bytes the floor writes. The
 * save-floor runs create the floor file that the load-floor runs then read, so those two must stay
 * in that order. All files live in a temporary directory that is removed when timePhaseFile
 * returns.
 */
#include "phase_file_timing.h"

#include "percentile.h"
#include "process_stats.h"

#include "phase/phase_file_store.h"
#include "phase/phase_table.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace orvix::bench {

namespace {

// The count is odd, so the median is a single run's time: nearest rank gives ceil(0.5 × 41) = 21,
// the 21st of the sorted times.
constexpr int kRuns = 41;

// Each run is timed on the monotonic clock in ms, and the median keeps a few slow runs from moving
// the figure.
double medianMs(const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const std::int64_t start = monotonicNs();
        run();
        times.push_back(static_cast<double>(monotonicNs() - start) / 1e6);
    }
    return percentile(times, 50);
}

phase::PhaseTable fullTable()
{
    phase::PhaseTable table;
    table.initialise();
    for (int row = phase::kFirstValueRow; row < phase::kTableRows; ++row) {
        for (int column = 1; column < phase::kTableColumns; ++column) {
            // Cells vary with row and column; e.g. row 2, column 3 gives (74 + 33) % 256 = 107.
            const auto noise = static_cast<std::uint8_t>((row * 37 + column * 11) % 256);
            table.setCell(row, column, phase::PhaseCell::measured(noise));
        }
    }
    return table;
}

} // namespace

PhaseFileTimes timePhaseFile()
{
    PhaseFileTimes times;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("phase.txt"));
    const QString floorPath = dir.filePath(QStringLiteral("floor.txt"));
    const phase::PhaseTable table = fullTable();

    // Every save run rewrites the same path, and the bytes read back below come from the last one.
    times.saveMs = medianMs([&] { phase::savePhaseFile(table, path); });
    QFile saved(path);
    saved.open(QIODevice::ReadOnly);
    const QByteArray bytes = saved.readAll();
    times.fileBytes = bytes.size();

    phase::PhaseTable loaded;
    times.loadMs = medianMs([&] {
        // loadedWhole reflects only the last load run, each run loading into the same table.
        times.loadedWhole = phase::loadPhaseFile(loaded, path) == phase::LoadOutcome::Loaded;
    });
    // The floor writes the saved bytes in one call.
    times.saveFloorMs = medianMs([&] {
        QFile out(floorPath);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
    });
    times.loadFloorMs = medianMs([&] {
        QFile in(floorPath);
        in.open(QIODevice::ReadOnly);
        in.readAll();
    });
    return times;
}

} // namespace orvix::bench
