#pragma once

#include <chrono>
#include <string>

namespace orvix::cli {

// One line of a scan's progress, to redraw in place on a terminal:
// "[=========>          ] 123/400 points  4.2 s  29.3 points/s".
std::string progressLine(int points, int total, std::chrono::milliseconds elapsed, int barWidth = 30);

} // namespace orvix::cli
