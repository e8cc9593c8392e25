/*
 * For each of three rounds, a fresh unit simulator is started for each contender and both programs
 * run at once. The round keeps its first attempt that the fairness check accepts, trying at most
 * five times, and counts each rejected attempt as unfair. A round whose five attempts all fail
 * adds nothing, so the vectors may hold fewer than three entries.
 */
#include "side_by_side.h"

#include <QTemporaryDir>

namespace orvix::bench {

namespace {

constexpr int kRounds = 3;
constexpr int kTriesPerRound = 5;

} // namespace

SideBySideCpu sideBySideCpu(const Contender& subject, const Contender& floor,
                            const std::function<bool(Figures& subject, Figures& floor)>& fair)
{
    QTemporaryDir scratch;
    const QStringList simOptions{QStringLiteral("--status-rate"), QString::number(kLineRate)};
    SideBySideCpu cpu;
    for (int round = 0; round < kRounds; ++round) {
        for (int attempt = 0; attempt < kTriesPerRound; ++attempt) {
            Figures floorFigures, subjectFigures;
            {
                // Both units and both programs start before either finish, so the two runs overlap
                // on the machine. The block's end destroys both units once both figures are in.
                UnitSim floorUnit(simOptions, scratch.filePath(QStringLiteral("floor-unit.log")));
                UnitSim subjectUnit(simOptions, scratch.filePath(QStringLiteral("subject-unit.log")));
                FiguresRun floorRun(floor.program, floor.args(floorUnit.portPath()));
                FiguresRun subjectRun(subject.program, subject.args(subjectUnit.portPath()));
                floorFigures = floorRun.finish();
                subjectFigures = subjectRun.finish();
            }
            if (!fair(subjectFigures, floorFigures)) {
                ++cpu.unfair;
                continue;
            }
            cpu.subject.push_back(subjectFigures["cpu_s"]);
            cpu.floor.push_back(floorFigures["cpu_s"]);
            // Ratios are taken round by round, not from sums, so the machine's drift between
            // rounds stays out of each ratio.
            cpu.ratios.push_back(subjectFigures["cpu_s"] / floorFigures["cpu_s"]);
            break;
        }
    }
    return cpu;
}

} // namespace orvix::bench
