#pragma once

#include "trend/decimation.h"
#include "trend/time_view.h"

#include <QGraphicsItem>
#include <QPen>

#include <array>

namespace orvix::trendwindow {

// The six levels' lines, drawn straight into the chart's plot area as
// polylines with thin (cosmetic) pens. A line series of Qt Charts would, for
// every point on every redraw, work out a stroked outline of its line for
// hit-testing, which at the line's full rate costs far more than the drawing.
class TrendLinesItem final : public QGraphicsItem {
public:
    static constexpr double kLevelTop = 255.0;  // levels are bytes: the plot's top

    explicit TrendLinesItem(QGraphicsItem* parent);

    void setPens(const std::array<QPen, trend::kLevelCount>& pens) { pens_ = pens; }
    void setPlotArea(const QRectF& area);
    void showLines(trend::LevelLines lines, trend::TimeRange range);
    void setLevelShown(std::size_t level, bool shown);

    const trend::LevelLines& lines() const { return lines_; }

    QRectF boundingRect() const override { return area_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    std::array<QPen, trend::kLevelCount> pens_;
    std::array<bool, trend::kLevelCount> shown_{};
    QRectF area_;
    trend::LevelLines lines_;
    trend::TimeRange range_{};
};

} // namespace orvix::trendwindow
