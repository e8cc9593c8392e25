/*
 * Computes window frames on a screen's available area with pure rectangle functions, then applies
 * them to widgets. A frame is first positioned, then moved so that its top-left corner stays on
 * the area. The widget adapters take the area from the widget's screen or the primary one, grow
 * the content size by the parent's decorations, and resize only windows whose minimum and maximum
 * sizes differ.
 */
#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace orvix::ui {

QRect keptOnScreen(QRect frame, const QRect& available)
{
    // min pulls back a frame that overflows the right edge; max then wins for a frame wider than
    // the area, pinning its left edge. For example, an area of 0..1023 with width 300 and left 900
    // gives 724.
    frame.moveLeft(std::max(std::min(frame.left(), available.right() + 1 - frame.width()), available.left()));
    frame.moveTop(std::max(std::min(frame.top(), available.bottom() + 1 - frame.height()), available.top()));
    return frame;
}

QRect centredOn(QSize size, const QRect& available)
{
    QRect frame(QPoint(), size.boundedTo(available.size()));
    frame.moveCenter(available.center());
    return keptOnScreen(frame, available);
}

QRect besideOrOver(const QRect& parentFrame, QSize size, const QRect& available)
{
    QRect frame(QPoint(), size.boundedTo(available.size()));
    // The frame placed on the right starts one pixel past the parent's right edge and must end by
    // the area's right edge.
    if (parentFrame.right() + frame.width() <= available.right())
        frame.moveTopLeft({parentFrame.right() + 1, parentFrame.top()});
    else if (parentFrame.left() - frame.width() >= available.left())
        frame.moveTopLeft({parentFrame.left() - frame.width(), parentFrame.top()});
    else
        frame.moveTopLeft(parentFrame.topLeft());
    return keptOnScreen(frame, available);
}

namespace {

QRect availableArea(const QWidget& widget)
{
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The decorations round a shown window's contents.
QMargins decorations(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

void place(QWidget& window, const QMargins& around, const QRect& frame)
{
    const bool fixed = window.minimumSize() == window.maximumSize();
    // resize sets the content size: the frame less the decorations, never below the minimum size.
    if (!fixed)
        window.resize(frame.size().shrunkBy(around).expandedTo(window.minimumSize()));
    window.move(frame.topLeft());
}

} // namespace

void centreOnScreen(QWidget& window)
{
    const QRect available = availableArea(window);
    if (available.isEmpty())
        return;
    const bool fixed = window.minimumSize() == window.maximumSize();
    // A fixed window larger than the area keeps its size: its top-left stays on it.
    QRect frame = centredOn(window.size(), available);
    if (fixed)
        frame = keptOnScreen(QRect(frame.topLeft(), window.size()), available);
    place(window, {}, frame);
}

void placeBesideOrOver(QWidget& window, const QWidget& parent)
{
    const QRect available = availableArea(parent);
    if (available.isEmpty())
        return;
    const QMargins around = decorations(parent);
    const QSize frameSize = window.size().grownBy(around);
    const bool fixed = window.minimumSize() == window.maximumSize();
    QRect frame = besideOrOver(parent.frameGeometry(), frameSize, available);
    if (fixed)
        frame = keptOnScreen(QRect(frame.topLeft(), frameSize), available);
    place(window, around, frame);
}

} // namespace orvix::ui
