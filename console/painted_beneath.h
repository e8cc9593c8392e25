#pragma once

#include <QPixmap>
#include <QRegion>

class QWidget;

namespace orvix::console {

// What the window paints beneath `widget` over `area` (in the widget's
// coordinates, within its bounding rectangle): the window's background, each
// ancestor, and every sibling of the widget or of an ancestor that stands
// below it, as a full repaint of the window draws them, without the widget
// and what stands above it. The pixmap covers the area's bounding rectangle;
// outside the area it is left as it came.
//
// A widget that keeps this beneath its own drawing can paint opaquely, so a
// change of its own repaints nothing under it.
QPixmap paintedBeneath(const QWidget& widget, const QRegion& area);

} // namespace orvix::console
