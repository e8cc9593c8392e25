#pragma once

#include "unit/colours.h"

#include <QColor>

#include <array>

namespace orvix::ui {

inline QColor colourOf(const unit::Rgb& rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Each channel's colour wherever its values are plotted, CH1 first.
inline const std::array<QColor, unit::kChannelCount> kChannelColours = {
    colourOf(unit::kChannelColours[0]), colourOf(unit::kChannelColours[1]), colourOf(unit::kChannelColours[2])};

} // namespace orvix::ui
