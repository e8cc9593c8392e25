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
        kBarLeftTwips / ui::kTwipsPerPixel,
        upper / ui::kTwipsPerPixel,
        std::min(kBarRightTwips / ui::kTwipsPerPixel, kBarInnerWidthPx - 1),
        std::min(lower / ui::kTwipsPerPixel, kBarInnerHeightPx - 1),
    };
}

} // namespace orvix::console
