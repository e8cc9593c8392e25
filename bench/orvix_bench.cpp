// orvix-bench: the console's live path, start-up, phase files, the traffic
// log, the trend and the network ports, each figure beside its floor measured
// in the same run. It prints figures; it judges nothing. Run it through
// `./dev bench`; `orvix-bench log` measures the traffic log alone,
// `orvix-bench trend` the trend alone, `orvix-bench network` the network ports,
// `orvix-bench speed` the exchanges' speed and the live path's worst case,
// `orvix-bench live` the live stream (the console at line rate offscreen and on
// the X server, its worst case, the unit's own ten frames a second, and
// orvixctl monitor) and `orvix-bench startup` start-up.
// ORVIX_BENCH_ORVIXCTL and ORVIX_BENCH_CONSOLE name other builds' programs to
// time in the same harness.

#include "child_process.h"
#include "cli_monitor.h"
#include "exchange_speed.h"
#include "flood_line.h"
#include "line_logs.h"
#include "live_stream.h"
#include "log_cost.h"
#include "network_line.h"
#include "percentile.h"
#include "phase_file_timing.h"
#include "results_table.h"
#include "trend_cost.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>
#include <string_view>
#include <thread>

using namespace orvix::bench;

namespace {

constexpr int kFloodSeconds = 10;
constexpr int kStartupRuns = 9;
constexpr double kReadInterval = 100.0;  // ms between the frames of an unanswered read attempt

const QString kConsole = consoleUnderTest();
const QString kReader = QStringLiteral(ORVIX_BENCH_READER);
const QString kWindow = QStringLiteral(ORVIX_BENCH_WINDOW);

QString firstLineOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromLocal8Bit(file.readLine()).trimmed();
}

QString cpuModel()
{
    QFile file(QStringLiteral("/proc/cpuinfo"));
    file.open(QIODevice::ReadOnly);
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("model name"))
            return QString::fromLocal8Bit(line.mid(line.indexOf(':') + 1)).trimmed();
    }
    return QStringLiteral("unknown");
}

// The traffic log's and the trend's costs are measured where users see the
// live stream: on the X server when there is one. Sets the platform; the
// rows' label, starting with `what`.
std::string onUsersPlatform(const std::string& what)
{
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    qputenv("QT_QPA_PLATFORM", x11 ? "xcb" : "offscreen");
    return what + (x11 ? " X11" : " offscreen");
}

void flood(ResultsTable& table)
{
    const QString seconds = QString::number(kFloodSeconds);
    Figures floor;
    double floorMiB = 0;
    {
        FloodLine line;
        floor = runForFigures(kReader, {QString::fromStdString(line.path()), seconds, QStringLiteral("--lateness")});
        floorMiB = static_cast<double>(line.bytesWritten()) / (1 << 20);
    }
    Figures console;
    double consoleMiB = 0;
    {
        FloodLine line;
        console = runForFigures(kConsole, {QStringLiteral("flood"), QString::fromStdString(line.path()), seconds});
        consoleMiB = static_cast<double>(line.bytesWritten()) / (1 << 20);
    }
    table.add("flood: MiB taken from the line in " + seconds.toStdString() + " s", consoleMiB, floorMiB);
    table.add("flood: CPU s", console["cpu_s"], floor["cpu_s"]);
    table.add("flood: event-loop lateness p50, ms", console["lateness_p50_ms"], floor["lateness_p50_ms"]);
    table.add("flood: event-loop lateness p99, ms", console["lateness_p99_ms"], floor["lateness_p99_ms"], "< 50");
    table.add("flood: RSS before, KiB", console["rss_before_kib"], floor["rss_before_kib"]);
    table.add("flood: RSS after, KiB", console["rss_after_kib"], floor["rss_after_kib"]);
    table.add("flood: RSS growth, KiB", console["rss_after_kib"] - console["rss_before_kib"],
              floor["rss_after_kib"] - floor["rss_before_kib"], "< 5120");
}

// Returns the console's time to its first paint over the bare window's.
double startup(ResultsTable& table)
{
    std::vector<double> consoleMs, listedMs, bareMs, labelMs, consoleRss, bareRss;
    const auto firstPaintMs = [](const Figures& figures, std::int64_t started) {
        return (figures.at("first_paint_ns") - static_cast<double>(started)) / 1e6;
    };
    for (int run = 0; run < kStartupRuns; ++run) {
        std::int64_t started = 0;
        Figures console = runForFigures(kConsole, {QStringLiteral("startup")}, &started);
        consoleMs.push_back(firstPaintMs(console, started));
        listedMs.push_back((console.at("ports_listed_ns") - static_cast<double>(started)) / 1e6);
        consoleRss.push_back(console["idle_rss_kib"]);
        const QStringList size{QString::number(console["window_width"]), QString::number(console["window_height"])};
        Figures bare = runForFigures(kWindow, size, &started);
        bareMs.push_back(firstPaintMs(bare, started));
        bareRss.push_back(bare["idle_rss_kib"]);
        Figures labelled = runForFigures(kWindow, size + QStringList{QStringLiteral("--label")}, &started);
        labelMs.push_back(firstPaintMs(labelled, started));
    }
    const double console = percentile(consoleMs, 50);
    const double bare = percentile(bareMs, 50);
    const std::string runs = std::to_string(kStartupRuns);
    table.add("start-up: exec -> first paint, ms (median of " + runs + ")", console, bare, "ratio <= 1.5");
    table.add("start-up: the same, floor with one line of text", console, percentile(labelMs, 50));
    table.add("start-up: exec -> port list filled, ms", percentile(listedMs, 50), bare);
    table.add("start-up: RSS once idle, KiB", percentile(consoleRss, 50), percentile(bareRss, 50));
    return console / bare;
}

void readAttemptSpacing(ResultsTable& table, const QTemporaryDir& scratch)
{
    const QString unitLog = scratch.filePath(QStringLiteral("silent-unit.log"));
    {
        UnitSim unit({QStringLiteral("--silent")}, unitLog);
        runForFigures(kConsole, {QStringLiteral("silent"), unit.portPath()});
    }
    const std::vector<std::int64_t> arrivals = consoleFrameArrivals(readUnitLog(unitLog.toStdString()));
    std::vector<double> deviations;
    for (std::size_t i = 1; i < arrivals.size(); ++i)
        deviations.push_back(static_cast<double>(arrivals[i] - arrivals[i - 1]) / 1e6 - kReadInterval);
    std::vector<double> magnitudes(deviations.size());
    std::transform(deviations.begin(), deviations.end(), magnitudes.begin(), [](double d) { return std::fabs(d); });
    const double mean =
        deviations.empty() ? 0.0 : std::accumulate(deviations.begin(), deviations.end(), 0.0) / deviations.size();
    table.add("read attempt: frames the unit received", static_cast<double>(arrivals.size()), 21.0);
    table.add("read attempt: mean deviation from 100 ms, ms", mean, std::nullopt, "within 5");
    table.add("read attempt: worst deviation from 100 ms, ms", percentile(magnitudes, 100), std::nullopt, "within 5");
}

void phaseFile(ResultsTable& table)
{
    const PhaseFileTimes times = timePhaseFile();
    table.add("phase file: save full table, ms (median)", times.saveMs, times.saveFloorMs);
    table.add("phase file: load full table, ms (median)", times.loadMs, times.loadFloorMs);
    table.add("phase file: bytes", static_cast<double>(times.fileBytes));
    if (!times.loadedWhole)
        std::fprintf(stderr, "phase file: the saved table did not load whole\n");
}

// The figures of exchanges at the speed of the line and of the live path's
// worst case, alone: `orvix-bench speed`.
void printSpeedFigures(ResultsTable& table, const ExchangeSpeed& speed, std::optional<double> worstX11,
                       double cliMonitorCpuRatio, double cliMonitorCpuRatioFile)
{
    std::printf("load at end: %s\n\n", qPrintable(firstLineOf(QStringLiteral("/proc/loadavg"))));
    table.print();
    std::printf("\nread-wall-ms: %.1f\nread-ratio: %.2f\nwrite-wall-ms: %.1f\nwrite-ratio: %.2f\n", speed.readWallMs,
                speed.readRatio, speed.writeWallMs, speed.writeRatio);
    if (worstX11)
        std::printf("monitor-cpu-ratio-x11-worst: %.2f\n", *worstX11);
    std::printf("cli-monitor-cpu-ratio: %.2f\ncli-monitor-cpu-ratio-file: %.2f\n", cliMonitorCpuRatio,
                cliMonitorCpuRatioFile);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir scratch;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(scratch.path()));  // private to us, as Qt wants it

    std::printf("machine: %u cores, %s, Qt %s\n", std::thread::hardware_concurrency(), qPrintable(cpuModel()),
                qVersion());
    std::printf("load at start: %s\n", qPrintable(firstLineOf(QStringLiteral("/proc/loadavg"))));
    std::fflush(stdout);

    ResultsTable table;
    // `orvix-bench trend`: the trend's figures alone.
    if (argc > 1 && std::string_view(argv[1]) == "trend") {
        const double trendCpuRatio = trendCpuCost(table, onUsersPlatform("trend"));
        const double bytesPerFrame = trendMemory(table);
        std::printf("load at end: %s\n\n", qPrintable(firstLineOf(QStringLiteral("/proc/loadavg"))));
        table.print();
        std::printf("\ntrend-cpu-ratio: %.2f\ntrend-bytes-per-frame: %.1f\n", trendCpuRatio, bytesPerFrame);
        return 0;
    }
    // `orvix-bench speed`: exchanges at the speed of the line, the worst case of the live path.
    if (argc > 1 && std::string_view(argv[1]) == "speed") {
        const ExchangeSpeed speed = exchangeSpeed(table);
        const std::optional<double> worst = liveWorstCase(table, scratch);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const double cliRatio = cliMonitor(table, QStringLiteral("/dev/null"), "cli monitor");
        const double cliRatioFile = cliMonitor(table, scratch.filePath(QStringLiteral("monitor.txt")), "cli monitor to a file");
        printSpeedFigures(table, speed, worst, cliRatio, cliRatioFile);
        return 0;
    }
    // `orvix-bench log`: the traffic log's figures alone.
    if (argc > 1 && std::string_view(argv[1]) == "log") {
        const double logCpuRatio = consoleLogCpuCost(table, onUsersPlatform("log"));
        const double cliLogCpuRatio = logCpuCost(table);
        slowDisk(table);
        std::printf("load at end: %s\n\n", qPrintable(firstLineOf(QStringLiteral("/proc/loadavg"))));
        table.print();
        std::printf("\nlog-cpu-ratio: %.2f\nlog-cpu-ratio-cli: %.2f\n", logCpuRatio, cliLogCpuRatio);
        return 0;
    }
    // `orvix-bench live`: the live stream's figures alone;
    // `orvix-bench startup`: start-up alone. The console's own figures, by which
    // one build of it is set against another's.
    if (argc > 1 && std::string_view(argv[1]) == "live") {
        const LiveFigures figures = liveStream(table, scratch);
        std::printf("load at end: %s\n\n", qPrintable(firstLineOf(QStringLiteral("/proc/loadavg"))));
        table.print();
        figures.print();
        return 0;
    }
    if (argc > 1 && std::string_view(argv[1]) == "startup") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const double startupRatio = startup(table);
        std::printf("load at end: %s\n\n", qPrintable(firstLineOf(QStringLiteral("/proc/loadavg"))));
        table.print();
        std::printf("\nstartup-ratio: %.2f\n", startupRatio);
        return 0;
    }
    // `orvix-bench network`: the network ports' figures alone.
    if (argc > 1 && std::string_view(argv[1]) == "network") {
        const double readRatio = rfc2217Read(table);
        const double fleetRatio = fleetWrite(table, scratch);
        std::printf("load at end: %s\n\n", qPrintable(firstLineOf(QStringLiteral("/proc/loadavg"))));
        table.print();
        std::printf("\nrfc2217-read-ratio: %.2f\nfleet-write-ratio: %.2f\n", readRatio, fleetRatio);
        return 0;
    }
    const LiveFigures liveFigures = liveStream(table, scratch);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    flood(table);
    const double startupRatio = startup(table);
    readAttemptSpacing(table, scratch);
    phaseFile(table);
    const ExchangeSpeed speed = exchangeSpeed(table);
    const double cliMonitorCpuRatioFile =
        cliMonitor(table, scratch.filePath(QStringLiteral("monitor.txt")), "cli monitor to a file");
    const double logCpuRatio = consoleLogCpuCost(table, onUsersPlatform("log"));
    const double trendCpuRatio = trendCpuCost(table, onUsersPlatform("trend"));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const double cliLogCpuRatio = logCpuCost(table);
    slowDisk(table);
    const double trendBytesPerFrame = trendMemory(table);
    const double readRatio = rfc2217Read(table);
    const double fleetRatio = fleetWrite(table, scratch);

    std::printf("load at end: %s\n\n", qPrintable(firstLineOf(QStringLiteral("/proc/loadavg"))));
    table.print();
    liveFigures.print();
    std::printf("startup-ratio: %.2f\n", startupRatio);
    std::printf("read-wall-ms: %.1f\nread-ratio: %.2f\nwrite-wall-ms: %.1f\nwrite-ratio: %.2f\n", speed.readWallMs,
                speed.readRatio, speed.writeWallMs, speed.writeRatio);
    std::printf("cli-monitor-cpu-ratio-file: %.2f\n", cliMonitorCpuRatioFile);
    std::printf("log-cpu-ratio: %.2f\n", logCpuRatio);
    std::printf("log-cpu-ratio-cli: %.2f\n", cliLogCpuRatio);
    std::printf("trend-cpu-ratio: %.2f\n", trendCpuRatio);
    std::printf("trend-bytes-per-frame: %.1f\n", trendBytesPerFrame);
    std::printf("rfc2217-read-ratio: %.2f\n", readRatio);
    std::printf("fleet-write-ratio: %.2f\n", fleetRatio);
    return 0;
}
