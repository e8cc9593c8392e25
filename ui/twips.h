#pragma once

namespace orvix::ui {

// The window is laid out in twips, as the unit's technicians know it from the
// original console; the screen works in device-independent pixels.
inline constexpr int kTwipsPerPixel = 15;

// Nearest pixel: most lengths are whole pixels, the lamps are not.
constexpr int px(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

} // namespace orvix::ui
