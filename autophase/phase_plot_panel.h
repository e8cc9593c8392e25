#pragma once

#include "phase/phase_analysis.h"
#include "phase/phase_plot_series.h"

#include <QChartView>
#include <QColor>
#include <QLineSeries>
#include <QScatterSeries>

#include <array>
#include <optional>
#include <vector>

class QValueAxis;

namespace orvix::autophase {

// The lines of one channel, one series per run so that gaps stay gaps. Only
// what changed is handed to the chart: during a scan that is one appended point.
class ChannelLines {
public:
    struct Style {
        QPen pen;
        QString name;        // in the legend
        QString seriesName;  // the series' object name
        bool alwaysInLegend; // or only while there is a line
    };

    ChannelLines(QChart& chart, std::array<QValueAxis*, 2> axes, const Style& style);

    void show(std::vector<phase::PlotRun> runs);

private:
    QLineSeries* addSeries();

    QChart& chart_;
    std::array<QValueAxis*, 2> axes_;
    QPen pen_;
    QString name_;
    QString seriesName_;
    bool alwaysInLegend_;
    std::vector<phase::PlotRun> shown_;
    std::vector<QLineSeries*> series_;  // the first carries the legend entry and is never removed
};

// One sync mode's noise against phase: the table's three channels, a file's
// dashed under them, each one's quietest phase, and the chosen phase.
class PhasePlotPanel final : public QChartView {
    Q_OBJECT
public:
    enum class Layer : std::uint8_t { Current, Compared };

    PhasePlotPanel(int syncMode, QWidget* parent);

    // The table's lines for this mode, redrawn where they changed.
    void showLines(Layer layer, const phase::PhaseTable& table);
    void clearLines(Layer layer);
    void showQuietest(Layer layer, const std::optional<phase::QuietPhase>& quietest);
    void showChosen(std::optional<int> phase);

    int syncMode() const { return syncMode_; }

    // Object names of the chart's series, for finding them.
    static QString linesName(Layer layer, int channel);
    static QString quietestName(Layer layer);
    static constexpr const char* kChosenName = "chosen";

signals:
    // A click in the plot area, at the phase under it.
    void phaseClicked(int phase);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QScatterSeries* addMarker(Layer layer, QScatterSeries::MarkerShape shape, const QColor& colour);
    void attach(QAbstractSeries* series);

    int syncMode_;
    QValueAxis* phaseAxis_ = nullptr;
    QValueAxis* noiseAxis_ = nullptr;
    std::array<std::vector<ChannelLines>, 2> lines_;  // by layer, then channel
    std::array<QScatterSeries*, 2> quietest_{};       // by layer
    QLineSeries* chosen_ = nullptr;
};

} // namespace orvix::autophase
