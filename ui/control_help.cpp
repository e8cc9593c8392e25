/*
 * Gives controls their tooltip, accessible name and accessible description: each is looked up by
 * object name in the window, and its texts are translated before going to the single-control
 * setter.
 */
#include "control_help.h"

#include "translated_text.h"

#include <QWidget>

namespace orvix::ui {

void describeControl(QWidget& control, const QString& accessibleName, const QString& toolTip)
{
    control.setToolTip(toolTip);
    // An empty name leaves the control's existing accessible name in place.
    if (!accessibleName.isEmpty())
        control.setAccessibleName(accessibleName);
    control.setAccessibleDescription(toolTip);
}

bool describeControls(QWidget& window, std::span<const ControlHelp> help)
{
    bool allFound = true;
    for (const ControlHelp& control : help) {
        auto* widget = window.findChild<QWidget*>(QLatin1String(control.objectName));
        if (!widget) {
            allFound = false;
            continue;
        }
        describeControl(*widget, control.accessibleName ? translated(control.accessibleName) : QString(),
                        translated(control.toolTip));
    }
    return allFound;
}

} // namespace orvix::ui
