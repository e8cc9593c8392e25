#include "cli_monitor.h"

#include "percentile.h"
#include "side_by_side.h"

#include <cstdio>

namespace orvix::bench {

namespace {

constexpr int kUnitFailed = 1;

} // namespace

double cliMonitor(ResultsTable& table)
{
    const QString seconds = QString::number(kSideBySideSeconds);
    const QString cpuOf = QStringLiteral(ORVIX_BENCH_CPU_OF);
    const Contender reader{cpuOf, [&](const QString& port) {
                               return QStringList{QStringLiteral(ORVIX_BENCH_READER), port, seconds};
                           }};
    const Contender monitor{cpuOf, [&](const QString& port) {
                                return QStringList{QStringLiteral(ORVIXCTL), QStringLiteral("monitor"),
                                                   QStringLiteral("--port"), port, QStringLiteral("--duration"),
                                                   seconds};
                            }};
    // The connect exchange fails when a status frame lands before its reply, as
    // the console's does; at line rate that happens now and then.
    const SideBySideCpu cpu =
        sideBySideCpu(monitor, reader, [](Figures& cli, Figures&) { return cli["exit_code"] != kUnitFailed; });
    if (cpu.ratios.empty()) {
        std::fprintf(stderr, "cli monitor: orvixctl never connected\n");
        return 0;
    }
    const std::string rounds = std::to_string(cpu.ratios.size());
    table.add("cli monitor: CPU s in " + seconds.toStdString() + " s at 768 frames/s, whole process (median of " +
                  rounds + ")",
              percentile(cpu.subject, 50), percentile(cpu.floor, 50));
    table.add("cli monitor: CPU ratio, median of " + rounds + " side-by-side runs", percentile(cpu.ratios, 50),
              std::nullopt, "<= 1.1");
    table.add("cli monitor: connects lost to a status frame", static_cast<double>(cpu.unfair));
    return percentile(cpu.ratios, 50);
}

} // namespace orvix::bench
