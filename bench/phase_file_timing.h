#pragma once

namespace orvix::bench {

// Median times in ms over repeated runs, each beside its floor: the same
// bytes written to, and read from, a file in one call.
struct PhaseFileTimes {
    double saveMs = 0;
    double saveFloorMs = 0;
    double loadMs = 0;
    double loadFloorMs = 0;
    long long fileBytes = 0;
    bool loadedWhole = false;
};

// Saves and loads a table with every cell filled, in a scratch directory.
PhaseFileTimes timePhaseFile();

} // namespace orvix::bench
