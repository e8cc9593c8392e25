#include "cli_monitor.h"

#include "child_process.h"
#include "percentile.h"

#include <QTemporaryDir>

#include <cstdio>

namespace orvix::bench {

namespace {

constexpr int kSeconds = 20;
constexpr int kRounds = 3;
// The connect exchange fails when a status frame lands before its reply, as
// the console's does; at line rate that happens now and then.
constexpr int kTriesPerRound = 5;
constexpr int kUnitFailed = 1;

const QString kCpuOf = QStringLiteral(ORVIX_BENCH_CPU_OF);

} // namespace

double cliMonitor(ResultsTable& table)
{
    QTemporaryDir scratch;
    const QStringList simOptions{QStringLiteral("--status-rate"), QStringLiteral("768")};
    const QString seconds = QString::number(kSeconds);
    std::vector<double> cliCpu, floorCpu, ratios;
    int failedConnects = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (int attempt = 0; attempt < kTriesPerRound; ++attempt) {
            Figures floor, cli;
            {
                UnitSim floorUnit(simOptions, scratch.filePath(QStringLiteral("cli-floor-unit.log")));
                UnitSim cliUnit(simOptions, scratch.filePath(QStringLiteral("cli-unit.log")));
                FiguresRun floorRun(kCpuOf, {QStringLiteral(ORVIX_BENCH_READER), floorUnit.portPath(), seconds});
                FiguresRun cliRun(kCpuOf, {QStringLiteral(ORVIXCTL), QStringLiteral("monitor"), QStringLiteral("--port"),
                                           cliUnit.portPath(), QStringLiteral("--duration"), seconds});
                floor = floorRun.finish();
                cli = cliRun.finish();
            }
            if (cli["exit_code"] == kUnitFailed) {
                ++failedConnects;
                continue;
            }
            cliCpu.push_back(cli["cpu_s"]);
            floorCpu.push_back(floor["cpu_s"]);
            ratios.push_back(cli["cpu_s"] / floor["cpu_s"]);
            break;
        }
    }
    if (ratios.empty()) {
        std::fprintf(stderr, "cli monitor: orvixctl never connected\n");
        return 0;
    }
    const std::string rounds = std::to_string(ratios.size());
    table.add("cli monitor: CPU s in " + seconds.toStdString() + " s at 768 frames/s, whole process (median of " +
                  rounds + ")",
              percentile(cliCpu, 50), percentile(floorCpu, 50));
    table.add("cli monitor: CPU ratio, median of " + rounds + " side-by-side runs", percentile(ratios, 50),
              std::nullopt, "<= 1.1");
    table.add("cli monitor: connects lost to a status frame", static_cast<double>(failedConnects));
    return percentile(ratios, 50);
}

} // namespace orvix::bench
