#include "progress_bar.h"

#include <algorithm>
#include <cstdio>

namespace orvix::cli {

std::string progressLine(int points, int total, std::chrono::milliseconds elapsed, int barWidth)
{
    const int done = total > 0 ? std::clamp(points * barWidth / total, 0, barWidth) : 0;
    std::string bar(static_cast<std::size_t>(barWidth), ' ');
    std::fill_n(bar.begin(), done, '=');
    if (done > 0 && done < barWidth)
        bar[static_cast<std::size_t>(done - 1)] = '>';
    const double seconds = static_cast<double>(elapsed.count()) / 1000.0;
    char figures[96];
    std::snprintf(figures, sizeof figures, "] %d/%d points  %.1f s  %.1f points/s", points, total, seconds,
                  seconds > 0 ? points / seconds : 0.0);
    return "[" + bar + figures;
}

} // namespace orvix::cli
