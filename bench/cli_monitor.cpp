#include "cli_monitor.h"

#include "percentile.h"
#include "side_by_side.h"

#include <cstdio>

namespace orvix::bench {

namespace {

constexpr int kUnitFailed = 1;

} // namespace

double cliMonitor(ResultsTable& table, const QString& out, const std::string& label)
{
    const QString seconds = QString::number(kSideBySideSeconds);
    const QString cpuOf = QStringLiteral(ORVIX_BENCH_CPU_OF);
    const QString orvixctl = programUnderTest("ORVIX_BENCH_ORVIXCTL", QStringLiteral(ORVIXCTL));
    const Contender reader{cpuOf, [&](const QString& port) {
                               return QStringList{QStringLiteral(ORVIX_BENCH_READER), port, seconds};
                           }};
    const Contender monitor{cpuOf, [&](const QString& port) {
                                return QStringList{QStringLiteral("--out"), out, orvixctl, QStringLiteral("monitor"),
                                                   QStringLiteral("--port"), port, QStringLiteral("--duration"),
                                                   seconds};
                            }};
    // A connect that fails leaves the monitor idle, so such a run is tried
    // again; a status frame ahead of the reply failed it before orvixctl read
    // the frames around replies, now and then at line rate.
    const SideBySideCpu cpu =
        sideBySideCpu(monitor, reader, [](Figures& cli, Figures&) { return cli["exit_code"] != kUnitFailed; });
    if (cpu.ratios.empty()) {
        std::fprintf(stderr, "%s: orvixctl never connected\n", label.c_str());
        return 0;
    }
    const std::string rounds = std::to_string(cpu.ratios.size());
    table.add(label + ": CPU s in " + seconds.toStdString() + " s at 768 frames/s, whole process (median of " +
                  rounds + ")",
              percentile(cpu.subject, 50), percentile(cpu.floor, 50));
    table.add(label + ": CPU ratio, median of " + rounds + " side-by-side runs", percentile(cpu.ratios, 50),
              std::nullopt, "<= 1.15");
    table.add(label + ": connects lost to a status frame", static_cast<double>(cpu.unfair));
    return percentile(cpu.ratios, 50);
}

} // namespace orvix::bench
