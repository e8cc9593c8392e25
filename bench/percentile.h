#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvix::bench {

// Nearest-rank percentile (0 <= p <= 100, 0 giving the lowest) of the values;
// 0 for none.
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

} // namespace orvix::bench
