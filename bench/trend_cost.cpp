/*
 * Measures the trend's cost in two ways. trendCpuCost runs the console live against a unit at line
 * rate with the trend on, side by side with the same run without it, and reports the CPU ratios
 * and how often the plot was drawn. trendMemory fills a recording with eight hours of frames
 * inside this process and reads the heap's growth from glibc's allocator counters.
 */
#include "trend_cost.h"

#include "child_process.h"
#include "percentile.h"
#include "side_by_side.h"

#include "trend/recording.h"

#include <QTemporaryDir>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace orvix::bench {

namespace {

const QString kConsole = QStringLiteral(ORVIX_BENCH_CONSOLE);

std::size_t heapInUse()
{
    // uordblks is glibc's count of bytes in allocated blocks.
    return mallinfo2().uordblks;
}

} // namespace

double trendCpuCost(ResultsTable& table, const std::string& label)
{
    QTemporaryDir scratch;
    const QString seconds = QString::number(kSideBySideSeconds);
    const auto live = [&](const QString& paints, const QStringList& extra) {
        // paints and extra are copied, while scratch and seconds are referenced; both outlive the
        // sideBySideCpu call.
        return Contender{kConsole, [&scratch, &seconds, paints, extra](const QString& port) {
                             return QStringList{QStringLiteral("live"), port, seconds, scratch.filePath(paints)} + extra;
                         }};
    };
    double trendPaints = 0;  // of the last fair run
    const SideBySideCpu cpu = sideBySideCpu(
        live(QStringLiteral("trend-paints.log"), {QStringLiteral("--trend")}), live(QStringLiteral("plain-paints.log"), {}),
        [&](Figures& trend, Figures& plain) {
            // A run counts only when both consoles connected, and the paint count comes from the
            // last run accepted.
            const bool fair = trend["connected"] == 1 && plain["connected"] == 1;
            trendPaints = fair ? trend["trend_paints"] : trendPaints;
            return fair;
        });
    // Every attempt of every round was unfair; no rows are added and 0 is returned.
    if (cpu.ratios.empty()) {
        std::fprintf(stderr, "%s: the console never connected\n", label.c_str());
        return 0;
    }
    const std::string rounds = std::to_string(cpu.ratios.size());
    table.add(label + ": CPU s, console " + seconds.toStdString() + " s live, window open/closed (median)",
              percentile(cpu.subject, 50), percentile(cpu.floor, 50));
    table.add(label + ": CPU ratio, median of " + rounds + " side-by-side runs", percentile(cpu.ratios, 50),
              std::nullopt, "<= 1.3");
    table.add(label + ": CPU ratio, highest run", percentile(cpu.ratios, 100));
    // E.g. 200 paints over 20 s give 10 a second.
    table.add(label + ": plot drawn, times a second", trendPaints / kSideBySideSeconds, std::nullopt, "<= 10");
    return percentile(cpu.ratios, 50);
}

double trendMemory(ResultsTable& table)
{
    // 8 h × 3600 s × 10 frames a second = 288000 frames, each stamped 100 ms after the last.
    constexpr long long kFrames = 8LL * 3600 * 10;
    const std::size_t before = heapInUse();
    auto recording = std::make_unique<trend::Recording>();
    const auto start = trend::Recording::Clock::now();
    unit::StatusReading reading{};
    for (long long i = 0; i < kFrames; ++i) {
        // Each frame's noise differs from the last, wrapping at 256.
        reading[0].noise = static_cast<std::uint8_t>(i);
        recording->add(start + std::chrono::milliseconds(i * 100), reading);
    }
    // The growth is measured from before the recording was made, so the object itself counts too.
    // The per-frame figure divides by the samples it holds, not by kFrames.
    const auto bytes = static_cast<double>(heapInUse() - before);
    const double perFrame = bytes / static_cast<double>(recording->samples().size());
    table.add("trend: recording of 8 h at 10 frames/s, MiB on the heap", bytes / (1 << 20), std::nullopt, "<= 10");
    table.add("trend: recording, bytes per frame", perFrame);
    return perFrame;
}

} // namespace orvix::bench
