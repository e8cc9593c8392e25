/*
 * Draws the decimated level lines as one polyline per run. Only levels switched on are drawn, each
 * with its own pen, clipped to the plot area set by the chart.
 */
#include "trend_lines_item.h"

#include <QPainter>
#include <QPolygonF>

namespace orvix::trendwindow {

TrendLinesItem::TrendLinesItem(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    // Every level starts visible until setLevelShown turns one off.
    shown_.fill(true);
}

void TrendLinesItem::setPlotArea(const QRectF& area)
{
    // boundingRect returns area_, so the scene must be told before the area changes or it keeps
    // the old bounds.
    prepareGeometryChange();
    area_ = area;
}

void TrendLinesItem::showLines(trend::LevelLines lines, trend::TimeRange range)
{
    lines_ = std::move(lines);
    range_ = range;
    update();
}

void TrendLinesItem::setLevelShown(std::size_t level, bool shown)
{
    shown_[level] = shown;
    update();
}

void TrendLinesItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double length = static_cast<double>(range_.length().count());
    if (length <= 0 || area_.isEmpty())
        return;
    const double xScale = area_.width() / length;
    // A level of kLevelTop reaches the area's top and 0 its bottom.
    const double yScale = area_.height() / kLevelTop;
    painter->setClipRect(area_);
    QPolygonF polyline;
    // Each run is drawn as a separate polyline, so gaps between runs stay open.
    for (std::size_t level = 0; level < trend::kLevelCount; ++level) {
        if (!shown_[level])
            continue;
        painter->setPen(pens_[level]);
        for (const trend::LineRun& run : lines_[level]) {
            polyline.clear();
            // Time maps linearly onto the width: with a range from 1000 to 61000 ms over 600 px,
            // xScale is 0.01, so a point at 31000 ms lands 300 px right of the left edge.
            for (const trend::LinePoint& point : run)
                polyline.append(QPointF(area_.left() + (static_cast<double>(point.ms) - static_cast<double>(range_.from.count())) * xScale,
                                        area_.bottom() - point.value * yScale));
            painter->drawPolyline(polyline);
        }
    }
}

} // namespace orvix::trendwindow
