#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace orvix::testing {

// Right-clicks the middle of `widget` and picks the first entry of the menu
// that comes up; the entries it offered.
inline QStringList pickFirstOfContextMenu(QWidget& widget)
{
    QStringList offered;
    QTimer::singleShot(0, [&offered] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(top);
            if (!menu || !menu->isVisible())
                continue;
            for (QAction* action : menu->actions())
                offered << action->text();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().value(0)).center());
            menu->close();  // should the click have missed
        }
    });
    const QPoint inside = widget.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, widget.mapToGlobal(inside));
    QCoreApplication::sendEvent(&widget, &event);
    return offered;
}

} // namespace orvix::testing
