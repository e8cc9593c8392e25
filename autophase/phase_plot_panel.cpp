/*
 * Draws one sync mode's noise against phase. Each layer has one ChannelLines per channel, a hollow
 * scatter marker for the quietest phase, and a shared two-point vertical line for the chosen
 * phase. ChannelLines::show compares the runs it is given with the ones it drew last. It hands the
 * chart only appended points or replaced runs, and adds or removes series as the run count
 * changes. The constructor creates every series up front, the compared layer first, so later calls
 * only refill them. A left click in the plot area is rounded to a phase and emitted.
 */
#include "phase_plot_panel.h"

#include "phase/phase_plot_texts.h"
#include "ui/channel_colours.h"

#include <QCoreApplication>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace orvix::autophase {

namespace {

// The first table column holds the labels, so each remaining column is one channel.
constexpr int kChannels = phase::kTableColumns - 1;
constexpr double kNoiseTop = 255.0;  // noise is one byte

// Layer's values in enum order, Current then Compared, index the per-layer arrays.
std::size_t at(PhasePlotPanel::Layer layer)
{
    return static_cast<std::size_t>(layer);
}

// The from argument skips points the series already has; it must not exceed run.size(), since the
// unsigned subtraction would wrap.
QList<QPointF> pointsOf(const phase::PlotRun& run, std::size_t from = 0)
{
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(run.size() - from));
    for (std::size_t i = from; i < run.size(); ++i)
        points.append(QPointF(run[i].phase, run[i].noise));
    return points;
}

// True when start is a prefix of run. An empty start is a prefix of every run, so a run's first
// points are appended rather than replaced.
bool startsWith(const phase::PlotRun& run, const phase::PlotRun& start)
{
    return run.size() >= start.size() && std::equal(start.begin(), start.end(), run.begin());
}

// Example for the compared layer with phase 37 and noises 12, 40, 9: "File's quietest phase 37:
// CH1 12, CH2 40, CH3 9".
QString quietestLabel(PhasePlotPanel::Layer layer, const std::optional<phase::QuietPhase>& quietest)
{
    const QString whose = layer == PhasePlotPanel::Layer::Current
                              ? QCoreApplication::translate("orvix", phase::text::kQuietestPhase)
                              : QCoreApplication::translate("orvix", "File's quietest phase");
    if (!quietest)
        return QCoreApplication::translate("orvix", "%1: no complete row").arg(whose);
    return QCoreApplication::translate("orvix", "%1 %2: CH1 %3, CH2 %4, CH3 %5")
        .arg(whose)
        .arg(quietest->phase)
        .arg(quietest->noise[0])
        .arg(quietest->noise[1])
        .arg(quietest->noise[2]);
}

// This hides or shows the series' legend markers, not the series itself.
void setLegendVisible(QChart& chart, QAbstractSeries* series, bool visible)
{
    for (QLegendMarker* marker : chart.legend()->markers(series))
        marker->setVisible(visible);
}

} // namespace

// The first series is made at once, so the channel has its legend entry before any data arrives.
ChannelLines::ChannelLines(QChart& chart, std::array<QValueAxis*, 2> axes, const Style& style)
    : chart_(chart), axes_(axes), pen_(style.pen), name_(style.name), seriesName_(style.seriesName),
      alwaysInLegend_(style.alwaysInLegend)
{
    addSeries();
}

QLineSeries* ChannelLines::addSeries()
{
    auto* series = new QLineSeries;
    series->setObjectName(seriesName_);
    series->setName(name_);
    series->setPen(pen_);
    chart_.addSeries(series);
    for (QValueAxis* axis : axes_)
        series->attachAxis(axis);
    // One legend entry per channel, however many gaps break its line.
    setLegendVisible(chart_, series, series_.empty());
    series_.push_back(series);
    return series;
}

// Takes the runs by value and keeps them in shown_, to diff against on the next call.
void ChannelLines::show(std::vector<phase::PlotRun> runs)
{
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // i grows by one, so at most one series is added per step, exactly when the runs outnumber
        // the series.
        if (i == series_.size())
            addSeries();
        const phase::PlotRun& run = runs[i];
        if (i < shown_.size() && run == shown_[i])
            continue;
        // Example: the shown run has 5 points and the new one has 6 starting with those 5, so only
        // point 5 is appended. Any other difference replaces the whole run.
        if (i < shown_.size() && startsWith(run, shown_[i]))
            series_[i]->append(pointsOf(run, shown_[i].size()));
        else
            series_[i]->replace(pointsOf(run));
    }
    // At least one series is kept so the legend-carrying first one survives. With no runs it is
    // trimmed to one series and then cleared below.
    const std::size_t keep = std::max<std::size_t>(runs.size(), 1);
    while (series_.size() > keep) {
        chart_.removeSeries(series_.back());
        delete series_.back();
        series_.pop_back();
    }
    if (runs.empty())
        series_.front()->clear();
    // Compared lines leave the legend while empty; current lines stay in it.
    setLegendVisible(chart_, series_.front(), alwaysInLegend_ || !runs.empty());
    shown_ = std::move(runs);
}

// Given its chart at once: setChart() would leave the view's first chart to
// whoever took it, and nobody does.
PhasePlotPanel::PhasePlotPanel(int syncMode, QWidget* parent)
    : QChartView(new QChart, parent), syncMode_(syncMode)
{
    // syncMode indexes the name table unchecked, so it must be a valid mode.
    const std::string_view mode = unit::kSyncModeNames[static_cast<std::size_t>(syncMode)];
    chart()->setTitle(QString::fromLatin1(mode.data(), static_cast<qsizetype>(mode.size())));
    chart()->legend()->setAlignment(Qt::AlignBottom);  // both panels keep the same plot width
    setRenderHint(QPainter::Antialiasing);

    phaseAxis_ = new QValueAxis;
    // Phases run from 0 to kPhasesPerHalf - 1, with a tick every 20 counted from 0.
    phaseAxis_->setRange(0, phase::kPhasesPerHalf - 1);
    phaseAxis_->setTickType(QValueAxis::TicksDynamic);
    phaseAxis_->setTickAnchor(0);
    phaseAxis_->setTickInterval(20);
    phaseAxis_->setLabelFormat(QStringLiteral("%d"));
    phaseAxis_->setTitleText(QCoreApplication::translate("orvix", phase::text::kPhaseAxis));
    noiseAxis_ = new QValueAxis;
    noiseAxis_->setRange(0, kNoiseTop);
    noiseAxis_->setTickType(QValueAxis::TicksDynamic);
    noiseAxis_->setTickAnchor(0);
    noiseAxis_->setTickInterval(50);
    noiseAxis_->setLabelFormat(QStringLiteral("%d"));
    noiseAxis_->setTitleText(QCoreApplication::translate("orvix", phase::text::kNoiseAxis));
    chart()->addAxis(phaseAxis_, Qt::AlignBottom);
    chart()->addAxis(noiseAxis_, Qt::AlignLeft);

    // The file's lines first, so that the table's are drawn over them.
    for (const Layer layer : {Layer::Compared, Layer::Current}) {
        for (int channel = 0; channel < kChannels; ++channel) {
            QColor colour = ui::kChannelColours[static_cast<std::size_t>(channel)];
            QPen pen(colour, 2);
            QString name = QStringLiteral("CH%1").arg(channel + 1);
            if (layer == Layer::Compared) {
                colour.setAlpha(150);
                pen = QPen(colour, 1.5, Qt::DashLine);
                name += QCoreApplication::translate("orvix", ", file");
            }
            // Only the current layer is always listed in the legend.
            lines_[at(layer)].emplace_back(*chart(), std::array{phaseAxis_, noiseAxis_},
                                           ChannelLines::Style{pen, name, linesName(layer, channel),
                                                               layer == Layer::Current});
        }
    }
    // Added after all lines, so the markers draw over them: a grey square for the file and a black
    // circle for the table.
    quietest_[at(Layer::Compared)] = addMarker(Layer::Compared, QScatterSeries::MarkerShapeRectangle, Qt::gray);
    quietest_[at(Layer::Current)] = addMarker(Layer::Current, QScatterSeries::MarkerShapeCircle, Qt::black);

    // Added last, so it lies over everything. It gets a name only when a phase is shown.
    chosen_ = new QLineSeries;
    chosen_->setObjectName(QString::fromLatin1(kChosenName));
    chosen_->setPen(QPen(Qt::black, 1));
    attach(chosen_);

    // Hides the compared entries and marker until a file is drawn, and hides the chosen line until
    // a phase is chosen.
    clearLines(Layer::Compared);
    showChosen(std::nullopt);
}

// Transparent fill with a coloured border, so the lines stay visible through the marker.
QScatterSeries* PhasePlotPanel::addMarker(Layer layer, QScatterSeries::MarkerShape shape, const QColor& colour)
{
    auto* marker = new QScatterSeries;
    marker->setObjectName(quietestName(layer));
    marker->setMarkerShape(shape);
    marker->setMarkerSize(11);
    marker->setColor(Qt::transparent);
    marker->setBorderColor(colour);
    marker->setPen(QPen(colour, 2));
    attach(marker);
    return marker;
}

// The series must be in the chart before it can attach the chart's axes.
void PhasePlotPanel::attach(QAbstractSeries* series)
{
    chart()->addSeries(series);
    series->attachAxis(phaseAxis_);
    series->attachAxis(noiseAxis_);
}

// Example: Compared and channel 0 give "compared-ch1".
QString PhasePlotPanel::linesName(Layer layer, int channel)
{
    return QStringLiteral("%1-ch%2").arg(layer == Layer::Current ? "current" : "compared").arg(channel + 1);
}

QString PhasePlotPanel::quietestName(Layer layer)
{
    return layer == Layer::Current ? QStringLiteral("quietest") : QStringLiteral("compared-quietest");
}

// Each channel's ChannelLines diffs the new runs against what it already shows, so unchanged runs
// cost nothing.
void PhasePlotPanel::showLines(Layer layer, const phase::PhaseTable& table)
{
    for (int channel = 0; channel < kChannels; ++channel)
        lines_[at(layer)][static_cast<std::size_t>(channel)].show(phase::noiseRuns(table, syncMode_, channel));
}

// Each channel keeps one empty series. Only the compared layer's marker is cleared here.
void PhasePlotPanel::clearLines(Layer layer)
{
    for (ChannelLines& lines : lines_[at(layer)])
        lines.show({});
    if (layer == Layer::Compared)
        showQuietest(layer, std::nullopt);
}

// One point per channel, all at the same phase. Example: phase 37 with noises 12, 40, 9 gives
// (37,12), (37,40), (37,9).
void PhasePlotPanel::showQuietest(Layer layer, const std::optional<phase::QuietPhase>& quietest)
{
    QScatterSeries* marker = quietest_[at(layer)];
    QList<QPointF> points;
    if (quietest) {
        for (const int noise : quietest->noise)
            points.append(QPointF(quietest->phase, noise));
    }
    marker->replace(points);
    marker->setName(quietestLabel(layer, quietest));
    setLegendVisible(*chart(), marker, layer == Layer::Current || quietest.has_value());
}

// A vertical line at the phase spanning the whole noise axis, from 0 to 255.
void PhasePlotPanel::showChosen(std::optional<int> phase)
{
    if (phase) {
        chosen_->replace({QPointF(*phase, 0), QPointF(*phase, kNoiseTop)});
        chosen_->setName(QCoreApplication::translate("orvix", "Chosen phase %1").arg(*phase));
    } else {
        chosen_->clear();
    }
    setLegendVisible(*chart(), chosen_, phase.has_value());
}

void PhasePlotPanel::mousePressEvent(QMouseEvent* event)
{
    // The view position goes through scene coordinates to chart coordinates, to be tested against
    // the plot area.
    const QPointF scenePoint = mapToScene(event->position().toPoint());
    const QPointF chartPoint = chart()->mapFromScene(scenePoint);
    if (event->button() == Qt::LeftButton && chart()->plotArea().contains(chartPoint)) {
        // Example: x of 41.6 gives phase 42. The clamp keeps edge clicks inside 0 to
        // kPhasesPerHalf - 1.
        const double phase = std::round(chart()->mapToValue(chartPoint).x());
        emit phaseClicked(std::clamp(static_cast<int>(phase), 0, phase::kPhasesPerHalf - 1));
        event->accept();
        return;
    }
    // Other buttons, and clicks outside the plot area, get the chart view's own handling.
    QChartView::mousePressEvent(event);
}

} // namespace orvix::autophase
