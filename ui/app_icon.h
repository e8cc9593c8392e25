#pragma once

#include <QIcon>

class QPainter;

namespace orvix::ui {

// Paints the icon on a square of SIZE device units from the painter's origin;
// the window icon and the icon files installed with the program both come from here.
void paintAppIcon(QPainter& painter, qreal size);

// The console's window icon: three channels' signal and noise bars on a dark
// panel, drawn here so that no image file has to travel with the program.
QIcon appIcon();

} // namespace orvix::ui
