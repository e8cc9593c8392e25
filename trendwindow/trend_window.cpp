/*
 * Builds and drives the Trend window over a single trend::Recording. That recording is either the
 * live one, read against a clock function, or one loaded from CSV and owned by the window. Every
 * change of span, pause, scroll, threshold or size ends in redraw. redraw picks the shown range
 * from the TimeView and the recording's extent, feeds decimated lines to the chart and mark
 * columns to the strip, refreshes the read-out and recomputes the statistics table. For a live
 * window, a QTimer that runs only while the window is shown calls tick, which redraws when the
 * clock or new frames move the plot. File actions go through TrendFileDialogs, and failures are
 * reported through the MessagePresenter.
 */
#include "trend_window.h"

#include "ui/translated_text.h"
#include "ui/console_font.h"
#include "ui/message_presenter.h"
#include "trend_chart.h"
#include "trend_file_dialogs.h"
#include "trend_marks.h"
#include "trend_texts.h"

#include "trend/clock_text.h"
#include "trend/decimation.h"
#include "trend/trend_csv.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <variant>

namespace orvix::trendwindow {

namespace {

// Looks up the translation of an English text marked in trend_text.
QString text(const char* english)
{
    return ui::translated(english);
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Turns a CSV refusal into the reason shown after the file's name, filling in the detail, the size
// limit or the line number the refusal carries.
QString refusalText(const trend::CsvRefusal& refusal)
{
    using Kind = trend::CsvRefusal::Kind;
    switch (refusal.kind) {
    case Kind::CannotOpen: return text(trend_text::kCannotOpen).arg(QString::fromStdString(refusal.detail));
    case Kind::NotAFile: return text(trend_text::kNotAFile);
    case Kind::Empty: return text(trend_text::kEmpty);
    // Shifting right by 20 turns bytes into whole MiB: 52428800 >> 20 is 50.
    case Kind::TooLarge: return text(trend_text::kTooLarge).arg(trend::kLargestTrendCsv >> 20);
    case Kind::WrongHeading: return text(trend_text::kWrongHeading);
    case Kind::BadLine: return text(trend_text::kBadLine).arg(refusal.line);
    case Kind::TimeGoesBack: return text(trend_text::kTimeGoesBack).arg(refusal.line);
    case Kind::NoFrames: return text(trend_text::kNoFrames);
    }
    // Reached only if the kind holds a value outside the enumerators listed above.
    return {};
}

QString hexByte(std::uint8_t byte)
{
    // Two upper-case hex digits, zero-padded: 10 gives "0A", 255 gives "FF".
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

// Object names of the span buttons, in the order of trend::kSpans.
constexpr std::array<const char*, trend::kSpans.size()> kSpanNames = {"span1min", "span10min", "span1h", "spanAll"};
constexpr std::size_t kStatisticsColumns = std::size(trend_text::kStatisticsColumns);

} // namespace

// Sets only the shared members and parents the timer to the window. build is left to the public
// constructors, which first set the window's name and title.
TrendWindow::TrendWindow(const trend::Recording* recording, TrendFileDialogs& dialogs, ui::MessagePresenter& presenter,
                         QWidget* parent)
    : QWidget(parent, Qt::Window), recording_(recording), dialogs_(dialogs), presenter_(presenter), refresh_(this)
{
}

TrendWindow::TrendWindow(const trend::Recording& live, Now now, TrendFileDialogs& dialogs, ui::MessagePresenter& presenter,
                         QWidget* parent)
    : TrendWindow(&live, dialogs, presenter, parent)
{
    // now_ is set only here. A non-empty now_ is what makes extent, tick and showEvent treat the
    // window as live.
    now_ = std::move(now);
    setObjectName(QStringLiteral("trendWindow"));
    setWindowTitle(text(trend_text::kTitle));
    build();
}

TrendWindow::TrendWindow(std::unique_ptr<trend::Recording> opened, const QString& path, TrendFileDialogs& dialogs,
                         ui::MessagePresenter& presenter, QWidget* parent)
    : TrendWindow(opened.get(), dialogs, presenter, parent)
{
    // opened_ takes ownership of the object recording_ already points at; moving the unique_ptr
    // leaves that address unchanged.
    opened_ = std::move(opened);
    setObjectName(QStringLiteral("trendFileWindow"));
    setWindowTitle(text(trend_text::kFileTitle).arg(QFileInfo(path).fileName()));
    setAttribute(Qt::WA_DeleteOnClose);  // its recording goes with it
    // build must come first, because setSpan checks a span button and redraws through the chart.
    build();
    // A file is looked at from its start: all of it.
    setSpan(trend::Span::All);
}

void TrendWindow::build()
{
    setFont(ui::consoleFont());  // a window of its own does not take its parent's
    resize(1000, 760);

    auto* controls = new QHBoxLayout;
    spans_ = new QButtonGroup(this);
    // The group id of each button is the span's index in trend::kSpans; the idClicked handler maps
    // it back to the span.
    for (std::size_t i = 0; i < trend::kSpans.size(); ++i) {
        auto* button = new QPushButton(text(trend_text::kSpans[i]), this);
        button->setObjectName(QString::fromLatin1(kSpanNames[i]));
        button->setCheckable(true);
        button->setAutoDefault(false);
        spans_->addButton(button, static_cast<int>(i));
        controls->addWidget(button);
    }
    // The first span's button starts checked; a file window then moves the check to All through
    // setSpan.
    spans_->button(0)->setChecked(true);
    connect(spans_, &QButtonGroup::idClicked, this,
            [this](int id) { setSpan(trend::kSpans[static_cast<std::size_t>(id)]); });
    pause_ = new QPushButton(text(trend_text::kPause), this);
    pause_->setObjectName(QStringLiteral("trendPause"));
    pause_->setCheckable(true);
    pause_->setAutoDefault(false);
    // clicked carries the new checked state, so checking Pause pauses and unchecking it follows
    // the newest data again.
    connect(pause_, &QPushButton::clicked, this, &TrendWindow::setPaused);
    controls->addWidget(pause_);
    controls->addSpacing(16);
    controls->addWidget(new QLabel(text(trend_text::kThreshold), this));
    threshold_ = new QSpinBox(this);
    threshold_->setObjectName(QStringLiteral("trendThreshold"));
    threshold_->setRange(0, 255);
    threshold_->setValue(kDefaultThreshold);
    // A new threshold moves the chart's threshold line, and through redraw it also recounts the
    // noise figures above it.
    connect(threshold_, &QSpinBox::valueChanged, this, [this](int noise) {
        chart_->showThreshold(noise);
        redraw();
    });
    controls->addWidget(threshold_);
    controls->addStretch();
    // Adds an uncheckable button that calls a member function taking no arguments.
    const auto button = [this, controls](const char* name, const char* caption, void (TrendWindow::*action)()) {
        auto* b = new QPushButton(text(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        controls->addWidget(b);
    };
    button("trendOpenData", trend_text::kOpenData, &TrendWindow::openData);
    button("trendSaveData", trend_text::kSaveData, &TrendWindow::saveData);
    button("trendSavePicture", trend_text::kSavePicture, &TrendWindow::savePicture);

    // The chart and marks share one parent so that savePicture grabs both together; the filled
    // background keeps the picture opaque.
    plots_ = new QWidget(this);
    plots_->setObjectName(QStringLiteral("trendPlots"));
    plots_->setAutoFillBackground(true);
    chart_ = new TrendChart(plots_);
    chart_->showThreshold(kDefaultThreshold);
    marks_ = new TrendMarks(plots_);
    auto* plotLayout = new QVBoxLayout(plots_);
    plotLayout->setContentsMargins(0, 0, 0, 4);
    plotLayout->setSpacing(0);
    plotLayout->addWidget(chart_, 1);
    plotLayout->addWidget(marks_);
    // Wheel or drag on the chart scrolls the view; hovering updates the read-out.
    connect(chart_, &TrendChart::scrolled, this, &TrendWindow::scroll);
    connect(chart_, &TrendChart::pointedAt, this, &TrendWindow::pointAt);

    readout_ = new QLabel(this);
    readout_->setObjectName(QStringLiteral("trendReadout"));
    readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    spanFrames_ = new QLabel(this);
    spanFrames_->setObjectName(QStringLiteral("trendSpanFrames"));

    // One row per level and one column per figure; every cell gets an item here so that
    // showStatistics can set its text directly.
    statistics_ = new QTableWidget(static_cast<int>(trend::kLevelCount), static_cast<int>(kStatisticsColumns), this);
    statistics_->setObjectName(QStringLiteral("trendStatistics"));
    statistics_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    statistics_->setSelectionMode(QAbstractItemView::NoSelection);
    statistics_->setFocusPolicy(Qt::NoFocus);
    for (std::size_t c = 0; c < kStatisticsColumns; ++c)
        statistics_->setHorizontalHeaderItem(static_cast<int>(c),
                                             new QTableWidgetItem(text(trend_text::kStatisticsColumns[c])));
    for (std::size_t level = 0; level < trend::kLevelCount; ++level) {
        statistics_->setVerticalHeaderItem(static_cast<int>(level), new QTableWidgetItem(text(trend_text::kLevels[level])));
        for (std::size_t c = 0; c < kStatisticsColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            statistics_->setItem(static_cast<int>(level), static_cast<int>(c), item);
        }
    }
    statistics_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    statistics_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    statistics_->verticalHeader()->setDefaultSectionSize(statistics_->fontMetrics().height() + 6);
    statistics_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table is exactly tall enough for the header, every row and both frame edges. For
    // example, a 24 px header, 20 px rows and a 1 px frame give 24 + 20 per row + 2.
    statistics_->setFixedHeight(statistics_->horizontalHeader()->sizeHint().height() +
                                static_cast<int>(trend::kLevelCount) * statistics_->verticalHeader()->defaultSectionSize() +
                                2 * statistics_->frameWidth());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(plots_, 1);
    layout->addWidget(readout_);
    layout->addWidget(spanFrames_);
    layout->addWidget(statistics_);

    refresh_.setObjectName(QStringLiteral("trendRefresh"));
    connect(&refresh_, &QTimer::timeout, this, &TrendWindow::tick);
    // Fills the plot, read-out and table once so the window is not blank before it is first shown.
    redraw();
}

// Spans from the first sample to the newest moment. A live window stretches the end to the present
// when the recording can place the clock. With a last frame at 5000 ms and a clock at 8000 ms it
// returns 8000, so a following view keeps moving after frames stop.
std::optional<std::pair<trend::Millis, trend::Millis>> TrendWindow::extent() const
{
    if (recording_->empty())
        return std::nullopt;
    const trend::Millis first{recording_->samples().front().ms};
    trend::Millis newest{recording_->samples().back().ms};
    if (now_)
        newest = std::max(newest, recording_->sinceOrigin(now_()).value_or(newest));
    return std::pair{first, newest};
}

trend::Millis TrendWindow::clockAtOrigin() const
{
    // When the recording has no time of day for its origin, labels count from zero.
    return recording_->timeOfDayAtOrigin().value_or(trend::Millis{0});
}

void TrendWindow::redraw()
{
    drawPlot();
    showStatistics();
}

void TrendWindow::drawPlot()
{
    const auto ends = extent();
    // An empty recording still gets a range, from a zero extent, so the chart and marks are
    // redrawn empty rather than left stale.
    shown_ = ends ? view_.range(ends->first, ends->second) : view_.range(trend::Millis{0}, trend::Millis{0});
    // The count of added frames the lines were drawn with, which tick compares to spot new frames.
    drawnAdded_ = recording_->added();
    const trend::Stretch stretch{shown_.from, shown_.to, chart_->plotColumns()};
    chart_->showLines(trend::decimatedLines(*recording_, stretch), shown_, clockAtOrigin());
    marks_->showMarks(trend::markColumns(*recording_, stretch), chart_->plotSpan().first);
    // Re-reads the pointed time so the read-out follows new frames under a pointer that has not
    // moved.
    pointAt(pointed_);

    // No faster than the span moves by a pixel, and never more than five times a second.
    const auto perPixel = std::chrono::milliseconds{shown_.length().count() / chart_->plotColumns()};
    // A 10 min span (600000 ms) over 800 columns gives 750 ms, which stays as it is. A 1 min span
    // gives 75 ms, raised to 200 ms; an hour gives 4500 ms, lowered to 1000 ms.
    refresh_.setInterval(std::clamp(perPixel, kFastestRedraw, kSlowestRedraw));
}

void TrendWindow::tick()
{
    // A live view that follows moves with the clock; otherwise only new frames change it.
    if (!(now_ && view_.following()) && recording_->added() == drawnAdded_)
        return;
    drawPlot();
    // Figures are read, not watched: they change less often than the lines move.
    sinceStatistics_ += std::chrono::milliseconds{refresh_.interval()};
    // sinceStatistics_ adds up the timer's intervals until showStatistics resets it. At 200 ms
    // ticks the table updates every third tick, since 600 ms is the first total at or above 500
    // ms.
    if (sinceStatistics_ >= kStatisticsInterval)
        showStatistics();
}

void TrendWindow::setSpan(trend::Span span)
{
    view_.setSpan(span);
    // The button's id is the span's position in kSpans. Checking it here keeps the buttons in step
    // when code, not a click, changes the span.
    spans_->button(static_cast<int>(std::find(trend::kSpans.begin(), trend::kSpans.end(), span) - trend::kSpans.begin()))
        ->setChecked(true);
    redraw();
}

void TrendWindow::setPaused(bool paused)
{
    if (paused) {
        // Pausing an empty recording leaves the view following, so showPaused unchecks the button
        // again.
        if (const auto ends = extent())
            view_.pause(ends->second);
    } else {
        view_.follow();
    }
    showPaused();
    redraw();
}

void TrendWindow::scroll(trend::Millis by)
{
    const auto ends = extent();
    // An empty recording has no extent to scroll within.
    if (!ends)
        return;
    view_.scroll(by, ends->first, ends->second);
    // A scroll can stop or resume following, so the Pause button is brought back in line with the
    // view.
    showPaused();
    redraw();
}

void TrendWindow::showPaused()
{
    pause_->setChecked(!view_.following());
}

void TrendWindow::pointAt(std::optional<trend::Millis> at)
{
    pointed_ = at;
    if (recording_->empty()) {
        readout_->setText(text(trend_text::kNothingYet));
        return;
    }
    if (!at) {
        readout_->setText(text(trend_text::kReadoutHint));
        return;
    }
    const QString clock = QString::fromStdString(trend::clockText(clockAtOrigin() + *at));
    // The frame nearest the pointer, if one is near: within half a gap, or half a pixel's time.
    const std::deque<trend::Sample>& samples = recording_->samples();
    // The candidates are the frame just before index next and next itself. At next == 0 the index
    // wraps to the largest size_t and fails the size test; at the end, only the earlier frame
    // counts. A pointer left of the origin is searched from 0.
    const std::size_t next = recording_->firstFrom(std::max(*at, trend::Millis{0}));
    std::optional<std::size_t> nearest;
    const auto distance = [&](std::size_t i) { return std::abs(static_cast<long long>(samples[i].ms) - at->count()); };
    for (std::size_t i : {next - 1, next}) {
        if (i < samples.size() && (!nearest || distance(i) < distance(*nearest)))
            nearest = i;
    }
    // Taking the larger of the two bounds keeps a wide span hoverable: 10 min over 800 columns
    // gives 375 ms.
    const long long near = std::max<long long>(trend::kGapAfter.count() / 2, shown_.length().count() / chart_->plotColumns() / 2);
    if (!nearest || distance(*nearest) > near) {
        readout_->setText(text(trend_text::kReadoutNoFrame).arg(clock));
        return;
    }
    const trend::Sample& s = samples[*nearest];
    const QString frameClock = QString::fromStdString(trend::clockText(clockAtOrigin() + trend::Millis{s.ms}));
    const auto& r = s.reading;
    // %1 is the frame's own clock time, not the pointer's; %2 to %7 are each channel's signal and
    // noise in turn, and %8 to %10 are the three status bytes.
    readout_->setText(text(trend_text::kReadout)
                          .arg(frameClock)
                          .arg(r[0].signal)
                          .arg(r[0].noise)
                          .arg(r[1].signal)
                          .arg(r[1].noise)
                          .arg(r[2].signal)
                          .arg(r[2].noise)
                          .arg(hexByte(r[0].statusBits), hexByte(r[1].statusBits), hexByte(r[2].statusBits)));
}

QString TrendWindow::readout() const
{
    return readout_->text();
}

void TrendWindow::showStatistics()
{
    // Resets the counter that tick uses, so any redraw restarts the wait for the next table
    // update.
    sinceStatistics_ = std::chrono::milliseconds{0};
    const trend::SpanStatistics stats = trend::spanStatistics(*recording_, shown_.from, shown_.to, threshold_->value());
    spanFrames_->setText(text(trend_text::kSpanFrames).arg(stats.frames));
    for (std::size_t level = 0; level < trend::kLevelCount; ++level) {
        const trend::LevelStatistics& s = stats.levels[level];
        // Every figure depends on any, so with no frames the percentage is never computed and
        // stats.frames is never a zero divisor.
        const bool any = stats.frames > 0;
        const QString none = text(trend_text::kNoFramesInSpan);
        // The last column stays blank for signal levels. For noise levels it shows the times above
        // the threshold and the share of frames above it: 30 of 600 frames gives 5.0.
        const std::array<QString, kStatisticsColumns> cells = {
            any ? QString::number(s.min) : none,
            any ? QString::number(s.mean, 'f', 1) : none,
            any ? QString::number(s.max) : none,
            !trend::isNoise(level) ? QString()
            : any ? text(trend_text::kAbove)
                        .arg(s.timesAbove)
                        .arg(QString::number(100.0 * static_cast<double>(s.framesAbove) / static_cast<double>(stats.frames), 'f', 1))
                  : none,
        };
        for (std::size_t c = 0; c < kStatisticsColumns; ++c)
            statistics_->item(static_cast<int>(level), static_cast<int>(c))->setText(cells[c]);
    }
}

QString TrendWindow::statisticsText(std::size_t level, std::size_t column) const
{
    return statistics_->item(static_cast<int>(level), static_cast<int>(column))->text();
}

void TrendWindow::openData()
{
    const std::optional<QString> path = dialogs_.chooseDataToOpen(this);
    if (!path)
        return;
    // encodeName gives the path in the file system's 8-bit encoding for the reader's std::string
    // interface.
    std::variant<trend::Recording, trend::CsvRefusal> opened = trend::openTrendCsv(QFile::encodeName(*path).toStdString());
    if (const auto* refusal = std::get_if<trend::CsvRefusal>(&opened)) {
        presenter_.inform(text(trend_text::kOpenRefused).arg(nativePath(*path), refusalText(*refusal)).toStdString());
        return;
    }
    // The recording moves to the heap so the new window can own it for its whole life.
    auto recording = std::make_unique<trend::Recording>(std::move(std::get<trend::Recording>(opened)));
    // Beside the window it came from, not inside it: closing this one leaves it open.
    auto* window = new TrendWindow(std::move(recording), *path, dialogs_, presenter_, parentWidget());
    // No pointer to the window is kept; WA_DeleteOnClose frees it together with its recording.
    window->show();
}

void TrendWindow::saveData()
{
    // An empty recording is refused before any dialog opens.
    if (recording_->empty()) {
        presenter_.inform(trend_text::kNothingToSave);
        return;
    }
    const std::optional<QString> path = dialogs_.chooseDataToSave(this);
    if (!path)
        return;
    // saveTrendCsv returns a reason only on failure; success is silent.
    if (const std::optional<std::string> reason = trend::saveTrendCsv(*recording_, QFile::encodeName(*path).toStdString()))
        presenter_.inform(
            text(trend_text::kSaveDataFailed).arg(nativePath(*path), QString::fromStdString(*reason)).toStdString());
}

void TrendWindow::savePicture()
{
    const std::optional<QString> path = dialogs_.choosePictureToSave(this);
    if (!path)
        return;
    // The picture holds the chart and the marks, always as PNG, whatever the chosen name's suffix.
    if (!plots_->grab().save(*path, "PNG"))
        presenter_.inform(text(trend_text::kSavePictureFailed).arg(nativePath(*path)).toStdString());
}

// A hidden window misses timer redraws, so it catches up on show. The timer runs only for a live
// window, and hideEvent stops it again.
void TrendWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    redraw();
    if (now_)
        refresh_.start();
}

void TrendWindow::hideEvent(QHideEvent* event)
{
    refresh_.stop();
    QWidget::hideEvent(event);
}

void TrendWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    redraw();  // as many columns as the plot now has
}

} // namespace orvix::trendwindow
