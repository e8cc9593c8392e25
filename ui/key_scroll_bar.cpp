/*
 * Makes a horizontal QScrollBar a tab stop, maps arrow, page, Home and End keys to slider actions
 * itself rather than through the base class, and paints a focus frame over the bar while it has
 * focus.
 */
#include "key_scroll_bar.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace orvix::ui {

KeyScrollBar::KeyScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void KeyScrollBar::keyPressEvent(QKeyEvent* event)
{
    // In a right-to-left layout the bar's minimum is on the right, so Left and Right swap their
    // actions; Up and Down do not.
    const bool mirrored = isRightToLeft();
    switch (event->key()) {
    case Qt::Key_Left:
        triggerAction(mirrored ? SliderSingleStepAdd : SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        triggerAction(mirrored ? SliderSingleStepSub : SliderSingleStepAdd);
        break;
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    default:
        // Other keys go to QScrollBar and return early, so their acceptance is left to it.
        QScrollBar::keyPressEvent(event);
        return;
    }
    event->accept();
}

void KeyScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    // The style's frame is a thin dotted line, lost on the bar's arrows: a
    // solid one in the highlight colour inside it.
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    // Shrinking the rectangle by one pixel on the right and bottom keeps the 1-pixel outline
    // inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace orvix::ui
