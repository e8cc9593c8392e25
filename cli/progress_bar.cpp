/*
 * Builds the scan's progress line from a bar, a point count, the elapsed time and a rate, dropping
 * figures until the line fits the terminal.
 */
#include "progress_bar.h"

#include <algorithm>
#include <cstdio>

namespace orvix::cli {

namespace {

constexpr int kWidestBar = 30;
constexpr int kNarrowestBar = 5;

std::string bar(int points, int total, int width)
{
    // Points are scaled to the width with integer division and kept within 0..width: 123 of 400
    // over 20 columns gives 123*20/400 = 6. A total of zero or less draws an empty bar.
    const int done = total > 0 ? std::clamp(points * width / total, 0, width) : 0;
    std::string text(static_cast<std::size_t>(width), ' ');
    std::fill_n(text.begin(), done, '=');
    if (done > 0 && done < width)
        text[static_cast<std::size_t>(done - 1)] = '>';
    return "[" + text + "] ";
}

} // namespace

std::string progressLine(int points, int total, std::chrono::milliseconds elapsed, int columns)
{
    const double seconds = static_cast<double>(elapsed.count()) / 1000.0;
    char count[32];
    char time[32];
    char rate[48];
    std::snprintf(count, sizeof count, "%d/%d points", points, total);
    std::snprintf(time, sizeof time, "  %.1f s", seconds);
    std::snprintf(rate, sizeof rate, "  %.1f points/s", seconds > 0 ? points / seconds : 0.0);

    // One column is kept free so that the line never reaches the last column.
    const int room = columns - 1;
    std::string figures = std::string(count) + time + rate;
    // The 3 columns are the two brackets and the space after the bar.
    const auto barRoom = [&] { return room - static_cast<int>(figures.size()) - 3; };
    if (barRoom() < kNarrowestBar)
        figures = std::string(count) + time;
    if (barRoom() < kNarrowestBar)
        figures = count;
    if (barRoom() >= kNarrowestBar)
        return bar(points, total, std::min(barRoom(), kWidestBar)) + figures;
    // Even the count alone leaves too little room for a bar, so the count is cut to the room. A
    // room of zero or less gives an empty line.
    figures.resize(std::min(figures.size(), static_cast<std::size_t>(std::max(room, 0))));
    return figures;
}

} // namespace orvix::cli
