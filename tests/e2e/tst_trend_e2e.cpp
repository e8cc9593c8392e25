// The trend with the real programs: a noise burst from orvix-unit-sim found
// in the console's Trend window, and orvixctl's own CSV opened in it.

#include "tests/cli/orvixctl_process.h"
#include "tests/support/pty_console.h"
#include "tests/support/unit_sim_process.h"

#include "trendwindow/trend_chart.h"
#include "trendwindow/trend_window.h"
#include "trend/span_statistics.h"
#include "trend/trend_csv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace orvix;
using namespace std::chrono_literals;

// Both tests run real programs: the first runs the unit simulator behind a pseudo-terminal, the
// second runs orvixctl to completion.
class TstTrendE2e : public QObject {
    Q_OBJECT

private slots:
    void noiseBurstShowsInTheTrend();
    void orvixctlsCsvOpens();
};

void TstTrendE2e::noiseBurstShowsInTheTrend()
{
    // A burst 5 s after the unit starts, on CH1, for 3 s.
    testing::UnitSimProcess unit({"--noise-burst", "5"});
    // With an empty path there is no device for the console to connect to, so the test stops here.
    QVERIFY(!unit.path().empty());
    testing::PtyConsole console({unit.path()});
    QVERIFY(console.connectToUnit());
    // Opening the trend window makes it a child of the main window named trendWindow, which
    // findChild then looks up.
    console.window.openTrendWindow();
    auto* window = console.window.findChild<trendwindow::TrendWindow*>(QStringLiteral("trendWindow"));
    QVERIFY(window);

    const trend::Recording& recording = console.window.liveMonitor().trendRecording();
    // Scans every sample on each call. The QTRY loops below therefore see the recording as it
    // grows, with reading[0] as CH1.
    const auto ch1Noise = [&] {
        int highest = 0;
        for (const trend::Sample& sample : recording.samples())
            highest = std::max(highest, int(sample.reading[0].noise));
        return highest;
    };
    // The 12 s wait covers the 5 s before the burst plus its rise above 150.
    QTRY_VERIFY_WITH_TIMEOUT(ch1Noise() > 150, 12000);
    // Past the burst's top, and back below the threshold.
    QTRY_VERIFY_WITH_TIMEOUT(recording.samples().back().reading[0].noise < trendwindow::TrendWindow::kDefaultThreshold, 5000);
    // Redrawn so that the chart matches the recording as it now stands.
    window->redraw();

    // The plot's CH1 noise reaches the burst's top, and its statistics count one burst; CH2 and CH3 stay quiet.
    const auto runs = window->chart().runsOf(1);
    double plotted = 0;
    for (const auto& run : runs)
        for (const QPointF& point : run)
            plotted = std::max(plotted, point.y());
    QCOMPARE(int(plotted), ch1Noise());
    // Statistics are taken over the range the window shows, against the same default threshold.
    // One burst crossing the threshold gives timesAbove 1 at index 1, and 0 at indexes 3 and 5.
    const trend::SpanStatistics stats = trend::spanStatistics(recording, window->shownRange().from,
                                                              window->shownRange().to, trendwindow::TrendWindow::kDefaultThreshold);
    QCOMPARE(stats.levels[1].timesAbove, 1u);
    QCOMPARE(stats.levels[3].timesAbove, 0u);
    QCOMPARE(stats.levels[5].timesAbove, 0u);
    // The shown text for the same series must start with the count 1. On failure the full text is
    // printed.
    QVERIFY2(window->statisticsText(1, 3).startsWith(QLatin1String("1 (")), qPrintable(window->statisticsText(1, 3)));
}

// Runs orvixctl's monitor against its own simulated unit for 1 s with CSV output. The output is
// written to a temporary file and opened as a trend, and each sample is checked against its CSV
// row.
void TstTrendE2e::orvixctlsCsvOpens()
{
    testing::OrvixctlProcess orvixctl({"monitor", "--simulate", "--duration", "1", "--format", "csv"});
    const testing::OrvixctlRun run = orvixctl.finish();
    QCOMPARE(run.exitCode, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("monitor.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(run.out);
    file.close();

    auto opened = trend::openTrendCsv(path.toStdString());
    QVERIFY(std::holds_alternative<trend::Recording>(opened));
    const trend::Recording& recording = std::get<trend::Recording>(opened);
    // A CSV from orvixctl yields a recording without a time of day at its origin.
    QVERIFY(!recording.timeOfDayAtOrigin());
    const QStringList lines = run.outLines();
    // One sample per output line, less the header line. At least 8 samples are expected from 1 s.
    QCOMPARE(recording.samples().size(), std::size_t(lines.size() - 1));
    QVERIFY(recording.samples().size() >= 8);
    for (std::size_t i = 0; i < recording.samples().size(); ++i) {
        const QStringList fields = lines[static_cast<qsizetype>(i) + 1].split(',');
        const trend::Sample& sample = recording.samples()[i];
        // The first field is in seconds and is rounded to whole milliseconds; for example, 0.125
        // becomes 125.
        QCOMPARE(sample.ms, unsigned(std::lround(fields[0].toDouble() * 1000)));
        // Signal and noise for channel ch are at fields 1+2·ch and 2+2·ch, and its status bits are
        // at 7+ch. For ch = 2 that reads fields 5, 6 and 9.
        for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
            const auto at = static_cast<qsizetype>(ch);
            QCOMPARE(int(sample.reading[ch].signal), fields[1 + 2 * at].toInt());
            QCOMPARE(int(sample.reading[ch].noise), fields[2 + 2 * at].toInt());
            QCOMPARE(int(sample.reading[ch].statusBits), fields[7 + at].toInt());
        }
    }
}

QTEST_MAIN(TstTrendE2e)
#include "tst_trend_e2e.moc"
