#include "level_bar.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace orvix::console {

LevelBar::LevelBar(const QColor& colour, QWidget* parent) : QFrame(parent), colour_(colour)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // The border and the inside between them cover every pixel, so nothing
    // beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The inside is measured on every change; the window's safe area, which
    // Qt would look up each time, never reaches into a bar.
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
}

void LevelBar::setLevel(int level)
{
    level_ = level;
    drawn_ = true;
}

std::optional<QRect> LevelBar::takeChange()
{
    // Most new levels land on the pixel rows already shown: nothing to paint.
    const BarPixels bar = barPixels(level_);
    if (taken_ == bar)
        return std::nullopt;
    // Only the rows between the old and the new top change while the bar
    // keeps its foot and sides.
    QRect changed = contentsRect();
    if (taken_ && taken_->left == bar.left && taken_->right == bar.right && taken_->bottom == bar.bottom) {
        const int from = std::min(taken_->top, bar.top);
        const int to = std::max(taken_->top, bar.top);
        changed = QRect(changed.left(), changed.top() + from, changed.width(), to - from);
    }
    taken_ = bar;
    return changed;
}

void LevelBar::paintInside(QPainter& painter, const QRect& inside) const
{
    if (!drawn_) {
        painter.fillRect(inside, Qt::white);
        return;
    }
    // Each pixel once: the bar, and white around it.
    const BarPixels bar = barPixels(level_);
    const QPoint origin = inside.topLeft();
    const QRect barRect(origin + QPoint(bar.left, bar.top), origin + QPoint(bar.right, bar.bottom));
    for (const QRect& rest : QRegion(inside).subtracted(barRect))
        painter.fillRect(rest, Qt::white);
    painter.fillRect(barRect, colour_);
}

void LevelBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect inside = contentsRect();
    if (!inside.contains(event->rect()))
        drawFrame(&painter);
    paintInside(painter, inside);
}

} // namespace orvix::console
