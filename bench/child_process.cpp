/*
 * Starts bench programs as child processes and collects the figures they print as "name number"
 * lines. FiguresRun starts its program in the constructor and parses its output in finish, so
 * several can run at once; runForFigures does both in a row. UnitSim starts the unit simulator
 * with the line-log library preloaded and takes the first line it prints as the port path. Its
 * stop ends the simulator, and the destructor calls it too. programUnderTest lets an environment
 * variable replace the built program.
 */
#include "child_process.h"

#include "process_stats.h"

#include <QProcessEnvironment>

#include <cstdio>

namespace orvix::bench {

namespace {

// Two minutes for a bench program to end before finish warns and parses whatever it printed.
constexpr int kChildTimeoutMs = 120000;
// Bounds both the wait for the simulator's first line and the wait for it to exit after terminate.
constexpr int kSimStartMs = 5000;

} // namespace

QString programUnderTest(const char* variable, const QString& built)
{
    const QString other = qEnvironmentVariable(variable);
    // A variable that is set but empty counts as unset, so the built program is used.
    return other.isEmpty() ? built : other;
}

QString consoleUnderTest()
{
    return programUnderTest("ORVIX_BENCH_CONSOLE", QStringLiteral(ORVIX_BENCH_CONSOLE));
}

FiguresRun::FiguresRun(const QString& program, const QStringList& args)
    : description_(program + QLatin1Char(' ') + args.join(QLatin1Char(' ')))
{
    // The child's standard error goes straight to ours, while standard output stays captured for
    // finish to parse.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Taken just before start, so any time measured from it includes the launch of the process.
    startedNs_ = monotonicNs();
    process_.start(program, args);
}

Figures FiguresRun::finish()
{
    // A timeout or a nonzero exit only warns, and the figures printed so far are still returned.
    if (!process_.waitForFinished(kChildTimeoutMs) || process_.exitCode() != 0)
        std::fprintf(stderr, "%s did not finish cleanly\n", qPrintable(description_));

    Figures figures;
    for (const QByteArray& line : process_.readAllStandardOutput().split('\n')) {
        // simplified collapses runs of spaces, so "cpu_s   0.1234" gives two fields and the value
        // 0.1234; lines with another field count or a non-number value are skipped, and a repeated
        // name keeps its last value.
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool ok = false;
        const double value = fields.size() == 2 ? fields[1].toDouble(&ok) : 0.0;
        if (ok)
            figures[fields[0].toStdString()] = value;
    }
    return figures;
}

Figures runForFigures(const QString& program, const QStringList& args, std::int64_t* startedNs)
{
    FiguresRun run(program, args);
    if (startedNs)
        *startedNs = run.startedNs();
    return run.finish();
}

UnitSim::UnitSim(const QStringList& options, const QString& logPath)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ORVIX_BENCH_LINE_LOG_LIBRARY));
    environment.insert(QStringLiteral("ORVIX_BENCH_LINE_LOG"), logPath);
    process_.setProcessEnvironment(environment);
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(QStringLiteral(ORVIX_UNIT_SIM), options);
    // If nothing is printed within five seconds, portPath_ stays empty and portPath reports that
    // the unit did not start.
    if (process_.waitForReadyRead(kSimStartMs))
        portPath_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
}

UnitSim::~UnitSim()
{
    stop();
}

void UnitSim::stop()
{
    // Returning early when the process has ended lets the destructor run after an explicit stop
    // without doing anything.
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    process_.waitForFinished(kSimStartMs);
}

} // namespace orvix::bench
