#pragma once

namespace orvix::console {

// A level bar's box draws in twips from its inner top left corner; the bar
// stands on y 2110 and reaches up to 2115 - value.
inline constexpr int kBarFullLevel = 2110;
inline constexpr int kBarLeftTwips = 5;
inline constexpr int kBarRightTwips = 190;
inline constexpr int kBarFootTwips = 2110;

// Inner size of a bar box: 255 x 2175 twips less its sunken two-pixel border.
inline constexpr int kBarBorderPx = 2;
inline constexpr int kBarInnerWidthPx = 13;
inline constexpr int kBarInnerHeightPx = 141;

// Inclusive pixel rows and columns of the bar inside the box.
struct BarPixels {
    int left;
    int top;
    int right;
    int bottom;
    friend bool operator==(const BarPixels&, const BarPixels&) = default;
};

// A twip falls into the pixel that contains it; a value of 0 still leaves the
// 5-twip strip below y 2110, which is the last pixel row.
BarPixels barPixels(int level);

} // namespace orvix::console
