#include "lamps_view.h"

#include "stale_grey.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace orvix::console {

namespace {

constexpr int kStaleRingPx = 2;

} // namespace

LampsView::LampsView(std::span<const Lamp> lamps, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lampsView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);

    QRect bounds;
    for (const Lamp& lamp : lamps) {
        faces_.push_back({lamp.box, lamp.kind, QRect(lamp.box->mapTo(parent, QPoint(0, 0)), lamp.box->size())});
        bounds |= faces_.back().box;
    }
    for (Face& face : faces_)
        face.box.translate(-bounds.topLeft());
    setGeometry(bounds);
}

void LampsView::setLit(std::size_t lamp, bool lit)
{
    faces_.at(lamp).lit = lit;
}

QColor LampsView::colour(const QWidget& box) const
{
    const auto found = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) { return f.place == &box; });
    return found != faces_.end() ? ui::lampColour(found->kind, found->lit) : QColor();
}

void LampsView::showChanges()
{
    QRegion changed;
    for (Face& face : faces_) {
        if (face.lit == face.shown)
            continue;
        face.shown = face.lit;
        changed += face.box;
    }
    if (!changed.isEmpty())
        update(changed);
}

void LampsView::setStale(bool stale)
{
    if (stale == stale_)
        return;
    stale_ = stale;
    QRegion all;
    for (const Face& face : faces_)
        all += face.box;
    update(all);
}

void LampsView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Old data: a grey ring in place of the outline, within the same circle.
    if (stale_)
        painter.setPen(QPen(kStaleGrey, kStaleRingPx));
    else
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    for (const Face& face : faces_) {
        if (!event->region().intersects(face.box))
            continue;
        const int diameter = std::min(face.box.width(), face.box.height()) - 1;
        QRect circle(0, 0, diameter, diameter);
        circle.moveCenter(face.box.center());
        // The outline's outer half would spill over the box's edge.
        painter.setClipRect(face.box);
        painter.setBrush(lampColour(face.kind, face.lit));
        if (stale_)  // half a pixel in, the ring's outer edge is the outline's
            painter.drawEllipse(QRectF(circle).adjusted(0.5, 0.5, -0.5, -0.5));
        else
            painter.drawEllipse(circle);
    }
}

} // namespace orvix::console
