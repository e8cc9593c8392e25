#pragma once

#include "trend/recording.h"
#include "trend/span_statistics.h"
#include "trend/time_view.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace orvix::ui {
class MessagePresenter;
}

namespace orvix::trendwindow {

class TrendChart;
class TrendFileDialogs;
class TrendMarks;

// The "Trend" window: each channel's signal and noise against time, with its
// status bits as marks under the plot, over a span of 1 min, 10 min, 1 h or
// all of the recording. It follows the newest data until the wheel, a drag
// or "Pause" holds it; pointing at the plot reads out a frame; the table
// gives each level's figures over the span. It saves the recording as CSV
// and the plot as a picture, and opens a saved CSV in a window of its own.
class TrendWindow final : public QWidget {
    Q_OBJECT
public:
    using Now = std::function<trend::Recording::Clock::time_point()>;
    // Redrawn at most this often, and no more often than the span moves by a pixel.
    static constexpr std::chrono::milliseconds kFastestRedraw{200};
    static constexpr std::chrono::milliseconds kSlowestRedraw{1000};
    // The statistics follow a moving span this often at most.
    static constexpr std::chrono::milliseconds kStatisticsInterval{500};
    static constexpr int kDefaultThreshold = 100;

    // The console's own recording, following its clock.
    TrendWindow(const trend::Recording& live, Now now, TrendFileDialogs& dialogs, ui::MessagePresenter& presenter,
                QWidget* parent);
    // A recording opened from `path`.
    TrendWindow(std::unique_ptr<trend::Recording> opened, const QString& path, TrendFileDialogs& dialogs,
                ui::MessagePresenter& presenter, QWidget* parent);

    void setSpan(trend::Span span);
    void setPaused(bool paused);
    void openData();
    void saveData();
    void savePicture();
    // Draws the span as it stands now, with its statistics.
    void redraw();

    const trend::Recording& recording() const { return *recording_; }
    const trend::TimeView& view() const { return view_; }
    // What the plot shows now, in ms since the recording's origin.
    trend::TimeRange shownRange() const { return shown_; }
    TrendChart& chart() const { return *chart_; }
    TrendMarks& marks() const { return *marks_; }
    QString readout() const;
    QString statisticsText(std::size_t level, std::size_t column) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TrendWindow(const trend::Recording* recording, TrendFileDialogs& dialogs, ui::MessagePresenter& presenter,
                QWidget* parent);
    void build();
    // The first frame's time and the newest moment, in ms since the origin.
    std::optional<std::pair<trend::Millis, trend::Millis>> extent() const;
    void tick();
    void scroll(trend::Millis by);
    void pointAt(std::optional<trend::Millis> at);
    void drawPlot();
    void showStatistics();
    void showPaused();
    trend::Millis clockAtOrigin() const;

    std::unique_ptr<trend::Recording> opened_;  // a file's, owned here
    const trend::Recording* recording_;
    Now now_;  // live only
    TrendFileDialogs& dialogs_;
    ui::MessagePresenter& presenter_;

    trend::TimeView view_;
    trend::TimeRange shown_{};
    std::uint64_t drawnAdded_ = 0;
    std::optional<trend::Millis> pointed_;
    std::chrono::milliseconds sinceStatistics_{0};

    QWidget* plots_ = nullptr;
    TrendChart* chart_ = nullptr;
    TrendMarks* marks_ = nullptr;
    QButtonGroup* spans_ = nullptr;
    QPushButton* pause_ = nullptr;
    QSpinBox* threshold_ = nullptr;
    QLabel* readout_ = nullptr;
    QLabel* spanFrames_ = nullptr;
    QTableWidget* statistics_ = nullptr;
    QTimer refresh_;
};

} // namespace orvix::trendwindow
