#pragma once

#include <QFont>

namespace orvix::ui {

// Times New Roman 9 pt, the console's font; Liberation Serif stands in where
// Times New Roman is not installed.
QFont consoleFont();
// The smaller face of the signal scale's labels.
QFont scaleFont();

} // namespace orvix::ui
