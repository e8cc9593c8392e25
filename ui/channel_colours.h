#pragma once

#include "unit/frames.h"

#include <QColor>

#include <array>

namespace orvix::ui {

// Each channel's colour wherever its values are plotted (the phase plot, the
// trend), CH1 first.
inline const std::array<QColor, unit::kChannelCount> kChannelColours = {QColor(0, 90, 200), QColor(210, 40, 40),
                                                                        QColor(20, 150, 60)};

} // namespace orvix::ui
