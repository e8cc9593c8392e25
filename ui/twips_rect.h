#pragma once

#include "twips.h"

#include <QRect>

namespace orvix::ui {

// A control's geometry given in twips, as pixels.
inline QRect twipsRect(int left, int top, int width, int height)
{
    return {px(left), px(top), px(width), px(height)};
}

} // namespace orvix::ui
