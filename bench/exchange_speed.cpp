/*
 * Times `orvixctl read` and `orvixctl write` from launch to exit against one simulated unit, each
 * run through the cpu-of wrapper. The medians are judged against `orvixctl --version`, whose
 * launch involves no line traffic, plus the time the line needs for the exchanged bytes. The
 * results go into the table, and the two ratios are returned.
 */
#include "exchange_speed.h"

#include "child_process.h"
#include "percentile.h"

#include "unit/frames.h"

#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace orvix::bench {

namespace {

constexpr int kRuns = 20;
// One start bit, eight data bits and one stop bit for each byte.
constexpr double kBitsPerByte = 10.0;  // 8N1
constexpr double kBaud = 115200.0;

// A console frame out and a reply back for each exchange, at 115200 baud.
double lineMs(int exchanges)
{
    // At ten bits per byte and 115200 baud, each byte takes about 0.0868 ms, so the result is the
    // byte count times that figure.
    const double bytes = static_cast<double>(exchanges * (unit::kConsoleFrameSize + unit::kReplySize));
    return bytes * kBitsPerByte / kBaud * 1000.0;
}

} // namespace

ExchangeSpeed exchangeSpeed(ResultsTable& table)
{
    const QString cpuOf = QStringLiteral(ORVIX_BENCH_CPU_OF);
    const QString orvixctl = programUnderTest("ORVIX_BENCH_ORVIXCTL", QStringLiteral(ORVIXCTL));
    // scratch is declared before unit, so unit is destroyed first, stopping the simulator so it
    // writes its log while the directory still exists.
    QTemporaryDir scratch;
    UnitSim unit({}, scratch.filePath(QStringLiteral("unit.log")));
    // If the unit did not start, the path is empty, so every read and write fails and is counted
    // in failed.
    const QStringList port{QStringLiteral("--port"), unit.portPath()};

    std::vector<double> versionMs, readMs, writeMs;
    int failed = 0;
    const auto timed = [&](const QStringList& args, std::vector<double>& into) {
        Figures figures = runForFigures(cpuOf, QStringList{orvixctl} + args);
        // operator[] gives 0 for a figure the wrapper did not print.
        if (figures["exit_code"] != 0)
            ++failed;
        into.push_back(figures["wall_ms"]);
    };
    // Interleaved, so that all three see the same load.
    for (int run = 0; run < kRuns; ++run) {
        timed({QStringLiteral("--version")}, versionMs);
        timed(QStringList{QStringLiteral("read")} + port, readMs);
        // A new phase each time, so that every write changes the unit.
        const QString phase = QStringLiteral("phase=%1").arg(run % 2 == 0 ? 10 : 20);
        timed(QStringList{QStringLiteral("write"), QStringLiteral("--set"), phase} + port, writeMs);
    }
    if (failed > 0)
        std::fprintf(stderr, "exchange speed: %d orvixctl runs failed\n", failed);

    // Connect, the command's exchanges, disconnect.
    constexpr int kReadExchanges = 3;
    constexpr int kWriteExchanges = 4;  // and the read-back
    // The median --version time is the cost of starting and ending orvixctl with no exchange.
    const double launch = percentile(versionMs, 50);
    ExchangeSpeed speed;
    speed.readWallMs = percentile(readMs, 50);
    // For example, a launch of 40 ms, a line time of 3 ms and a read of 60 ms give 60 / 43, about
    // 1.40.
    speed.readRatio = speed.readWallMs / (launch + lineMs(kReadExchanges));
    speed.writeWallMs = percentile(writeMs, 50);
    speed.writeRatio = speed.writeWallMs / (launch + lineMs(kWriteExchanges));

    const std::string runs = std::to_string(kRuns);
    table.add("orvixctl read: launch -> exit, ms (median of " + runs + ")", speed.readWallMs,
              launch + lineMs(kReadExchanges), "ratio <= 1.5");
    // The 100th percentile is the slowest of the runs.
    table.add("orvixctl read: slowest run, ms", percentile(readMs, 100));
    table.add("orvixctl write --set with read-back: launch -> exit, ms (median of " + runs + ")", speed.writeWallMs,
              launch + lineMs(kWriteExchanges));
    table.add("orvixctl write: slowest run, ms", percentile(writeMs, 100));
    table.add("orvixctl --version: launch -> exit, ms (median)", launch);
    table.add("line time of read's 3 frames and replies at 115200 baud, ms", lineMs(kReadExchanges));
    table.add("orvixctl runs that failed", static_cast<double>(failed));
    return speed;
}

} // namespace orvix::bench
