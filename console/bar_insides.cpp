/*
 * Paints the insides of level bar boxes from one widget laid over them and masked to their content
 * rectangles. The constructor collects each box's inside in the parent's coordinates and then
 * moves all of them into the widget's own; paintEvent asks each box touched by the event to paint
 * its inside with the shared painter.
 */
#include "bar_insides.h"

#include "level_bar.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace orvix::console {

BarInsides::BarInsides(std::span<LevelBar* const> bars, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("barInsides"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);

    QRegion shape;
    for (LevelBar* bar : bars) {
        const QPoint origin = bar->mapTo(parent, QPoint(0, 0));
        boxes_.push_back({bar, origin, bar->contentsRect().translated(origin)});
        shape += boxes_.back().inside;
    }
    // Shifting by the bounding rectangle's top left makes that corner the widget's origin.
    const QPoint corner = shape.boundingRect().topLeft();
    for (Box& box : boxes_) {
        box.offset -= corner;
        box.inside.translate(-corner);
    }
    setGeometry(shape.boundingRect());
    setMask(shape.translated(-corner));
}

QRect BarInsides::mapFromBar(const LevelBar& bar, const QRect& part) const
{
    const auto box = std::find_if(boxes_.begin(), boxes_.end(), [&bar](const Box& b) { return b.bar == &bar; });
    // A bar this widget does not cover gives an empty rectangle.
    return box == boxes_.end() ? QRect() : part.translated(box->offset);
}

void BarInsides::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const Box& box : boxes_) {
        if (event->region().intersects(box.inside))
            box.bar->paintInside(painter, box.inside);
    }
}

} // namespace orvix::console
