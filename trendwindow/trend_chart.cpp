/*
 * Builds and drives the trend's chart view. Qt Charts supplies the axes and legend, while a
 * TrendLinesItem over the chart draws the levels' lines. The six level series get no points: they
 * exist for their legend entries, whose clicks show or hide a level. Two more series draw the
 * threshold and the pointer's cursor. Every x value is xOrigin_ plus ms since the recording's
 * origin, and showLines sets xOrigin_ and range_, which the threshold, the cursor and scrolling
 * all use. Wheel and drag movements become a scrolled signal in ms, and pointer moves emit
 * pointedAt.
 */
#include "trend_chart.h"

#include "ui/translated_text.h"
#include "trend_lines_item.h"
#include "ui/channel_colours.h"
#include "trend_texts.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QValueAxis>
#include <QWheelEvent>

#include <cmath>

namespace orvix::trendwindow {

namespace {

constexpr double kLevelTop = TrendLinesItem::kLevelTop;
constexpr int kTimeTicks = 7;
// One notch of the wheel moves the view by a tenth of its span.
constexpr int kNotch = 120;
constexpr int kNotchesPerSpan = 10;

// The time axis counts from a local midnight: its labels then read as times
// of day, or as elapsed times for a file that has no time of day.
double axisMidnight()
{
    // Any fixed date would do here, since only the time part reaches the HH:mm:ss labels.
    return static_cast<double>(QDateTime(QDate(2000, 1, 1), QTime(0, 0)).toMSecsSinceEpoch());
}

// Thin lines: a wider pen is stroked as an outline, point by point.
QPen levelPen(std::size_t level)
{
    // Cosmetic with width 1, so the line stays one pixel wide whatever the scene's scale.
    QPen pen(ui::kChannelColours[trend::channelOf(level)], 1);
    pen.setCosmetic(true);
    if (trend::isNoise(level))
        pen.setStyle(Qt::DashLine);
    return pen;
}

} // namespace

TrendChart::TrendChart(QWidget* parent) : QChartView(new QChart, parent)
{
    setObjectName(QStringLiteral("trendChart"));
    // All six levels start shown.
    shown_.fill(true);
    chart()->legend()->setAlignment(Qt::AlignTop);
    chart()->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);  // solid or dashed, as drawn
    chart()->setMargins(QMargins(4, 4, 4, 4));

    timeAxis_ = new QDateTimeAxis(this);
    timeAxis_->setFormat(QStringLiteral("HH:mm:ss"));
    timeAxis_->setTickCount(kTimeTicks);
    levelAxis_ = new QValueAxis(this);
    // Levels run from 0 to the lines item's top, with ticks every 50 from 0.
    levelAxis_->setRange(0, kLevelTop);
    levelAxis_->setTickType(QValueAxis::TicksDynamic);
    levelAxis_->setTickAnchor(0);
    levelAxis_->setTickInterval(50);
    levelAxis_->setLabelFormat(QStringLiteral("%d"));
    levelAxis_->setTitleText(ui::translated(trend_text::kLevelAxis));
    chart()->addAxis(timeAxis_, Qt::AlignBottom);
    chart()->addAxis(levelAxis_, Qt::AlignLeft);

    // The same pens go to the legend series and to the lines item, so each legend marker's colour
    // and dash match the line it names.
    std::array<QPen, trend::kLevelCount> pens;
    for (std::size_t level = 0; level < trend::kLevelCount; ++level) {
        pens[level] = levelPen(level);
        auto* series = new QLineSeries(this);
        series->setObjectName(seriesName(level));
        series->setName(ui::translated(trend_text::kLevels[level]));
        series->setPen(pens[level]);
        chart()->addSeries(series);
        series->attachAxis(timeAxis_);
        series->attachAxis(levelAxis_);
        // Kept by level for the legend's markers, and as the series timeAt maps through.
        legend_[level] = series;
    }
    lines_ = new TrendLinesItem(chart());
    lines_->setPens(pens);
    // The lines item is told each new plot area, as on a resize, to draw within it.
    connect(chart(), &QChart::plotAreaChanged, this, [this](const QRectF& area) { lines_->setPlotArea(area); });
    threshold_ = new QLineSeries(this);
    threshold_->setObjectName(QStringLiteral("threshold"));
    threshold_->setName(ui::translated(trend_text::kThresholdLine));
    threshold_->setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
    chart()->addSeries(threshold_);
    threshold_->attachAxis(timeAxis_);
    threshold_->attachAxis(levelAxis_);

    // A thin line where the pointer is, for the read-out.
    cursor_ = new QLineSeries(this);
    cursor_->setObjectName(QStringLiteral("cursor"));
    cursor_->setPen(QPen(Qt::gray, 1));
    chart()->addSeries(cursor_);
    cursor_->attachAxis(timeAxis_);
    cursor_->attachAxis(levelAxis_);
    // The cursor gets no legend entry.
    for (QLegendMarker* marker : chart()->legend()->markers(cursor_))
        marker->setVisible(false);

    // Clicking a level's legend marker flips it between shown and hidden; each lambda captures its
    // own level by value.
    for (std::size_t level = 0; level < trend::kLevelCount; ++level) {
        for (QLegendMarker* marker : chart()->legend()->markers(legend_[level]))
            connect(marker, &QLegendMarker::clicked, this, [this, level] { setLevelShown(level, !shown_[level]); });
    }
    setFrameShape(QFrame::NoFrame);  // the plot's pixels then are the widget's
    // Tracking makes moves with no button down reach mouseMoveEvent, for the read-out.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

QString TrendChart::seriesName(std::size_t level)
{
    return QStringLiteral("level%1").arg(level);
}

void TrendChart::showLines(const trend::LevelLines& lines, trend::TimeRange range, trend::Millis clockAtOrigin)
{
    range_ = range;
    // xOrigin_ is the axis value at ms 0: with clockAtOrigin 14:03:22.512, ms 1000 lands at
    // 14:03:23.512 on the axis.
    xOrigin_ = axisMidnight() + static_cast<double>(clockAtOrigin.count());
    timeAxis_->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(xOrigin_) + range.from.count()),
                        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(xOrigin_) + range.to.count()));
    lines_->showLines(lines, range);
    // The threshold line spans the range, so it is placed again for the new one.
    placeThreshold();
}

void TrendChart::showThreshold(int noise)
{
    thresholdValue_ = noise;
    placeThreshold();
}

void TrendChart::placeThreshold()
{
    // Two points at the range's ends give a flat line at the threshold's level.
    threshold_->replace({QPointF(xOrigin_ + static_cast<double>(range_.from.count()), thresholdValue_),
                         QPointF(xOrigin_ + static_cast<double>(range_.to.count()), thresholdValue_)});
}

void TrendChart::setLevelShown(std::size_t level, bool shown)
{
    shown_[level] = shown;
    lines_->setLevelShown(level, shown);
    // Its legend entry stays, dimmed, to be clicked again.
    for (QLegendMarker* marker : chart()->legend()->markers(legend_[level])) {
        QColor label = marker->labelBrush().color();
        // A hidden level's label is dimmed to 40 % alpha.
        label.setAlphaF(shown ? 1.0 : 0.4);
        marker->setLabelBrush(label);
    }
}

std::vector<std::vector<QPointF>> TrendChart::runsOf(std::size_t level) const
{
    std::vector<std::vector<QPointF>> runs;
    for (const trend::LineRun& run : lines_->lines()[level]) {
        std::vector<QPointF> points;
        for (const trend::LinePoint& point : run)
            points.emplace_back(point.ms, point.value);
        runs.push_back(std::move(points));
    }
    return runs;
}

int TrendChart::plotColumns() const
{
    // At least 1, so the drag's division by it is never by zero before layout gives the plot a
    // width.
    return std::max(1, static_cast<int>(chart()->plotArea().width()));
}

std::pair<int, int> TrendChart::plotSpan() const
{
    const QRectF area = chart()->plotArea();
    // The plot's top-left corner mapped from scene to widget coordinates.
    const QPoint left = mapFromScene(area.topLeft());
    return {left.x(), static_cast<int>(area.width())};
}

std::optional<trend::Millis> TrendChart::timeAt(QPointF position) const
{
    const QPointF scene = mapToScene(position.toPoint());
    // Over the legend, the axes or the margins there is no time.
    if (!chart()->plotArea().contains(scene))
        return std::nullopt;
    // Any series on the time axis maps x alike; xOrigin_ is taken off to give ms since the origin.
    const double x = chart()->mapToValue(chart()->mapFromScene(scene), legend_[0]).x();
    return trend::Millis{static_cast<long long>(std::llround(x - xOrigin_))};
}

void TrendChart::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // The vertical wheel is used first; a horizontal movement only when no vertical one came.
    const int steps = delta.y() != 0 ? delta.y() : delta.x();
    // Away from the user (up) goes back in time.
    emit scrolled(trend::Millis{-static_cast<long long>(steps) * range_.length().count() / (kNotch * kNotchesPerSpan)});
    event->accept();
}

void TrendChart::mousePressEvent(QMouseEvent* event)
{
    QChartView::mousePressEvent(event);  // the legend's clicks
    // The base class runs first so legend clicks still work; a drag starts only inside the plot
    // area.
    if (event->button() == Qt::LeftButton && timeAt(event->position()))
        dragFrom_ = event->position().toPoint().x();
}

void TrendChart::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    const int x = event->position().toPoint().x();
    if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
        // The data follows the pointer: dragging right shows earlier times.
        const long long by = -static_cast<long long>(x - *dragFrom_) * range_.length().count() / plotColumns();
        dragFrom_ = x;
        if (by != 0)
            emit scrolled(trend::Millis{by});
    }
    const std::optional<trend::Millis> at = timeAt(event->position());
    placeCursor(at);
    // Sent on every move, with nothing when the pointer is off the plot.
    emit pointedAt(at);
}

void TrendChart::placeCursor(std::optional<trend::Millis> at)
{
    if (!at) {
        cursor_->clear();
        return;
    }
    const double x = xOrigin_ + static_cast<double>(at->count());
    // A vertical line from level 0 to the top at the pointed time.
    cursor_->replace({QPointF(x, 0), QPointF(x, kLevelTop)});
}

void TrendChart::mouseReleaseEvent(QMouseEvent* event)
{
    QChartView::mouseReleaseEvent(event);
    // Only the left button ends a drag.
    if (event->button() == Qt::LeftButton)
        dragFrom_.reset();
}

void TrendChart::leaveEvent(QEvent* event)
{
    QChartView::leaveEvent(event);
    // Leaving the widget clears the cursor and the read-out alike.
    placeCursor(std::nullopt);
    emit pointedAt(std::nullopt);
}

} // namespace orvix::trendwindow
