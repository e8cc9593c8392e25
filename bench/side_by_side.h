#pragma once

#include "child_process.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace orvix::bench {

// Side-by-side CPU runs: 20 s at line rate (115200 baud 8N1 / 15-byte frames),
// three fair rounds, five tries at most for each.
constexpr int kSideBySideSeconds = 20;
constexpr int kLineRate = 768;

// A program to run against a unit, given the unit's port.
struct Contender {
    QString program;
    std::function<QStringList(const QString& portPath)> args;
};

// Every fair round's CPU seconds, and their ratios (subject over floor).
struct SideBySideCpu {
    std::vector<double> subject, floor, ratios;
    int unfair = 0;  // runs thrown away and tried again
};

// Runs `subject` and `floor` side by side, each against its own unit at line
// rate, so that both see the same machine: on a shared virtual machine the CPU
// time of the same work drifts by half from one minute to the next. A run is
// kept when `fair` says so of the two programs' figures (a connect exchange
// that a status frame beat to it leaves a program idle); otherwise it is tried
// again, up to five times a round.
SideBySideCpu sideBySideCpu(const Contender& subject, const Contender& floor,
                            const std::function<bool(Figures& subject, Figures& floor)>& fair);

} // namespace orvix::bench
