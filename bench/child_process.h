#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <string>

namespace orvix::bench {

// What a bench program printed: one "name number" per line.
using Figures = std::map<std::string, double>;

// A program to measure: the one built with the bench, unless the environment
// variable `variable` names another, so that one harness can time the
// programs of two builds (before and after a change) under the same load.
QString programUnderTest(const char* variable, const QString& built);
// The console the live figures are of: orvix-bench-console, or ORVIX_BENCH_CONSOLE's.
QString consoleUnderTest();

// A bench program started now and read once it ends, so that two can run
// side by side under the same load.
class FiguresRun {
public:
    FiguresRun(const QString& program, const QStringList& args);
    // Waits for the program's end; what it printed.
    Figures finish();
    std::int64_t startedNs() const { return startedNs_; }

private:
    QProcess process_;
    QString description_;
    std::int64_t startedNs_ = 0;
};

// Runs a program to its end; `startedNs` gets the time just before it was started.
Figures runForFigures(const QString& program, const QStringList& args, std::int64_t* startedNs = nullptr);

// orvix-unit-sim with the line log preloaded, serving until stopped.
class UnitSim {
public:
    UnitSim(const QStringList& options, const QString& logPath);
    ~UnitSim();
    UnitSim(const UnitSim&) = delete;
    UnitSim& operator=(const UnitSim&) = delete;

    // The console's end of the line; empty if the unit did not start.
    const QString& portPath() const { return portPath_; }
    // Stops the unit, which writes its line log as it exits.
    void stop();

private:
    QProcess process_;
    QString portPath_;
};

} // namespace orvix::bench
