#include "bar_geometry.h"

#include "ui/twips.h"

#include <algorithm>

namespace orvix::console {

BarPixels barPixels(int level)
{
    // Levels come from unsigned bytes; a negative one would be a caller's slip.
    const int value = std::clamp(level, 0, kBarFullLevel);
    const int reach = kBarFootTwips + 5 - value;
    const int upper = std::min(reach, kBarFootTwips);
    const int lower = std::max(reach, kBarFootTwips);
    return {
        kBarLeftTwips / kTwipsPerPixel,
        upper / kTwipsPerPixel,
        std::min(kBarRightTwips / kTwipsPerPixel, kBarInnerWidthPx - 1),
        std::min(lower / kTwipsPerPixel, kBarInnerHeightPx - 1),
    };
}

} // namespace orvix::console
