#include "live_stream.h"

#include "child_process.h"
#include "line_logs.h"
#include "percentile.h"

#include <cstdio>

namespace orvix::bench {

namespace {

constexpr int kLiveSeconds = 20;
constexpr int kLiveRounds = 5;
const QString kLineLimitRate = QStringLiteral("768");  // 115200 baud 8N1 / 15-byte frames

const QString kConsole = consoleUnderTest();
const QString kReader = QStringLiteral(ORVIX_BENCH_READER);

// Returns the console's CPU time over the floor's, both on the Qt platform
// `platform`; rows start with `label`. The two run side by side, each against
// its own unit, so that both see the same machine: on a shared virtual machine
// the CPU time of the same work drifts by half from one minute to the next.
// Rounds repeat that, and the medians are kept.
double live(ResultsTable& table, const QTemporaryDir& scratch, const QByteArray& platform, const std::string& label,
            const QStringList& levels = {})
{
    qputenv("QT_QPA_PLATFORM", platform);
    const QStringList simOptions = QStringList{QStringLiteral("--status-rate"), kLineLimitRate} + levels;
    const QString seconds = QString::number(kLiveSeconds);
    std::vector<double> consoleCpu, floorCpu, ratios, consoleReads, floorReads, consoleBacklog, floorBacklog;
    Latencies latencies;
    for (int round = 0; round < kLiveRounds; ++round) {
        const QString unitLog = scratch.filePath(QStringLiteral("unit-%1.log").arg(round));
        const QString consoleLog = scratch.filePath(QStringLiteral("console-%1.log").arg(round));
        Figures floor, console;
        {
            UnitSim floorUnit(simOptions, scratch.filePath(QStringLiteral("floor-unit-%1.log").arg(round)));
            UnitSim consoleUnit(simOptions, unitLog);
            FiguresRun floorRun(kReader, {floorUnit.portPath(), seconds});
            FiguresRun consoleRun(kConsole, {QStringLiteral("live"), consoleUnit.portPath(), seconds, consoleLog});
            floor = floorRun.finish();
            console = consoleRun.finish();
        }
        consoleCpu.push_back(console["cpu_s"]);
        floorCpu.push_back(floor["cpu_s"]);
        ratios.push_back(console["cpu_s"] / floor["cpu_s"]);
        consoleReads.push_back(console["reads"]);
        floorReads.push_back(floor["reads"]);
        consoleBacklog.push_back(console["largest_read"]);
        floorBacklog.push_back(floor["largest_read"]);

        const Latencies run =
            statusLatencies(readUnitLog(unitLog.toStdString()), readConsoleLog(consoleLog.toStdString()));
        latencies.ms.insert(latencies.ms.end(), run.ms.begin(), run.ms.end());
        latencies.framesWritten += run.framesWritten;
        latencies.framesRead += run.framesRead;
        if (!run.aligned || run.strayBytes > 0)
            std::fprintf(stderr, "live: the console's bytes did not match the unit's (%zu stray)\n", run.strayBytes);
    }

    const std::string rounds = std::to_string(kLiveRounds);
    table.add(label + ": CPU s in " + seconds.toStdString() + " s at 768 frames/s (median of " + rounds + ")",
              percentile(consoleCpu, 50), percentile(floorCpu, 50));
    table.add(label + ": CPU ratio, median of " + rounds + " side-by-side runs", percentile(ratios, 50), std::nullopt,
              "<= 1.25");
    table.add(label + ": CPU ratio, lowest run", percentile(ratios, 0));
    table.add(label + ": CPU ratio, highest run", percentile(ratios, 100));
    table.add(label + ": reads (median)", percentile(consoleReads, 50), percentile(floorReads, 50));
    table.add(label + ": peak input backlog, bytes (highest)", percentile(consoleBacklog, 100),
              percentile(floorBacklog, 100));
    table.add(label + ": frames written while recording", static_cast<double>(latencies.framesWritten));
    table.add(label + ": frames shown (first of a block)", static_cast<double>(latencies.framesRead));
    table.add(label + ": frames that moved a bar", static_cast<double>(latencies.ms.size()));
    table.add(label + ": latency p50, ms (write -> bars painted)", percentile(latencies.ms, 50));
    table.add(label + ": latency p99, ms", percentile(latencies.ms, 99), std::nullopt, "<= 20");
    table.add(label + ": latency max, ms", percentile(latencies.ms, 100));
    return percentile(ratios, 50);
}

} // namespace

void LiveRatios::print() const
{
    std::printf("\nmonitor-cpu-ratio: %.2f\n", offscreen);
    if (x11)
        std::printf("monitor-cpu-ratio-x11: %.2f\n", *x11);
}

LiveRatios liveStream(ResultsTable& table, const QTemporaryDir& scratch)
{
    LiveRatios ratios{live(table, scratch, "offscreen", "live"), std::nullopt};
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        ratios.x11 = live(table, scratch, "xcb", "live X11");
    else
        std::fprintf(stderr, "no X server in DISPLAY: the live stream ran offscreen only\n");
    return ratios;
}

std::optional<double> liveWorstCase(ResultsTable& table, const QTemporaryDir& scratch)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "no X server in DISPLAY: the live path's worst case was not measured\n");
        return std::nullopt;
    }
    return live(table, scratch, "xcb", "live X11 worst", {QStringLiteral("--levels"), QStringLiteral("random")});
}

} // namespace orvix::bench
