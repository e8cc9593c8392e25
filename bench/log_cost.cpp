#include "log_cost.h"

#include "child_process.h"
#include "percentile.h"

#include "link/frames.h"
#include "link/traffic_log.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <thread>

namespace orvix::bench {

namespace {

constexpr int kSeconds = 20;
constexpr int kRounds = 3;
// A connect exchange that a status frame beat to it fails; try that run again.
constexpr int kTriesPerRound = 5;
constexpr int kUnitFailed = 1;
constexpr int kLineRate = 768;  // 115200 baud 8N1 / 15-byte frames

const QString kCpuOf = QStringLiteral(ORVIX_BENCH_CPU_OF);
const QString kConsole = QStringLiteral(ORVIX_BENCH_CONSOLE);

// A disk that takes `stall` over every write, and otherwise only counts the text.
class StallingSink final : public link::LogSink {
public:
    StallingSink(std::chrono::milliseconds stall, std::size_t& bytes) : stall_(stall), bytes_(bytes) {}
    std::optional<std::string> write(std::string_view text) override
    {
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
        link::TrafficLog log(std::make_unique<StallingSink>(stall, times.bytesWritten));
        const link::UnitFrame frame = link::encodeStatusFrame({});
        const link::BlockReading reading{{.kind = link::BlockPart::Kind::StatusFrame, .size = frame.size()}};
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        const int frames = seconds * kLineRate;
        times.us.reserve(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            std::this_thread::sleep_until(start + i * std::chrono::microseconds{1'000'000 / kLineRate});
            const auto before = Clock::now();
            log.received(frame, reading);
            times.us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
        }
    }
    return times;
}

} // namespace

double consoleLogCpuCost(ResultsTable& table, const std::string& label)
{
    QTemporaryDir scratch;
    const QStringList simOptions{QStringLiteral("--status-rate"), QString::number(kLineRate)};
    const QString seconds = QString::number(kSeconds);
    const QString logPath = scratch.filePath(QStringLiteral("line.log"));
    std::vector<double> loggedCpu, plainCpu, ratios;
    for (int run = 0; run < kRounds * kTriesPerRound && ratios.size() < kRounds; ++run) {
        Figures plain, logged;
        {
            UnitSim plainUnit(simOptions, scratch.filePath(QStringLiteral("plain-unit.log")));
            UnitSim loggedUnit(simOptions, scratch.filePath(QStringLiteral("logged-unit.log")));
            const QString live = QStringLiteral("live");
            FiguresRun plainRun(kConsole, {live, plainUnit.portPath(), seconds, scratch.filePath("plain-paints.log")});
            FiguresRun loggedRun(kConsole, {live, loggedUnit.portPath(), seconds, scratch.filePath("logged-paints.log"),
                                            logPath});
            plain = plainRun.finish();
            logged = loggedRun.finish();
        }
        // A connect exchange that a status frame beat to it leaves the console idle: not a fair pair.
        if (plain["connected"] != 1 || logged["connected"] != 1)
            continue;
        loggedCpu.push_back(logged["cpu_s"]);
        plainCpu.push_back(plain["cpu_s"]);
        ratios.push_back(logged["cpu_s"] / plain["cpu_s"]);
    }
    if (ratios.empty()) {
        std::fprintf(stderr, "%s: the console never connected\n", label.c_str());
        return 0;
    }
    const std::string rounds = std::to_string(ratios.size());
    table.add(label + ": CPU s, console " + seconds.toStdString() + " s live, --log on/off (median)",
              percentile(loggedCpu, 50), percentile(plainCpu, 50));
    table.add(label + ": CPU ratio, median of " + rounds + " side-by-side runs", percentile(ratios, 50), std::nullopt,
              "<= 1.3");
    table.add(label + ": CPU ratio, highest run", percentile(ratios, 100));
    table.add(label + ": file size, KiB", static_cast<double>(QFileInfo(logPath).size()) / 1024);
    return percentile(ratios, 50);
}

double logCpuCost(ResultsTable& table)
{
    QTemporaryDir scratch;
    const QStringList simOptions{QStringLiteral("--status-rate"), QString::number(kLineRate)};
    const QString seconds = QString::number(kSeconds);
    const QString logPath = scratch.filePath(QStringLiteral("line.log"));
    std::vector<double> loggedCpu, plainCpu, ratios;
    double logBytes = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (int attempt = 0; attempt < kTriesPerRound; ++attempt) {
            Figures plain, logged;
            {
                UnitSim plainUnit(simOptions, scratch.filePath(QStringLiteral("plain-unit.log")));
                UnitSim loggedUnit(simOptions, scratch.filePath(QStringLiteral("logged-unit.log")));
                const QStringList monitor{QStringLiteral(ORVIXCTL), QStringLiteral("monitor"),
                                          QStringLiteral("--duration"), seconds, QStringLiteral("--port")};
                FiguresRun plainRun(kCpuOf, monitor + QStringList{plainUnit.portPath()});
                FiguresRun loggedRun(kCpuOf, monitor + QStringList{loggedUnit.portPath(), QStringLiteral("--log"),
                                                                   logPath});
                plain = plainRun.finish();
                logged = loggedRun.finish();
            }
            if (plain["exit_code"] == kUnitFailed || logged["exit_code"] == kUnitFailed)
                continue;
            loggedCpu.push_back(logged["cpu_s"]);
            plainCpu.push_back(plain["cpu_s"]);
            ratios.push_back(logged["cpu_s"] / plain["cpu_s"]);
            logBytes = static_cast<double>(QFileInfo(logPath).size());
            break;
        }
    }
    if (ratios.empty()) {
        std::fprintf(stderr, "log: orvixctl never connected\n");
        return 0;
    }
    const std::string rounds = std::to_string(ratios.size());
    table.add("log orvixctl: CPU s, monitor " + seconds.toStdString() + " s, --log on/off (median)",
              percentile(loggedCpu, 50), percentile(plainCpu, 50));
    table.add("log orvixctl: CPU ratio, median of " + rounds + " side-by-side runs", percentile(ratios, 50),
              std::nullopt, "<= 1.3");
    table.add("log orvixctl: CPU ratio, highest run", percentile(ratios, 100));
    table.add("log orvixctl: file size, KiB", logBytes / 1024);
    return percentile(ratios, 50);
}

void slowDisk(ResultsTable& table)
{
    constexpr int kFeedSeconds = 5;
    const FeedTimes stalled = feed(std::chrono::milliseconds{2000}, kFeedSeconds);
    const FeedTimes fast = feed(std::chrono::milliseconds{0}, kFeedSeconds);
    table.add("slow disk: a read's time in the log, p50 us", percentile(stalled.us, 50), percentile(fast.us, 50));
    table.add("slow disk: a read's time in the log, p99 us", percentile(stalled.us, 99), percentile(fast.us, 99));
    table.add("slow disk: a read's time in the log, max us", percentile(stalled.us, 100), percentile(fast.us, 100));
    table.add("slow disk: KiB logged in " + std::to_string(kFeedSeconds) + " s", static_cast<double>(stalled.bytesWritten) / 1024,
              static_cast<double>(fast.bytesWritten) / 1024);
}

} // namespace orvix::bench
