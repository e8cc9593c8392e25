#include "level_bar.h"

#include <QPaintEvent>
#include <QPainter>

namespace orvix::console {

LevelBar::LevelBar(const QColor& colour, QWidget* parent) : QFrame(parent), colour_(colour)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void LevelBar::setLevel(int level)
{
    level_ = level;
    drawn_ = true;
}

void LevelBar::repaintLevel()
{
    // Most new levels land on the pixel rows already shown: nothing to paint.
    const BarPixels bar = barPixels(level_);
    if (repainted_ == bar)
        return;
    repainted_ = bar;
    // Only the inside changes. Repainting the sunken border too would cost
    // the style's frame drawing every time, many times the bar itself.
    update(contentsRect());
}

void LevelBar::paintEvent(QPaintEvent* event)
{
    if (!contentsRect().contains(event->rect()))
        QFrame::paintEvent(event);
    if (!drawn_)
        return;
    const BarPixels bar = barPixels(level_);
    const QPoint origin = contentsRect().topLeft();
    QPainter painter(this);
    painter.fillRect(QRect(origin + QPoint(bar.left, bar.top), origin + QPoint(bar.right, bar.bottom)), colour_);
}

} // namespace orvix::console
