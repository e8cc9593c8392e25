#include "list_style.h"

#include <QComboBox>

namespace orvix::console {

void useSlimArrow(QComboBox* list)
{
    // Set on the list itself: a style sheet on the window would reset the
    // fonts of every control in it.
    list->setStyleSheet(
        QStringLiteral("QComboBox { padding: 1px 0px 1px 3px; } QComboBox::drop-down { width: 14px; }"));
}

} // namespace orvix::console
