#include "painted_beneath.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace orvix::console {

namespace {

// Renders what `painted` paints of `area` (in the coordinates of `level`, an
// ancestor of or `painted` itself) into `painter`, whose origin is the
// area's bounding rectangle's top left corner.
void renderPart(QPainter& painter, QWidget& painted, const QWidget& level, const QRegion& area,
                QWidget::RenderFlags flags)
{
    const QPoint origin = painted.mapTo(&level, QPoint(0, 0));
    const QRegion part = area.translated(-origin) & painted.rect();
    if (part.isEmpty())
        return;
    const QPoint target = part.boundingRect().topLeft() + origin - area.boundingRect().topLeft();
    painted.render(&painter, target, part, flags);
}

} // namespace

QPixmap paintedBeneath(const QWidget& widget, const QRegion& area)
{
    const qreal ratio = widget.devicePixelRatioF();
    QPixmap pixmap(area.boundingRect().size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    QPainter painter(&pixmap);

    // From the window down to the widget's parent.
    std::vector<QWidget*> chain;
    for (QWidget* level = widget.parentWidget(); level != nullptr; level = level->parentWidget()) {
        chain.push_back(level);
        if (level->isWindow())
            break;
    }
    std::reverse(chain.begin(), chain.end());

    for (std::size_t i = 0; i < chain.size(); ++i) {
        QWidget& level = *chain[i];
        const QRegion inLevel = area.translated(widget.mapTo(&level, QPoint(0, 0)));
        renderPart(painter, level, level, inLevel,
                   level.isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
        // The children stacked below the next one down the chain, each with its own.
        const QObject* next = i + 1 < chain.size() ? static_cast<const QObject*>(chain[i + 1]) : &widget;
        for (QObject* child : level.children()) {
            if (child == next)
                break;
            auto* sibling = qobject_cast<QWidget*>(child);
            if (sibling != nullptr && !sibling->isWindow() && !sibling->isHidden())
                renderPart(painter, *sibling, level, inLevel, QWidget::DrawChildren);
        }
    }
    return pixmap;
}

} // namespace orvix::console
