#pragma once

#include "results_table.h"

#include <QTemporaryDir>

#include <optional>

namespace orvix::bench {

// The live stream offscreen, then on the X server when there is one, where
// every picture goes to the display.
struct LiveRatios {
    double offscreen;
    std::optional<double> x11;

    void print() const;
};

LiveRatios liveStream(ResultsTable& table, const QTemporaryDir& scratch);

// The console at line rate against a unit whose every level and status byte
// changes on every frame, on the X server: the live path's worst case.
std::optional<double> liveWorstCase(ResultsTable& table, const QTemporaryDir& scratch);

} // namespace orvix::bench
