#include "live_stream.h"

#include "child_process.h"
#include "cli_monitor.h"
#include "line_logs.h"
#include "percentile.h"
#include "side_by_side.h"

#include <cstdio>

namespace orvix::bench {

namespace {

constexpr int kLiveSeconds = 20;
constexpr int kLiveRounds = 5;
// Every level and status byte changes on every frame.
const QStringList kRandomLevels{QStringLiteral("--levels"), QStringLiteral("random")};

const QString kConsole = consoleUnderTest();
const QString kReader = QStringLiteral(ORVIX_BENCH_READER);

// One way of running the live stream, against orvix-unit-sim with `levels`.
struct Stream {
    QByteArray platform;
    std::string label;  // starts the rows
    QStringList levels{};
    int rate = kLineRate;  // status frames a second
    int seconds = kLiveSeconds;
    int rounds = kLiveRounds;
    std::string ratioGoal{};
    std::string corePercentGoal{};
};

struct StreamFigures {
    double ratio;             // the console's CPU time over the floor's, median
    double consoleCorePercent;  // the console's CPU time, % of the time it ran, median
};

// The console's CPU time beside the floor's, both on the Qt platform
// `stream.platform`. The two run side by side, each against its own unit, so
// that both see the same machine: on a shared virtual machine the CPU time of
// the same work drifts by half from one minute to the next. Rounds repeat
// that, and the medians are kept.
StreamFigures live(ResultsTable& table, const QTemporaryDir& scratch, const Stream& stream)
{
    qputenv("QT_QPA_PLATFORM", stream.platform);
    const QStringList simOptions = QStringList{QStringLiteral("--status-rate"), QString::number(stream.rate)} + stream.levels;
    const QString seconds = QString::number(stream.seconds);
    std::vector<double> consoleCpu, floorCpu, ratios, consoleReads, floorReads, consoleBacklog, floorBacklog;
    Latencies latencies;
    for (int round = 0; round < stream.rounds; ++round) {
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

    const std::string& label = stream.label;
    const std::string rounds = std::to_string(stream.rounds);
    table.add(label + ": CPU s in " + seconds.toStdString() + " s at " + std::to_string(stream.rate) +
                  " frames/s (median of " + rounds + ")",
              percentile(consoleCpu, 50), percentile(floorCpu, 50));
    const auto corePercent = [&](const std::vector<double>& cpu) { return percentile(cpu, 50) / stream.seconds * 100; };
    table.add(label + ": CPU, % of a core (median)", corePercent(consoleCpu), corePercent(floorCpu),
              stream.corePercentGoal);
    table.add(label + ": CPU ratio, median of " + rounds + " side-by-side runs", percentile(ratios, 50), std::nullopt,
              stream.ratioGoal);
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
    return {percentile(ratios, 50), corePercent(consoleCpu)};
}

} // namespace

void LiveFigures::print() const
{
    std::printf("\nmonitor-cpu-ratio: %.2f\n", offscreen);
    if (x11)
        std::printf("monitor-cpu-ratio-x11: %.2f\n", *x11);
    if (x11Worst)
        std::printf("monitor-cpu-ratio-x11-worst: %.2f\n", *x11Worst);
    if (x11TenPerSecondPercent)
        std::printf("monitor-cpu-percent-x11-10fps: %.2f\n", *x11TenPerSecondPercent);
    std::printf("cli-monitor-cpu-ratio: %.2f\n", cliMonitor);
}

LiveFigures liveStream(ResultsTable& table, const QTemporaryDir& scratch)
{
    LiveFigures figures;
    figures.offscreen = live(table, scratch, {.platform = "offscreen", .label = "live", .ratioGoal = "<= 1.25"}).ratio;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        figures.x11 = live(table, scratch, {.platform = "xcb", .label = "live X11", .ratioGoal = "<= 1.4"}).ratio;
        figures.x11Worst = liveWorstCase(table, scratch);
        // The unit's own rate, where the console is set against PuTTY showing
        // the same stream: 1.05 % of a core on the machine the figure came from.
        figures.x11TenPerSecondPercent =
            live(table, scratch,
                 {.platform = "xcb", .label = "live X11 10/s random", .levels = kRandomLevels, .rate = 10,
                  .seconds = 60, .rounds = 3, .corePercentGoal = "< 1.05 (PuTTY)"})
                .consoleCorePercent;
    } else {
        std::fprintf(stderr, "no X server in DISPLAY: the live stream ran offscreen only\n");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    figures.cliMonitor = cliMonitor(table, QStringLiteral("/dev/null"), "cli monitor");
    return figures;
}

std::optional<double> liveWorstCase(ResultsTable& table, const QTemporaryDir& scratch)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "no X server in DISPLAY: the live path's worst case was not measured\n");
        return std::nullopt;
    }
    return live(table, scratch,
                {.platform = "xcb", .label = "live X11 worst", .levels = kRandomLevels, .ratioGoal = "<= 2.0"})
        .ratio;
}

} // namespace orvix::bench
