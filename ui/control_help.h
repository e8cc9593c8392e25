#pragma once

#include <span>

class QString;
class QWidget;

namespace orvix::ui {

// What a control says about itself: the tooltip a pointer brings up and the
// name and description a screen reader reads.
struct ControlHelp {
    const char* objectName;
    const char* accessibleName;  // null: the control's own caption serves
    const char* toolTip;
};

// Gives each control of the window named in `help` its tooltip, accessible
// name and description; false when one of the names is not found.
bool describeControls(QWidget& window, std::span<const ControlHelp> help);

// The same for one control.
void describeControl(QWidget& control, const QString& accessibleName, const QString& toolTip);

} // namespace orvix::ui
