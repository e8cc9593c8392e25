#pragma once

#include <QIcon>

namespace orvix::console {

// The console's window icon: three channels' signal and noise bars on a dark
// panel, drawn here so that no image file has to travel with the program.
QIcon appIcon();

} // namespace orvix::console
