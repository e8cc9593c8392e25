#pragma once

#include "console/bars_view.h"
#include "console/lamps_view.h"
#include "tests/support/find_control.h"

#include <QColor>

namespace orvix::testing {

// What the live monitor shows in a bar box or lamp, found by its object name
// (`ch1_s`, `Shape13`) below `window`: the views hold it.
inline int barLevel(const QObject& window, const char* box)
{
    return control<console::BarsView>(window, "barsView").level(control<QWidget>(window, box));
}

inline QColor lampColour(const QObject& window, const char* lamp)
{
    return control<console::LampsView>(window, "lampsView").colour(control<QWidget>(window, lamp));
}

} // namespace orvix::testing
