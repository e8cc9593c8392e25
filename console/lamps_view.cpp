/*
 * Overlays the lamp boxes with one widget whose geometry bounds them all and whose mask is the
 * union of their rectangles. setLit only records a state. showChanges compares each state with
 * what was last asked to be shown and requests one update over the faces that changed. Painting
 * either copies one of four cached pixmaps per face, picked by lit and stale, or draws the circle
 * directly. event() drops the cache whenever what lies beneath may look different.
 */
#include "lamps_view.h"

#include "painted_beneath.h"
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
        Face& face = faces_.emplace_back();
        face.place = lamp.box;
        face.kind = lamp.kind;
        // Each box is placed by mapping its origin to the parent, so every box must stand
        // somewhere below that parent; bounds gathers their union in the parent's coordinates.
        face.box = QRect(lamp.box->mapTo(parent, QPoint(0, 0)), lamp.box->size());
        bounds |= faces_.back().box;
    }
    QRegion shape;
    for (Face& face : faces_) {
        // Moves the faces into the view's own coordinates, whose origin is the top-left corner of
        // bounds.
        face.box.translate(-bounds.topLeft());
        shape += face.box;
    }
    setGeometry(bounds);
    setMask(shape);
}

void LampsView::setLit(std::size_t lamp, bool lit)
{
    // at() throws std::out_of_range for an index past the lamps.
    faces_.at(lamp).lit = lit;
}

QColor LampsView::colour(const QWidget& box) const
{
    const auto found = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) { return f.place == &box; });
    // Searches by box address; a box that belongs to no lamp gets an invalid QColor.
    return found != faces_.end() ? ui::lampColour(found->kind, found->lit) : QColor();
}

void LampsView::showChanges()
{
    // One rectangle round the lamps that changed: the shape cuts it to their
    // boxes and those between, which copy the looks they already show.
    QRect changed;
    for (Face& face : faces_) {
        if (face.lit == face.shown)
            continue;
        face.shown = face.lit;
        changed |= face.box;
    }
    if (changed.isEmpty())
        return;
    if (!looksDrawn_)
        drawLooks();
    update(changed);
}

void LampsView::setStale(bool stale)
{
    // A change repaints the whole view, since every face swaps its outline for the ring or back.
    if (stale == stale_)
        return;
    stale_ = stale;
    update();
}

bool LampsView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ParentChange:
        // These change what lies beneath the lamps or the colours they are drawn in, so the cached
        // looks no longer match.
        forgetLooks();
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // The window repaints with its other colours only where they differ.
        if (!palette().isEqual(QPalette::Active, QPalette::Inactive))
            forgetLooks();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void LampsView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const Face& face : faces_) {
        if (!event->region().intersects(face.box))
            continue;
        if (looksDrawn_)
            painter.drawPixmap(face.box.topLeft(), face.looks[lookIndex(face.lit, stale_)]);
        else
            drawFace(painter, face, face.lit, stale_);
    }
}

void LampsView::drawFace(QPainter& painter, const Face& face, bool lit, bool stale) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Old data: a grey ring in place of the outline, within the same circle.
    if (stale)
        painter.setPen(QPen(kStaleGrey, kStaleRingPx));
    else
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    // One less than the shorter side keeps the outline inside the box: a 20 by 16 box gives a
    // 15-pixel circle centred in it.
    const int diameter = std::min(face.box.width(), face.box.height()) - 1;
    QRect circle(0, 0, diameter, diameter);
    circle.moveCenter(face.box.center());
    // The outline's outer half would spill over the box's edge.
    painter.setClipRect(face.box);
    painter.setBrush(ui::lampColour(face.kind, lit));
    if (stale)  // half a pixel in, the ring's outer edge is the outline's
        painter.drawEllipse(QRectF(circle).adjusted(0.5, 0.5, -0.5, -0.5));
    else
        painter.drawEllipse(circle);
    painter.restore();
}

void LampsView::drawLooks()
{
    const QPixmap beneath = paintedBeneath(*this, mask());
    for (Face& face : faces_) {
        for (const bool stale : {false, true}) {
            for (const bool lit : {false, true}) {
                QPixmap& look = face.looks[lookIndex(lit, stale)];
                // Copies in device pixels: a box at (10, 4), 20 by 20, at ratio 2 takes the source
                // rectangle (20, 8, 40, 40); setting the ratio back makes it paint 20 by 20.
                look = beneath.copy(QRect(face.box.topLeft() * beneath.devicePixelRatio(),
                                          face.box.size() * beneath.devicePixelRatio()));
                look.setDevicePixelRatio(beneath.devicePixelRatio());
                QPainter painter(&look);
                // drawFace works in view coordinates; this shift puts the face's corner at the
                // pixmap's origin.
                painter.translate(-face.box.topLeft());
                drawFace(painter, face, lit, stale);
            }
        }
    }
    looksDrawn_ = true;
    // Every pixel of the shape is drawn: nothing beneath needs repainting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LampsView::forgetLooks()
{
    looksDrawn_ = false;
    // Without the cache the view no longer covers every pixel, so the parent paints beneath it
    // again.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    for (Face& face : faces_)
        face.looks = {};
}

} // namespace orvix::console
