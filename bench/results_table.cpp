/*
 * Collects figure rows and prints them as a Markdown table. Each separator run equals its field's
 * printed width plus the two spaces around it: 56+2, 10+2, 10+2, 7+2 and 18+2.
 */
#include "results_table.h"

#include <cmath>
#include <cstdio>

namespace orvix::bench {

namespace {

std::string number(double value)
{
    const double size = std::fabs(value);
    char text[32];
    // Very large or very small magnitudes get three significant digits, the rest two decimals, and
    // zero prints as 0.00; e.g. 123456 gives 1.23e+05 and 0.004 gives 0.004.
    std::snprintf(text, sizeof text, size != 0 && (size >= 1e5 || size < 0.01) ? "%.3g" : "%.2f", value);
    return text;
}

} // namespace

void ResultsTable::add(std::string figure, double value, std::optional<double> floor, std::string goal)
{
    rows_.push_back({std::move(figure), value, floor, std::move(goal)});
}

void ResultsTable::print() const
{
    std::printf("| %-56s | %10s | %10s | %7s | %-18s |\n", "figure", "console", "floor", "ratio", "goal");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(58, '-').c_str(), std::string(12, '-').c_str(),
                std::string(12, '-').c_str(), std::string(9, '-').c_str(), std::string(20, '-').c_str());
    for (const Row& row : rows_) {
        const std::string floor = row.floor ? number(*row.floor) : "";
        // The ratio is left blank when there is no floor or the floor is zero.
        const std::string ratio = row.floor && *row.floor != 0 ? number(row.value / *row.floor) : "";
        std::printf("| %-56s | %10s | %10s | %7s | %-18s |\n", row.figure.c_str(), number(row.value).c_str(),
                    floor.c_str(), ratio.c_str(), row.goal.c_str());
    }
}

} // namespace orvix::bench
