#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace orvix::ui {

// Where windows go on the screen's available area (without panels and
// docks). Rectangles are frames, title bars included.

// A frame moved, not resized, so that its top-left corner (and so its title
// bar) is on the area, and as much of the rest as fits.
QRect keptOnScreen(QRect frame, const QRect& available);

// A frame of `size`, at most the area's size: centred on the area, then kept on it.
QRect centredOn(QSize size, const QRect& available);

// A secondary window's frame of `size`, at most the area's size: beside its
// parent's frame on the right, else on the left, level with its top, when
// it fits there; else over the parent from its top-left corner. Kept on the area.
QRect besideOrOver(const QRect& parentFrame, QSize size, const QRect& available);

// The adapters for windows about to be shown. Decorations are taken to be
// those of `parent` (or none, for a first window, before any is shown). A
// window that may be resized is made smaller to fit; a fixed one keeps its size.
void centreOnScreen(QWidget& window);
void placeBesideOrOver(QWidget& window, const QWidget& parent);

} // namespace orvix::ui
