#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvix::bench {

// One read or write with the time it returned (CLOCK_MONOTONIC ns).
struct LineEvent {
    std::int64_t ns = 0;
    std::vector<std::uint8_t> bytes;  // for reads the unit made: only the count matters
};

// The unit's side, as line_log.cpp records it.
struct UnitLog {
    std::vector<LineEvent> writes;
    std::vector<LineEvent> reads;
};
UnitLog readUnitLog(const std::string& path);

// The console's side, as orvix-bench-console live writes it.
struct ConsoleLog {
    std::vector<LineEvent> reads;
    std::vector<std::int64_t> paints;
};
ConsoleLog readConsoleLog(const std::string& path);

// From the unit writing a status frame's last byte to the bars showing it,
// for every frame the console read first in a block and that moved a bar by
// a pixel; the others need no paint.
struct Latencies {
    std::vector<double> ms;
    std::size_t framesWritten = 0;  // while the console was recording
    std::size_t framesRead = 0;     // first in their block, so shown
    bool aligned = false;           // the console's bytes were found in the unit's
    std::size_t strayBytes = 0;     // read by the console but never written so
};
Latencies statusLatencies(const UnitLog& unit, const ConsoleLog& console);

// Times at which each whole console frame had reached the unit.
std::vector<std::int64_t> consoleFrameArrivals(const UnitLog& unit);

} // namespace orvix::bench
