#include "control_help.h"

#include <QWidget>

namespace orvix::ui {

void describeControl(QWidget& control, const QString& accessibleName, const QString& toolTip)
{
    control.setToolTip(toolTip);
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
        describeControl(*widget, control.accessibleName ? QString::fromUtf8(control.accessibleName) : QString(),
                        QString::fromUtf8(control.toolTip));
    }
    return allFound;
}

} // namespace orvix::ui
