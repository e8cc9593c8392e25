#pragma once

#include "trend/decimation.h"
#include "trend/time_view.h"

#include <QChartView>
#include <QLineSeries>

#include <array>
#include <optional>
#include <vector>

class QDateTimeAxis;
class QValueAxis;

namespace orvix::trendwindow {

class TrendLinesItem;

// The trend's plot: the six levels against the time of day, signal solid and
// noise dashed in the channels' colours, each level's line broken where its
// runs are, and the noise threshold as a dotted line. Qt Charts gives the
// axes, grid and legend; the lines are drawn by a TrendLinesItem. The legend
// shows or hides a level; the wheel and a drag scroll the plot; pointing at
// it asks for a read-out.
class TrendChart final : public QChartView {
    Q_OBJECT
public:
    explicit TrendChart(QWidget* parent);

    // `clockAtOrigin`: the time of day of the recording's origin (zero for
    // a file with relative times only).
    void showLines(const trend::LevelLines& lines, trend::TimeRange range, trend::Millis clockAtOrigin);
    void showThreshold(int noise);

    // The plot area's width in pixels: the columns a stretch is drawn in.
    int plotColumns() const;
    // The plot area's left edge and width in this widget's coordinates.
    std::pair<int, int> plotSpan() const;
    bool levelShown(std::size_t level) const { return shown_[level]; }
    void setLevelShown(std::size_t level, bool shown);
    // Each run's points of one level as drawn: x in ms since the origin.
    std::vector<std::vector<QPointF>> runsOf(std::size_t level) const;

    // The object name of a level's legend entry's series.
    static QString seriesName(std::size_t level);

signals:
    // The wheel or a drag moved the view by this much (back when negative).
    void scrolled(trend::Millis by);
    // The time under the pointer, in ms since the origin; nothing once it left the plot.
    void pointedAt(std::optional<trend::Millis> at);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::optional<trend::Millis> timeAt(QPointF position) const;
    void placeThreshold();
    void placeCursor(std::optional<trend::Millis> at);

    QDateTimeAxis* timeAxis_ = nullptr;
    QValueAxis* levelAxis_ = nullptr;
    QLineSeries* threshold_ = nullptr;
    int thresholdValue_ = 0;
    QLineSeries* cursor_ = nullptr;
    // Empty, by level: their legend entries.
    std::array<QLineSeries*, trend::kLevelCount> legend_{};
    TrendLinesItem* lines_ = nullptr;
    std::array<bool, trend::kLevelCount> shown_{};
    trend::TimeRange range_{};
    double xOrigin_ = 0;  // the axis' value at the origin
    std::optional<int> dragFrom_;  // x where a drag started or last moved
};

} // namespace orvix::trendwindow
