/*
 * Measures what traffic logging costs in CPU and in time per read. consoleLogCpuCost runs the
 * console's live stream with a log file and without one, side by side, each against its own unit.
 * logCpuCost does the same for orvixctl monitor, run under the CPU-timing helper. Both keep only
 * rounds that a predicate calls fair, and they keep the log size from the last fair round.
 * slowDisk drives a TrafficLog in this process through a sink that sleeps on every write, beside
 * one that does not, and times each received call.
 */
#include "log_cost.h"

#include "child_process.h"
#include "percentile.h"
#include "side_by_side.h"

#include "unit/frames.h"
#include "trace/traffic_log.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <thread>

namespace orvix::bench {

namespace {

// An exit code of 1 from orvixctl is read as the unit having failed, and it makes the round
// unfair.
constexpr int kUnitFailed = 1;

const QString kCpuOf = QStringLiteral(ORVIX_BENCH_CPU_OF);
const QString kConsole = QStringLiteral(ORVIX_BENCH_CONSOLE);

// A disk that takes `stall` over every write, and otherwise only counts the text.
class StallingSink final : public trace::LogSink {
public:
    // bytes refers to a counter owned by the caller, which must outlive the sink.
    StallingSink(std::chrono::milliseconds stall, std::size_t& bytes) : stall_(stall), bytes_(bytes) {}
    std::optional<std::string> write(std::string_view text, std::size_t& written) override
    {
        // The whole text is always reported as written, however long the stall.
        written = text.size();
        std::this_thread::sleep_for(stall_);
        bytes_ += text.size();
        return std::nullopt;
    }

private:
    std::chrono::milliseconds stall_;
    std::size_t& bytes_;  // read once the log is closed
};

struct FeedTimes {
    std::vector<double> us;  // per read, in the log
    std::size_t bytesWritten = 0;
};

// Status frames at line rate for `seconds`, each handed to a log on `sink`.
FeedTimes feed(std::chrono::milliseconds stall, int seconds)
{
    FeedTimes times;
    {
        // The inner block ends the log before times is returned, so bytesWritten is read only
        // after the log is closed.
        trace::TrafficLog log(std::make_unique<StallingSink>(stall, times.bytesWritten));
        const unit::UnitFrame frame = unit::encodeStatusFrame({});
        // Every call hands the log the same encoded status frame, described as a single
        // status-frame part of its full size.
        const unit::BlockReading reading{{.kind = unit::BlockPart::Kind::StatusFrame, .size = frame.size()}};
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        // The frame count is seconds times kLineRate.
        const int frames = seconds * kLineRate;
        times.us.reserve(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            // Each frame is paced from the fixed start rather than from the previous frame, so
            // time spent in received does not push later frames back.
            std::this_thread::sleep_until(start + i * std::chrono::microseconds{1'000'000 / kLineRate});
            const auto before = Clock::now();
            log.received(frame, reading);
            // Only the received call is timed, not the pacing sleep.
            times.us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
        }
    }
    return times;
}

// `what` ran with the log and without it; `logBytes` is the last log's size.
void addLogRows(ResultsTable& table, const std::string& label, const std::string& what, const SideBySideCpu& cpu,
                qint64 logBytes)
{
    // The number of rounds is the number of fair ratios the side-by-side run kept.
    const std::string rounds = std::to_string(cpu.ratios.size());
    table.add(label + ": CPU s, " + what + ", --log on/off (median)", percentile(cpu.subject, 50),
              percentile(cpu.floor, 50));
    table.add(label + ": CPU ratio, median of " + rounds + " side-by-side runs", percentile(cpu.ratios, 50),
              std::nullopt, "<= 1.3");
    table.add(label + ": CPU ratio, highest run", percentile(cpu.ratios, 100));
    table.add(label + ": file size, KiB", static_cast<double>(logBytes) / 1024);
}

} // namespace

double consoleLogCpuCost(ResultsTable& table, const std::string& label)
{
    QTemporaryDir scratch;
    const QString seconds = QString::number(kSideBySideSeconds);
    const QString logPath = scratch.filePath(QStringLiteral("line.log"));
    const auto live = [&](const QString& paints, const QStringList& log) {
        // Each side writes its paint times to its own file in the scratch directory, so the two
        // runs never share one.
        return Contender{kConsole, [&scratch, &seconds, paints, log](const QString& port) {
                             // The log path, when given, follows the paints file as one more
                             // argument.
                             return QStringList{QStringLiteral("live"), port, seconds, scratch.filePath(paints)} + log;
                         }};
    };
    // A connect exchange that a status frame beat to it leaves the console idle.
    qint64 logBytes = 0;  // of the last fair run
    const SideBySideCpu cpu = sideBySideCpu(
        live(QStringLiteral("logged-paints.log"), {logPath}), live(QStringLiteral("plain-paints.log"), {}),
        [&](Figures& logged, Figures& plain) {
            // A round counts only if both consoles report that they connected.
            const bool fair = logged["connected"] == 1 && plain["connected"] == 1;
            // An unfair round leaves logBytes as it was, so it always holds the size from the last
            // fair round.
            logBytes = fair ? QFileInfo(logPath).size() : logBytes;
            return fair;
        });
    // No fair round at all: 0 is returned and no rows are added.
    if (cpu.ratios.empty()) {
        std::fprintf(stderr, "%s: the console never connected\n", label.c_str());
        return 0;
    }
    addLogRows(table, label, "console " + seconds.toStdString() + " s live", cpu, logBytes);
    return percentile(cpu.ratios, 50);
}

double logCpuCost(ResultsTable& table)
{
    QTemporaryDir scratch;
    const QString seconds = QString::number(kSideBySideSeconds);
    const QString logPath = scratch.filePath(QStringLiteral("line.log"));
    const auto monitor = [&](const QStringList& log) {
        // The helper program runs orvixctl, so the CPU time taken is that of the whole orvixctl
        // process.
        return Contender{kCpuOf, [&seconds, log](const QString& port) {
                             return QStringList{QStringLiteral(ORVIXCTL), QStringLiteral("monitor"),
                                                QStringLiteral("--duration"), seconds, QStringLiteral("--port"), port} +
                                    log;
                         }};
    };
    qint64 logBytes = 0;  // of the last fair run
    const SideBySideCpu cpu =
        sideBySideCpu(monitor({QStringLiteral("--log"), logPath}), monitor({}), [&](Figures& logged, Figures& plain) {
            // Either side exiting with 1 makes the round unfair.
            const bool fair = logged["exit_code"] != kUnitFailed && plain["exit_code"] != kUnitFailed;
            logBytes = fair ? QFileInfo(logPath).size() : logBytes;
            return fair;
        });
    if (cpu.ratios.empty()) {
        std::fprintf(stderr, "log: orvixctl never connected\n");
        return 0;
    }
    addLogRows(table, "log orvixctl", "monitor " + seconds.toStdString() + " s", cpu, logBytes);
    return percentile(cpu.ratios, 50);
}

void slowDisk(ResultsTable& table)
{
    constexpr int kFeedSeconds = 5;
    // A 2 s stall on every write, beside no stall, over the same 5 s of frames.
    const FeedTimes stalled = feed(std::chrono::milliseconds{2000}, kFeedSeconds);
    const FeedTimes fast = feed(std::chrono::milliseconds{0}, kFeedSeconds);
    table.add("slow disk: a read's time in the log, p50 us", percentile(stalled.us, 50), percentile(fast.us, 50));
    table.add("slow disk: a read's time in the log, p99 us", percentile(stalled.us, 99), percentile(fast.us, 99));
    table.add("slow disk: a read's time in the log, max us", percentile(stalled.us, 100), percentile(fast.us, 100));
    table.add("slow disk: KiB logged in " + std::to_string(kFeedSeconds) + " s",
              static_cast<double>(stalled.bytesWritten) / 1024, static_cast<double>(fast.bytesWritten) / 1024);
}

} // namespace orvix::bench
