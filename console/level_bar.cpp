#include "level_bar.h"

#include "repaint_batch.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace orvix::console {

LevelBar::LevelBar(const QColor& colour, QWidget* parent) : QFrame(parent), colour_(colour)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // The border and the inside between them cover every pixel, so nothing
    // beneath needs painting first: at the line's full rate a background pass
    // per repaint would cost more than the bar.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The insides are measured on every repaint; the window's safe area,
    // which Qt would look up each time, never reaches into a bar.
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
}

void LevelBar::setLevel(int level)
{
    level_ = level;
    drawn_ = true;
}

void LevelBar::repaintLevel(RepaintBatch& batch)
{
    // Most new levels land on the pixel rows already shown: nothing to paint.
    const BarPixels bar = barPixels(level_);
    if (repainted_ == bar)
        return;
    // Only the inside changes, and of it only the rows between the old and the
    // new top when the bar keeps its foot and sides: repainting the sunken
    // border too would cost the style's frame drawing every time.
    QRect changed = contentsRect();
    if (repainted_ && repainted_->left == bar.left && repainted_->right == bar.right &&
        repainted_->bottom == bar.bottom) {
        const int from = std::min(repainted_->top, bar.top);
        const int to = std::max(repainted_->top, bar.top);
        changed = QRect(changed.left(), changed.top() + from, changed.width(), to - from);
    }
    repainted_ = bar;
    batch.add(*this, changed);
}

void LevelBar::paintEvent(QPaintEvent* event)
{

    QPainter painter(this);
    const QRect inside = contentsRect();
    if (!inside.contains(event->rect()))
        drawFrame(&painter);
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

} // namespace orvix::console
