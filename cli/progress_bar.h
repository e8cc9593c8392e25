#pragma once

#include <chrono>
#include <string>

namespace orvix::cli {

// One line of a scan's progress, to redraw in place on a terminal `columns`
// wide: "[=========>          ] 123/400 points  4.2 s  29.3 points/s". It
// stays shorter than `columns` (a line that reaches the last column wraps,
// and the next redraw would start a new line): the bar narrows first, then
// the rate, the time and the bar are left out, in that order.
std::string progressLine(int points, int total, std::chrono::milliseconds elapsed, int columns);

} // namespace orvix::cli
