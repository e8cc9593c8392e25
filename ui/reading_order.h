#pragma once

class QWidget;

namespace orvix::ui {

// Sets the tab order of the window's controls to reading order: groups top
// to bottom and left to right, and the controls within each group the same
// way, before the next group. Widgets whose tops are within half the
// upper one's height of each other stand in one row.
void orderTabsByReading(QWidget& window);

} // namespace orvix::ui
