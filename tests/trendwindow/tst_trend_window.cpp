// The "Trend" window: how it opens, that the recording runs from the connect
// whether it is open or not, its series against what the unit sent, its
// spans, pause, scrolling, read-out, legend and statistics, and its files.

#include "tests/console/context_menu.h"
#include "tests/console/window_rig.h"

#include "ui/channel_colours.h"
#include "trendwindow/trend_chart.h"
#include "trendwindow/trend_file_dialogs.h"
#include "trendwindow/trend_marks.h"
#include "trendwindow/trend_texts.h"
#include "trendwindow/trend_window.h"
#include "trend/clock_text.h"
#include "trend/trend_csv.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTimeAxis>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace orvix;
using namespace std::chrono_literals;
using testing::WindowRig;
using trend::Millis;

namespace {

// The technician's choices in the next dialogs; nothing is a cancel.
struct ChosenTrendFiles final : trendwindow::TrendFileDialogs {
    // Tests set these before clicking the matching button; each override hands back its field as
    // it stands, whichever widget asks, so an unset field answers every dialog with an empty
    // optional.
    std::optional<QString> dataToSave;
    std::optional<QString> dataToOpen;
    std::optional<QString> pictureToSave;
    std::optional<QString> chooseDataToSave(QWidget*) override { return dataToSave; }
    std::optional<QString> chooseDataToOpen(QWidget*) override { return dataToOpen; }
    std::optional<QString> choosePictureToSave(QWidget*) override { return pictureToSave; }
};

// A status frame whose levels follow from `i`, so that each frame is told apart.
unit::StatusReading readingOf(int i, std::uint8_t status = 0)
{
    // Value-initialised, so every field the loop does not set starts at zero. For i = 1 the
    // channels read signal/noise 1/23, 41/63 and 81/103; signal wraps at 200 and noise at 250.
    unit::StatusReading reading{};
    for (std::size_t ch = 0; ch < reading.size(); ++ch)
        reading[ch] = {.signal = std::uint8_t((i + 40 * ch) % 200),
                       .statusBits = status,
                       .noise = std::uint8_t((3 * i + 40 * ch + 20) % 250)};
    return reading;
}

// Builds a rig already connected to the unit, with the file dialogs replaced by the choices above,
// and keeps the port clock at the connect so that frame times can be given as offsets from it.
struct TrendRig {
    TrendRig()
    {
        // The raw pointer is taken before the move, since `chosen` is empty once it is moved into
        // the window.
        auto chosen = std::make_unique<ChosenTrendFiles>();
        files = chosen.get();
        rig.window.setTrendFileDialogs(std::move(chosen));
        rig.connectToUnit();
        // Every `at` passed to frameAt and stream is counted from this port time.
        connectedAt = rig.port.now;
    }

    // A frame delivered `at` after the connect.
    void frameAt(Millis at, const unit::StatusReading& reading)
    {
        // The port clock is moved first so the frame is stamped connectedAt + at when it arrives.
        rig.port.advanceTo(connectedAt + at);
        const unit::UnitFrame frame = unit::encodeStatusFrame(reading);
        rig.port.deliver(std::span(frame));
    }
    // Frames every 100 ms from `from` to `to`, frame i read as readingOf(i).
    void stream(Millis from, Millis to)
    {
        // Both ends are included and frame index is at / 100, so stream(100ms, 5000ms) sends
        // readingOf(1) to readingOf(50), 50 frames; if `from` is after `to` nothing is sent.
        for (Millis at = from; at <= to; at += 100ms)
            frameAt(at, readingOf(static_cast<int>(at.count() / 100)));
    }

    // Opens through the main window and finds the live window by its object name, which keeps it
    // apart from windows of opened files.
    trendwindow::TrendWindow& open()
    {
        rig.window.openTrendWindow();
        auto* window = rig.window.findChild<trendwindow::TrendWindow*>(QStringLiteral("trendWindow"));
        // qFatal ends the whole run rather than failing one test, since no reference could be
        // returned without a window.
        if (!window || !QTest::qWaitForWindowExposed(window))
            qFatal("the Trend window did not open");
        return *window;
    }

    // The refresh, as the event loop runs it when its time has come.
    static void tick(trendwindow::TrendWindow& window)
    {
        // Fails at once if the timer is stopped, so a test cannot pass by ticking a hidden or idle
        // window.
        auto& refresh = testing::control<QTimer>(window, "trendRefresh");
        if (!refresh.isActive())
            qFatal("the Trend window does not refresh");
        // A QTimerEvent carrying the timer's own id makes the QTimer fire its timeout right now,
        // without waiting real time or spinning the event loop.
        QTimerEvent event(refresh.timerId());
        QCoreApplication::sendEvent(&refresh, &event);
    }

    // Where the plot shows `ms` since the origin, at level `value`, in the chart's viewport.
    static QPoint pointOf(trendwindow::TrendWindow& window, Millis ms, double value)
    {
        trendwindow::TrendChart& chart = window.chart();
        const auto* axis = qobject_cast<QDateTimeAxis*>(chart.chart()->axes(Qt::Horizontal).value(0));
        // The date-time axis counts epoch milliseconds and its minimum stands for
        // shownRange().from, so the offset from `from` is added to it. With a one-minute span
        // ending at 29 900 ms, from is -30 100 ms and 14 900 ms lands 45 000 ms past the minimum.
        const double x = static_cast<double>(axis->min().toMSecsSinceEpoch() + (ms - window.shownRange().from).count());
        // Series 0 is used only to pick the axes for mapToPosition; the value is plotted against
        // whatever vertical axis it is attached to.
        auto* series = chart.chart()->findChild<QLineSeries*>(trendwindow::TrendChart::seriesName(0));
        // mapToPosition gives scene coordinates and mapFromScene turns them into the view's
        // viewport coordinates, where mouse events are sent.
        return chart.mapFromScene(chart.chart()->mapToPosition(QPointF(x, value), series));
    }

    // The windows of files opened from the Trend window.
    QList<trendwindow::TrendWindow*> fileWindows() const
    {
        // Only windows named "trendFileWindow" are counted, never the live "trendWindow".
        return rig.window.findChildren<trendwindow::TrendWindow*>(QStringLiteral("trendFileWindow"));
    }

    // Declared first, so the window and its unit exist before the constructor body uses them.
    WindowRig rig;
    ChosenTrendFiles* files = nullptr;
    std::chrono::milliseconds connectedAt{};
    // Removed with everything in it when the rig is destroyed, so each test writes its files
    // fresh.
    QTemporaryDir dir;
};

} // namespace

class TstTrendWindow : public QObject {
    Q_OBJECT

private slots:
    void f3AndTheBarsContextMenuOpenOneTrendWindow();
    void seriesShowWhatTheUnitSentSinceTheConnect();
    void gapsWhereNoStatusFrameCame();
    void spansFollowTheNewestData();
    void wheelAndDragScrollBackAndPause();
    void hoverReadsOutTheFrameUnderThePointer();
    void legendShowsAndHidesALevel();
    void statisticsOfTheSpanWithTheThreshold();
    void marksShowTheStatusBits();
    void dataSavedAndOpenedAgain();
    void pictureSaved();
    void badFilesAreRefusedAndNothingChanges_data();
    void badFilesAreRefusedAndNothingChanges();
};

void TstTrendWindow::f3AndTheBarsContextMenuOpenOneTrendWindow()
{
    // A plain rig with no connect: the window must open without a unit.
    WindowRig rig;
    rig.window.show();
    // The main window is made active so that the F3 key press reaches it.
    QApplication::setActiveWindow(&rig.window);
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    // Kept to check that opening the Trend window leaves the main window's layout alone.
    const QRect bars = rig.child<QWidget>("barsView").geometry();

    QTest::keyClick(&rig.window, Qt::Key_F3);
    auto* trend = rig.window.findChild<trendwindow::TrendWindow*>();
    QVERIFY(trend);
    QVERIFY(trend->isVisible());
    QVERIFY(trend->isWindow());
    QCOMPARE(trend->windowTitle(), QStringLiteral("Trend"));
    // Closed here so that the context menu below has to bring the same window back.
    trend->close();

    // Right on a bar: the bars pass the click to their group, which offers the window.
    const QStringList offered = testing::pickFirstOfContextMenu(rig.child<QWidget>("barsView"));
    QCOMPARE(offered, QStringList{"Trend..."});
    // The window closed above is visible again, so the menu's entry reopened it.
    QVERIFY(trend->isVisible());
    // Only one Trend window exists after both ways of opening it.
    QCOMPARE(rig.window.findChildren<trendwindow::TrendWindow*>().size(), 1);
    QCOMPARE(rig.child<QWidget>("barsView").geometry(), bars);  // nothing on the main window moved
}

void TstTrendWindow::seriesShowWhatTheUnitSentSinceTheConnect()
{
    TrendRig t;
    t.stream(100ms, 5000ms);  // the window closed all along
    // Fifty frames were recorded with no Trend window open.
    QCOMPARE(t.rig.window.liveMonitor().trendRecording().samples().size(), 50u);
    trendwindow::TrendWindow& window = t.open();
    // Times count from the first frame, 100 ms after the connect.
    QCOMPARE(window.shownRange(), (trend::TimeRange{Millis{4900 - 60'000}, 4900ms}));
    for (std::size_t level = 0; level < trend::kLevelCount; ++level) {
        const auto runs = window.chart().runsOf(level);
        QCOMPARE(runs.size(), 1u);
        // At 10 frames a second every frame has a pixel column of its own: all of them drawn, as sent.
        QCOMPARE(runs[0].size(), 50u);
        for (std::size_t i = 0; i < runs[0].size(); ++i) {
            // Point i of the run is the (i + 1)th frame sent, 100 * (i + 1) ms after the connect;
            // for i = 0 that is x = 0, the origin.
            const int sent = static_cast<int>(i) + 1;
            const unit::ChannelReading channel = readingOf(sent)[trend::channelOf(level)];
            QCOMPARE(runs[0][i], QPointF(100.0 * sent - 100.0, trend::isNoise(level) ? channel.noise : channel.signal));
        }
    }
}

void TstTrendWindow::gapsWhereNoStatusFrameCame()
{
    TrendRig t;
    t.stream(100ms, 2000ms);
    // Disconnected for a while, then connected again.
    t.rig.port.advanceTo(t.connectedAt + 2500ms);
    // The first click closes the port and the second, 3.5 s later, opens it again.
    t.rig.click("CommandOpenCom");
    t.rig.port.advanceTo(t.connectedAt + 6000ms);
    t.rig.click("CommandOpenCom");
    QVERIFY(t.rig.port.isOpen());
    t.stream(7000ms, 9000ms);
    trendwindow::TrendWindow& window = t.open();
    for (std::size_t level = 0; level < trend::kLevelCount; ++level) {
        const auto runs = window.chart().runsOf(level);
        // One run before the break and one after it, for every level.
        QCOMPARE(runs.size(), 2u);
        // The last frame before the break came at 2 000 ms, which is 1 900 ms after the origin.
        QCOMPARE(runs[0].back().x(), 1900.0);
        // The origin is still the first frame of the first connect: the frame at 7 000 ms is
        // placed at 6 900 ms.
        QCOMPARE(runs[1].front().x(), 6900.0);
    }
}

void TstTrendWindow::spansFollowTheNewestData()
{
    TrendRig t;
    t.stream(100ms, 3000ms);
    trendwindow::TrendWindow& window = t.open();
    const struct {
        const char* button;
        trend::Span span;
        Millis length;
    } spans[] = {{"span10min", trend::Span::TenMinutes, 10min},
                 {"span1h", trend::Span::OneHour, 1h},
                 {"span1min", trend::Span::OneMinute, 1min}};
    // Each span ends at the newest frame, 2 900 ms after the origin, whatever its length.
    for (const auto& s : spans) {
        testing::control<QPushButton>(window, s.button).click();
        QCOMPARE(window.view().span(), s.span);
        QCOMPARE(window.shownRange(), (trend::TimeRange{2900ms - s.length, 2900ms}));
    }
    testing::control<QPushButton>(window, "spanAll").click();
    // "All" starts at the origin rather than a span's length before the end.
    QCOMPARE(window.shownRange(), (trend::TimeRange{0ms, 2900ms}));
    // Back to one minute, so the checks below follow a fixed-length span.
    testing::control<QPushButton>(window, "span1min").click();

    // The clock moves on: the span follows it at the next refresh, frames or not.
    t.rig.port.advanceTo(t.connectedAt + 3800ms);
    TrendRig::tick(window);
    // No frame has come since 3 000 ms, yet the end is 3 700 ms: it follows the clock.
    QCOMPARE(window.shownRange().to, Millis{3800 - 100});
    t.stream(3900ms, 4500ms);
    TrendRig::tick(window);
    QCOMPARE(window.shownRange().to, Millis{4500 - 100});
    // The newest point drawn is the frame sent at 4 500 ms.
    QCOMPARE(window.chart().runsOf(0)[0].back().x(), 4400.0);
    // Redrawn five times a second at most.
    QCOMPARE(testing::control<QTimer>(window, "trendRefresh").interval(),
             int(trendwindow::TrendWindow::kFastestRedraw.count()));
    // Hidden, it does no work.
    window.hide();
    QVERIFY(!testing::control<QTimer>(window, "trendRefresh").isActive());
}

void TstTrendWindow::wheelAndDragScrollBackAndPause()
{
    TrendRig t;
    // 1 800 frames; the newest is 179 900 ms after the origin.
    t.stream(100ms, 180'000ms);  // three minutes
    trendwindow::TrendWindow& window = t.open();
    auto& pause = testing::control<QPushButton>(window, "trendPause");
    QVERIFY(!pause.isChecked());
    trendwindow::TrendChart& chart = window.chart();
    // The centre of the viewport lies inside the plot, where the wheel and hover act.
    const QPoint middle = chart.viewport()->rect().center();

    // One notch back: a tenth of the span earlier, paused.
    QWheelEvent wheel(middle, chart.viewport()->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // An angle delta of 120 is one notch. A tenth of the one-minute span is 6 s, so the view
    // becomes [179 900 ms - 66 s, 179 900 ms - 6 s].
    QApplication::sendEvent(chart.viewport(), &wheel);
    QCOMPARE(window.shownRange(), (trend::TimeRange{179'900ms - 66s, 179'900ms - 6s}));
    QVERIFY(pause.isChecked());

    // New frames do not move it.
    t.stream(180'100ms, 181'000ms);
    TrendRig::tick(window);
    // Paused, the end stays 6 s short of the newest frame although frames up to 181 000 ms
    // arrived.
    QCOMPARE(window.shownRange().to, 179'900ms - 6s);

    // Dragged right by a fifth of the plot: a fifth of the span further back.
    const auto [left, width] = chart.plotSpan();
    const int y = middle.y();
    QTest::mousePress(chart.viewport(), Qt::LeftButton, {}, QPoint(left + width / 5, y));
    QTest::mouseMove(chart.viewport(), QPoint(left + 2 * width / 5, y));
    QTest::mouseRelease(chart.viewport(), Qt::LeftButton, {}, QPoint(left + 2 * width / 5, y));
    // The shift in ms is the pixels dragged times the span over the plot width, in whole-number
    // arithmetic: with width 500, 100 pixels give 100 * 60 000 / 500 = 12 000 ms. Dragging right
    // shows earlier times.
    const long long dragged = (2 * width / 5 - width / 5) * 60'000LL / width;
    QCOMPARE(window.shownRange().to, Millis{179'900 - 6000 - dragged});

    // "Pause" again lets go: it follows the newest data.
    pause.click();
    QVERIFY(!pause.isChecked());
    // Unpaused, the end jumps to the newest frame, sent at 181 000 ms: 180 900 ms after the
    // origin.
    QCOMPARE(window.shownRange().to, 180'900ms);
    // And "Pause" holds it where it is.
    pause.click();
    t.stream(181'100ms, 182'000ms);
    TrendRig::tick(window);
    // Paused again, frames up to 182 000 ms leave the end where it was.
    QCOMPARE(window.shownRange().to, 180'900ms);
}

void TstTrendWindow::hoverReadsOutTheFrameUnderThePointer()
{
    TrendRig t;
    t.stream(100ms, 30'000ms);
    trendwindow::TrendWindow& window = t.open();
    // Before any hover the read-out shows the hint text.
    QCOMPARE(window.readout(), QString::fromLatin1(trendwindow::trend_text::kReadoutHint));

    // Frame 150, 15 s after the connect (14.9 s after the origin).
    const QPoint at = TrendRig::pointOf(window, 14'900ms, 100);
    QTest::mouseMove(window.chart().viewport(), at);
    const trend::Recording& recording = t.rig.window.liveMonitor().trendRecording();
    // The clock in the read-out is the recording's time of day at the origin plus the offset, so
    // the live recording must have one.
    const QString clock = QString::fromStdString(trend::clockText(*recording.timeOfDayAtOrigin() + 14'900ms));
    const unit::StatusReading sent = readingOf(150);
    // The status bytes read 00 because stream sends every frame with zero status bits.
    QCOMPARE(window.readout(), QStringLiteral("%1   CH1 %2/%3   CH2 %4/%5   CH3 %6/%7   status 00 00 00")
                                   .arg(clock)
                                   .arg(sent[0].signal)
                                   .arg(sent[0].noise)
                                   .arg(sent[1].signal)
                                   .arg(sent[1].noise)
                                   .arg(sent[2].signal)
                                   .arg(sent[2].noise));

    // Before the first frame: no status frame there.
    QTest::mouseMove(window.chart().viewport(), TrendRig::pointOf(window, -20'000ms, 100));
    QVERIFY2(window.readout().endsWith(QLatin1String("no status frame")), qPrintable(window.readout()));
}

void TstTrendWindow::legendShowsAndHidesALevel()
{
    TrendRig t;
    t.stream(100ms, 60'000ms);
    trendwindow::TrendWindow& window = t.open();
    trendwindow::TrendChart& chart = window.chart();
    // Level 3, whose legend label is checked below as "CH2 noise"; level 2 is kept shown when it
    // is hidden.
    auto* ch2Noise = chart.chart()->findChild<QLineSeries*>(trendwindow::TrendChart::seriesName(3));
    const QList<QLegendMarker*> markers = chart.chart()->legend()->markers(ch2Noise);
    QCOMPARE(markers.size(), 1);
    QCOMPARE(markers[0]->label(), QStringLiteral("CH2 noise"));
    // CH2's pixels in the plot: its signal's and its noise's.
    const auto ch2Pixels = [&chart] {
        // The whole widget is grabbed, and only pixels exactly in CH2's colour are counted, legend
        // included.
        const QImage image = chart.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == ui::kChannelColours[1];
        return count;
    };
    const int both = ch2Pixels();
    emit markers[0]->clicked();
    QVERIFY(!chart.levelShown(3));
    QVERIFY(chart.levelShown(2));
    const int signalOnly = ch2Pixels();
    // With the noise hidden, CH2's colour is still drawn, though clearly less of it; the numbers
    // are printed if this fails.
    QVERIFY2(signalOnly > 0 && signalOnly < both * 3 / 4, qPrintable(QStringLiteral("%1 %2").arg(both).arg(signalOnly)));
    // The marker stays in the legend so that the level can be shown again.
    QVERIFY(markers[0]->isVisible());  // to be clicked again
    emit markers[0]->clicked();
    // Shown again, the chart draws exactly the pixels it drew at first.
    QCOMPARE(ch2Pixels(), both);
}

void TstTrendWindow::statisticsOfTheSpanWithTheThreshold()
{
    TrendRig t;
    // CH1's noise: 50 for 2 s, 120 for 1 s, 50 for 1 s, 130 for 0.5 s.
    const auto noise = [](Millis at) { return at < 2s ? 50 : at < 3s ? 120 : at < 4s ? 50 : 130; };
    for (Millis at = 100ms; at <= 4500ms; at += 100ms) {
        unit::StatusReading reading = readingOf(0);
        reading[0].noise = std::uint8_t(noise(at));
        // Signal rises 1, 2, ... 45 over the 45 frames, so its lowest is 1, its highest 45 and its
        // mean (1 + 45) / 2 = 23.0.
        reading[0].signal = std::uint8_t(at.count() / 100);
        t.frameAt(at, reading);
    }
    trendwindow::TrendWindow& window = t.open();
    // The first argument is the row (0 is CH1's signal, 1 its noise) and the second the column, as
    // the values below show: 0 lowest, 1 mean, 2 highest, 3 above the threshold.
    QCOMPARE(window.statisticsText(0, 0), QStringLiteral("1"));
    QCOMPARE(window.statisticsText(0, 2), QStringLiteral("45"));
    QCOMPARE(window.statisticsText(0, 1), QStringLiteral("23.0"));
    QCOMPARE(window.statisticsText(0, 3), QString());  // signals have no threshold
    QCOMPARE(window.statisticsText(1, 0), QStringLiteral("50"));
    QCOMPARE(window.statisticsText(1, 2), QStringLiteral("130"));
    // At the starting threshold both the 120 run (2 000 to 2 900 ms, 10 frames) and the 130 run (4
    // 000 to 4 500 ms, 6 frames) count: 2 runs, 16 of 45 frames, 35.6%.
    QCOMPARE(window.statisticsText(1, 3), QStringLiteral("2 (35.6% of the frames)"));
    testing::control<QSpinBox>(window, "trendThreshold").setValue(125);
    // At 125 only the 130 run is left: 1 run, 6 of 45 frames, 13.3%.
    QCOMPARE(window.statisticsText(1, 3), QStringLiteral("1 (13.3% of the frames)"));
    // All 45 frames lie inside the one-minute view.
    QCOMPARE(testing::control<QLabel>(window, "trendSpanFrames").text(), QStringLiteral("45 status frames in view"));
}

void TstTrendWindow::marksShowTheStatusBits()
{
    TrendRig t;
    t.stream(100ms, 29'900ms);
    unit::StatusReading alarm = readingOf(0);
    // The bits are set on the second channel only; all other frames carry zero status bits.
    alarm[1].statusBits = unit::status_bits::kAlarm | unit::status_bits::kLamps[3];
    t.frameAt(30'000ms, alarm);
    t.stream(30'100ms, 59'900ms);
    trendwindow::TrendWindow& window = t.open();
    const trend::MarkColumns& marks = window.marks().marks();
    // One mark entry for each pixel column of the plot.
    QCOMPARE(int(marks[1].size()), window.chart().plotColumns());
    const auto set = std::count_if(marks[1].begin(), marks[1].end(), [](std::uint8_t bits) { return bits != 0; });
    QCOMPARE(set, 1);
    // The first channel, which never had a status bit, has no mark anywhere.
    QCOMPARE(std::count(marks[0].begin(), marks[0].end(), 0), std::ptrdiff_t(marks[0].size()));
    // In its column: where the plot shows 30 s after the connect.
    const auto column = std::find_if(marks[1].begin(), marks[1].end(), [](std::uint8_t bits) { return bits != 0; });
    QCOMPARE(int(*column), int(unit::status_bits::kAlarm | unit::status_bits::kLamps[3]));
    // The column index is turned back into a time, columns times span length over the column count
    // plus the start of the view.
    const long long at = (column - marks[1].begin()) * window.shownRange().length().count() / window.chart().plotColumns() +
                         window.shownRange().from.count();
    // The alarm frame, sent 30 000 ms after the connect, sits 29 900 ms after the origin; the
    // column may be off by one column's worth of time.
    QVERIFY2(std::abs(at - 29'900) <= window.shownRange().length().count() / window.chart().plotColumns(),
             qPrintable(QString::number(at)));
}

void TstTrendWindow::dataSavedAndOpenedAgain()
{
    TrendRig t;
    t.stream(100ms, 10'000ms);
    trendwindow::TrendWindow& window = t.open();
    const QString path = t.dir.filePath(QStringLiteral("trend.csv"));
    t.files->dataToSave = path;
    testing::control<QPushButton>(window, "trendSaveData").click();
    // Nothing is reported to the technician when saving works.
    QVERIFY(t.rig.presenter.informed.empty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Splitting on '\n' after the final newline leaves an empty last item: heading, 100 frames,
    // and that item.
    QCOMPARE(lines.size(), 100 + 2);  // heading, frames, and the last line's end
    QVERIFY(lines[0].startsWith("clock,time,ch1_signal,ch1_noise,"));
    const unit::StatusReading first = readingOf(1);
    // The first 13 bytes of a row, the clock and its comma, are skipped; time is in seconds from
    // the origin, and each row ends in "\r", so the lines end in CR LF.
    QCOMPARE(lines[1].mid(13), QByteArray("0.000,%1,%2,%3,%4,%5,%6,0,0,0\r")
                                   .replace("%1", QByteArray::number(first[0].signal))
                                   .replace("%2", QByteArray::number(first[0].noise))
                                   .replace("%3", QByteArray::number(first[1].signal))
                                   .replace("%4", QByteArray::number(first[1].noise))
                                   .replace("%5", QByteArray::number(first[2].signal))
                                   .replace("%6", QByteArray::number(first[2].noise)));

    // Opened again: a window of its own, showing all of the file, the live one as it was.
    const trend::TimeRange live = window.shownRange();
    t.files->dataToOpen = path;
    testing::control<QPushButton>(window, "trendOpenData").click();
    QCOMPARE(t.fileWindows().size(), 1);
    trendwindow::TrendWindow* opened = t.fileWindows().value(0);
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->windowTitle(), QStringLiteral("Trend: trend.csv"));
    // The file brings back every frame and the time of day at the origin exactly as recorded live.
    QCOMPARE(opened->recording().samples(), t.rig.window.liveMonitor().trendRecording().samples());
    QCOMPARE(opened->recording().timeOfDayAtOrigin(), t.rig.window.liveMonitor().trendRecording().timeOfDayAtOrigin());
    QCOMPARE(opened->view().span(), trend::Span::All);
    // An opened file shows all of it, from the origin to its last frame at 9 900 ms.
    QCOMPARE(opened->shownRange(), (trend::TimeRange{0ms, 9900ms}));
    QCOMPARE(window.shownRange(), live);
    opened->close();
    // The window is deleted only once posted deferred deletes run, so they are flushed before the
    // window list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(t.fileWindows().isEmpty());
}

void TstTrendWindow::pictureSaved()
{
    TrendRig t;
    t.stream(100ms, 10'000ms);
    trendwindow::TrendWindow& window = t.open();
    const QString path = t.dir.filePath(QStringLiteral("trend.png"));
    t.files->pictureToSave = path;
    testing::control<QPushButton>(window, "trendSavePicture").click();
    const QImage picture(path);
    QVERIFY(!picture.isNull());
    // The picture covers the "trendPlots" widget, scaled by the image's pixel ratio.
    QCOMPARE(picture.size(), testing::control<QWidget>(window, "trendPlots").size() * picture.devicePixelRatio());

    t.files->pictureToSave = QStringLiteral("/nonexistent/trend.png");
    testing::control<QPushButton>(window, "trendSavePicture").click();
    // A path that cannot be written gives exactly one message naming it.
    QCOMPARE(t.rig.presenter.informed, std::vector<std::string>{"Could not save /nonexistent/trend.png"});
}

void TstTrendWindow::badFilesAreRefusedAndNothingChanges_data()
{
    QTest::addColumn<QString>("name");
    // Two values stand for files that cannot be written as bytes: "fifo" makes a named pipe and
    // "huge" a 100 000 000-byte file.
    QTest::addColumn<QByteArray>("contents");  // "fifo": a FIFO; "huge": 100 MB
    QTest::addColumn<QString>("reason");
    const QByteArray heading =
        "time,ch1_signal,ch1_noise,ch2_signal,ch2_noise,ch3_signal,ch3_noise,ch1_status,ch2_status,ch3_status\n";
    QTest::newRow("wrong columns")
        << "columns.csv" << QByteArray("time,signal,noise\n0.1,1,2\n")
        << "its first line is not the heading of a trend or \"orvixctl monitor --format csv\" file.";
    QTest::newRow("garbage") << "garbage.csv" << heading + "0.1,1,2,3,4,5,6,0,0,0\n\x01\x02garbage\n"
                             << "line 3 is not a status frame (a time and nine numbers 0..255).";
    QTest::newRow("empty") << "empty.csv" << QByteArray() << "it is empty.";
    QTest::newRow("a FIFO") << "fifo.csv" << QByteArray("fifo") << "it is not a regular file.";
    // 100 000 000 bytes is about 95 MiB, above the 32 MiB limit.
    QTest::newRow("100 MB") << "huge.csv" << QByteArray("huge")
                            << "it is larger than 32 MiB, more than eight hours of status frames.";
}

void TstTrendWindow::badFilesAreRefusedAndNothingChanges()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    TrendRig t;
    t.stream(100ms, 5000ms);
    trendwindow::TrendWindow& window = t.open();
    const QString path = t.dir.filePath(name);
    if (contents == "fifo") {
        // Created with mode 0600; the test stops if mkfifo fails.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The huge file begins like a heading and is then extended by resize well past the limit.
        file.write(contents == "huge" ? QByteArray("time,") : contents);
        if (contents == "huge")
            QVERIFY(file.resize(100'000'000));
    }
    // The live view and the recorded frame count are kept to check that a refused file changes
    // neither.
    const trend::TimeRange shown = window.shownRange();
    const std::size_t frames = t.rig.window.liveMonitor().trendRecording().samples().size();

    t.files->dataToOpen = path;
    testing::control<QPushButton>(window, "trendOpenData").click();

    // Exactly one message: the path, " was not opened: " and the reason from the data row.
    QCOMPARE(t.rig.presenter.informed, std::vector<std::string>{(path + " was not opened: " + reason).toStdString()});
    QVERIFY(t.fileWindows().isEmpty());
    QCOMPARE(window.shownRange(), shown);
    QCOMPARE(t.rig.window.liveMonitor().trendRecording().samples().size(), frames);
    QVERIFY(window.isVisible());
}

// Runs every private slot in the order declared; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TstTrendWindow)
#include "tst_trend_window.moc"
