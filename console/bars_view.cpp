#include "bars_view.h"

#include "stale_grey.h"

#include <QFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include <algorithm>

namespace orvix::console {

namespace {

// Whether `region` reaches into the box's border, not only its inside.
bool touchesBorder(const QRegion& region, const QRect& frame, const QRect& inside)
{
    return std::any_of(region.begin(), region.end(), [&](const QRect& rect) {
        const QRect part = rect & frame;
        return !part.isEmpty() && !inside.contains(part);
    });
}

} // namespace

BarsView::BarsView(std::span<const Bar> bars, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("barsView"));
    // The borders and insides cover every pixel of the shape.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);

    QRegion shape;
    for (const Bar& bar : bars) {
        const QRect frame(bar.box->mapTo(parent, QPoint(0, 0)), bar.box->size());
        const QRect inside = frame.adjusted(kBarBorderPx, kBarBorderPx, -kBarBorderPx, -kBarBorderPx);
        boxes_.push_back({bar.box, bar.colour, frame, inside, std::nullopt, std::nullopt});
        shape += frame;
    }
    const QPoint corner = shape.boundingRect().topLeft();
    for (Box& box : boxes_) {
        box.frame.translate(-corner);
        box.inside.translate(-corner);
    }
    setGeometry(shape.boundingRect());
    setMask(shape.translated(-corner));
}

void BarsView::setLevel(std::size_t bar, int level)
{
    boxes_.at(bar).level = level;
}

int BarsView::level(const QWidget& box) const
{
    const auto found = std::find_if(boxes_.begin(), boxes_.end(), [&](const Box& b) { return b.place == &box; });
    return found != boxes_.end() ? found->level.value_or(0) : 0;
}

std::optional<BarPixels> BarsView::pixelsOf(const Box& box)
{
    if (!box.level)
        return std::nullopt;
    return barPixels(*box.level);
}

void BarsView::showChanges()
{
    QRegion changed;
    for (Box& box : boxes_) {
        const std::optional<BarPixels> now = pixelsOf(box);
        // Most new levels land on the pixel rows already shown.
        if (now == box.shown)
            continue;
        // Only the rows between the old and the new top change while the bar
        // keeps its foot and sides.
        if (now && box.shown && now->left == box.shown->left && now->right == box.shown->right &&
            now->bottom == box.shown->bottom) {
            const int from = std::min(now->top, box.shown->top);
            const int to = std::max(now->top, box.shown->top);
            changed += QRect(box.inside.left(), box.inside.top() + from, box.inside.width(), to - from);
        } else {
            changed += box.inside;
        }
        box.shown = now;
    }
    // At once rather than update(): a posted request would wake the event
    // loop once more for every picture. Lamps marked for an update just
    // before are painted in the same pass.
    if (!changed.isEmpty())
        repaint(changed);
}

void BarsView::setStale(bool stale)
{
    if (stale == stale_)
        return;
    stale_ = stale;
    QRegion drawn;
    for (const Box& box : boxes_) {
        if (box.shown)
            drawn += box.inside;
    }
    update(drawn);
}

void BarsView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const Box& box : boxes_) {
        if (!event->region().intersects(box.frame))
            continue;
        // A picture of the stream repaints rows inside the boxes only.
        if (touchesBorder(event->region(), box.frame, box.inside))
            paintBorder(painter, box);
        paintInside(painter, box);
    }
}

void BarsView::paintBorder(QPainter& painter, const Box& box) const
{
    QStyleOptionFrame border;
    border.initFrom(this);
    border.frameShape = QFrame::Panel;
    border.state |= QStyle::State_Sunken;
    border.lineWidth = kBarBorderPx;
    border.rect = box.frame;
    style()->drawControl(QStyle::CE_ShapedFrame, &border, &painter, this);
}

void BarsView::paintInside(QPainter& painter, const Box& box) const
{
    const std::optional<BarPixels> bar = pixelsOf(box);
    if (!bar) {
        painter.fillRect(box.inside, Qt::white);
        return;
    }
    // Each pixel once: white above the bar and beside it, the bar, and below
    // it what the foot leaves.
    const QRect& in = box.inside;
    const QRect barRect(in.topLeft() + QPoint(bar->left, bar->top), in.topLeft() + QPoint(bar->right, bar->bottom));
    const QRect white[] = {
        QRect(QPoint(in.left(), in.top()), QPoint(in.right(), barRect.top() - 1)),
        QRect(QPoint(in.left(), barRect.top()), QPoint(barRect.left() - 1, barRect.bottom())),
        QRect(QPoint(barRect.right() + 1, barRect.top()), QPoint(in.right(), barRect.bottom())),
        QRect(QPoint(in.left(), barRect.bottom() + 1), QPoint(in.right(), in.bottom())),
    };
    for (const QRect& rest : white) {
        if (rest.isValid())
            painter.fillRect(rest, Qt::white);
    }
    painter.fillRect(barRect, stale_ ? kStaleGrey : box.colour);
}

} // namespace orvix::console
