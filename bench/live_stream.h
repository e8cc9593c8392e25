#pragma once

#include "results_table.h"

#include <QTemporaryDir>

#include <optional>

namespace orvix::bench {

// The live stream's figures: the console at line rate offscreen, then on the
// X server when there is one (where every picture goes to the display), with
// gentle levels and with every level changing on every frame; on the X
// server at the unit's own ten frames a second too; and orvixctl monitor.
// Each beside the bare reader on the same stream.
struct LiveFigures {
    double offscreen = 0;
    std::optional<double> x11;
    std::optional<double> x11Worst;
    std::optional<double> x11TenPerSecondPercent;  // the console's CPU, % of a core
    double cliMonitor = 0;

    void print() const;
};

LiveFigures liveStream(ResultsTable& table, const QTemporaryDir& scratch);

// The console at line rate against a unit whose every level and status byte
// changes on every frame, on the X server: the live path's worst case.
std::optional<double> liveWorstCase(ResultsTable& table, const QTemporaryDir& scratch);

} // namespace orvix::bench
