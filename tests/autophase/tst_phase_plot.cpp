/*
 * Tests the auto-phase plot window against a phase table as a scan, a load, a clear or a
 * comparison file changes what it must draw. They also check that a click chooses a phase and that
 * "use this phase" changes only the main window's sync-mode and phase controls. Another test saves
 * the plots as a PNG. The helpers read the chart back through series object names. PlotRig builds,
 * in member order, the table, the fakes and the main window the plot window needs. QTRY waits give
 * drawing that follows the table through the event loop time to catch up.
 */
#include "phase/phase_file_store.h"
#include "phase/phase_table_text.h"
#include "autophase/phase_plot_panel.h"
#include "autophase/phase_plot_window.h"
#include "tests/support/chosen_files.h"
#include "tests/support/recording_presenter.h"
#include "tests/phase/phase_table_fixtures.h"
#include "simulated_scan.h"
#include "console/main_window.h"
#include "sim/signal_model.h"
#include "tests/support/fake_port.h"
#include "unit/frames.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace orvix::autophase;
using namespace orvix::phase;
using orvix::testing::cellDifferences;
using orvix::testing::SimulatedScan;
using Layer = PhasePlotPanel::Layer;

namespace {

// The lines a panel draws for one channel, read back from the chart: one run
// per non-empty series.
std::vector<PlotRun> drawnRuns(const PhasePlotPanel& panel, Layer layer, int channel)
{
    // Each series with the channel's lines name becomes one run of rounded points, and empty
    // series are skipped. A gap therefore shows as several runs: measured phases 4 and 6 around an
    // invalid 5 give {4,6} and {6,9}.
    std::vector<PlotRun> runs;
    for (QAbstractSeries* series : panel.chart()->series()) {
        if (series->objectName() != PhasePlotPanel::linesName(layer, channel))
            continue;
        PlotRun run;
        for (const QPointF& point : static_cast<QLineSeries*>(series)->points())
            run.push_back({qRound(point.x()), qRound(point.y())});
        if (!run.empty())
            runs.push_back(run);
    }
    return runs;
}

// Returns the first series with that object name. qFatal ends the test run if there is none, so
// callers never get a reference to nothing.
QXYSeries& seriesNamed(const PhasePlotPanel& panel, const QString& name)
{
    for (QAbstractSeries* series : panel.chart()->series()) {
        if (series->objectName() == name)
            return *static_cast<QXYSeries*>(series);
    }
    qFatal("no series %s", qPrintable(name));
}

// Whether every channel of both modes draws what the table holds.
bool drawsTable(const PhasePlotWindow& window, const PhaseTable& table, Layer layer = Layer::Current)
{
    // Checks channels 0 to 2 in every sync mode against noiseRuns and stops at the first mismatch.
    for (int mode = 0; mode < kSyncModes; ++mode) {
        for (int channel = 0; channel < 3; ++channel) {
            if (drawnRuns(window.panel(mode), layer, channel) != noiseRuns(table, mode, channel))
                return false;
        }
    }
    return true;
}

// The phases a quietest marker stands on; its three points share one.
QList<int> markedPhases(const PhasePlotPanel& panel, Layer layer)
{
    // The marker has one point per channel, so a settled marker reads as three equal phases.
    QList<int> phases;
    for (const QPointF& point : seriesNamed(panel, PhasePlotPanel::quietestName(layer)).points())
        phases << qRound(point.x());
    return phases;
}

QString markerLabel(const PhasePlotPanel& panel, Layer layer)
{
    // The marker's text is the series name, which is what the legend shows.
    return seriesNamed(panel, PhasePlotPanel::quietestName(layer)).name();
}

// A table whose noise falls towards `quiet` in both modes, as a file would bring it.
void fillValley(PhaseTable& table, int quiet)
{
    // Column 1 and on get 10 + |phase - quiet| + column, so each channel is lowest at quiet. With
    // quiet 42, column 1 holds 11 at phase 42 and 13 at phase 40. Column 0 is left as initialise
    // set it.
    table.initialise();
    for (int mode = 0; mode < kSyncModes; ++mode) {
        for (int phase = 0; phase < kPhasesPerHalf; ++phase) {
            for (int column = 1; column < kTableColumns; ++column)
                table.setCell(phaseRow(mode, phase), column,
                              PhaseCell::measured(std::uint8_t(10 + std::abs(phase - quiet) + column)));
        }
    }
}

// The plot window over a table, beside the real main window on a fake port.
struct PlotRig {
    PhaseTable table;  // followed by the plot alone: no item model watches it here
    orvix::testing::FakePort port;
    orvix::testing::FakeSleeper sleeper{port};
    orvix::testing::RecordingPresenter presenter;
    orvix::testing::ChosenFiles dialogs;
    // Members are built in declaration order, so the main window comes after the port, presenter
    // and sleeper it takes. The plot window comes after everything it refers to.
    orvix::console::MainWindow mainWindow{port, presenter, sleeper};
    PhasePlotWindow window{{table, dialogs, presenter, mainWindow.phaseSetter()}, nullptr};

    PlotRig()
    {
        table.initialise();
        window.show();
    }

    QPushButton& button(const char* name) { return *window.findChild<QPushButton*>(name); }
};

// Every control of the main window that holds a setting or shows one, by object name.
std::map<QString, QString> panelState(const QWidget& mainWindow)
{
    // Combos give their current text, scroll bars their value and labels their text. Controls
    // sharing an object name overwrite each other under one key.
    std::map<QString, QString> state;
    for (const QComboBox* list : mainWindow.findChildren<QComboBox*>())
        state[list->objectName()] = list->currentText();
    for (const QScrollBar* bar : mainWindow.findChildren<QScrollBar*>())
        state[bar->objectName()] = QString::number(bar->value());
    for (const QLabel* label : mainWindow.findChildren<QLabel*>())
        state[label->objectName()] = label->text();
    return state;
}

QStringList changedControls(const std::map<QString, QString>& before, const std::map<QString, QString>& after)
{
    QStringList changed;
    // before.at throws if a name appears only afterwards. Because std::map keeps its keys sorted,
    // the result lists changes in name order.
    for (const auto& [name, value] : after) {
        if (before.at(name) != value)
            changed << name + '=' + value;
    }
    return changed;
}

} // namespace

class TestPhasePlot : public QObject {
    Q_OBJECT
private slots:
    void followsAScanFromTheSimulatedUnit()
    {
        PlotRig rig;
        SimulatedScan scan(rig.table);
        // No points yet, so no row has all three channels measured.
        QCOMPARE(markerLabel(rig.window.panel(0), Layer::Current), "Quietest phase: no complete row");
        QVERIFY(!rig.button("UsePhase").isEnabled());

        scan.points(100);  // half of the 2T SYNC half
        QTRY_VERIFY(drawsTable(rig.window, rig.table));
        // The first 100 points all fall in mode 0, giving one unbroken run on panel 0 and nothing
        // on panel 1.
        QCOMPARE(drawnRuns(rig.window.panel(0), Layer::Current, 0).size(), 1u);
        QCOMPARE(drawnRuns(rig.window.panel(0), Layer::Current, 0).front().size(), 100u);
        QVERIFY(drawnRuns(rig.window.panel(1), Layer::Current, 0).empty());
        QCOMPARE(markerLabel(rig.window.panel(1), Layer::Current), "Quietest phase: no complete row");
        // Half a scan is already enough for mode 0 to have a quietest row.
        QCOMPARE(markedPhases(rig.window.panel(0), Layer::Current), QList<int>({63, 63, 63}));

        for (int point = 100; point < 400; ++point) {  // point by point, as the monitor hands them over
            scan.points(1);
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(drawsTable(rig.window, rig.table));
        for (int mode = 0; mode < kSyncModes; ++mode) {
            const PhasePlotPanel& panel = rig.window.panel(mode);
            const int quiet = orvix::sim::SignalModel::kQuietPhase[static_cast<std::size_t>(mode)];
            // After 400 points each mode's run has 200 points, one per phase of its half.
            QCOMPARE(drawnRuns(panel, Layer::Current, 2).front().size(), 200u);
            QCOMPARE(markedPhases(panel, Layer::Current), QList<int>({quiet, quiet, quiet}));
            const int row = phaseRow(mode, quiet);
            // The cell text is inserted directly after "CH1", so any leading space comes from
            // tableText itself; the comparison label test expects "CH1 ".
            QCOMPARE(markerLabel(panel, Layer::Current),
                     QStringLiteral("Quietest phase %1: CH1%2, CH2%3, CH3%4")
                         .arg(quiet)
                         .arg(QString::fromStdString(tableText(rig.table, row, 1)))
                         .arg(QString::fromStdString(tableText(rig.table, row, 2)))
                         .arg(QString::fromStdString(tableText(rig.table, row, 3))));
        }
        // With both halves complete, the window has already chosen a valley phase and enables
        // "UsePhase".
        QVERIFY(rig.window.choice().has_value());
        QCOMPARE(rig.window.choice()->phase,
                 orvix::sim::SignalModel::kQuietPhase[static_cast<std::size_t>(rig.window.choice()->syncMode)]);
        QVERIFY(rig.button("UsePhase").isEnabled());
    }

    // The marks above are the simulator's valley only if its jitter cannot move the quietest phase.
    void everySimulatedScanIsQuietestAtTheValley()
    {
        // Sixty seeds, each a full 400-point scan, must all put every mode's quietest phase on the
        // simulator's valley.
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            PhaseTable table;
            table.initialise();
            SimulatedScan(table, seed).points(400);
            const auto quietest = quietestPhases(table);
            for (int mode = 0; mode < kSyncModes; ++mode) {
                const auto m = static_cast<std::size_t>(mode);
                QVERIFY(quietest[m]);
                QCOMPARE(quietest[m]->phase, orvix::sim::SignalModel::kQuietPhase[m]);
            }
        }
    }

    void dataErrorsAreGapsUntilMeasured()
    {
        PlotRig rig;
        rig.table.applyScanPoint({.phase = 4, .valid = true, .syncSection = 0, .noise = {5, 6, 7}});
        // An invalid point leaves phase 5 unmeasured. Channel 1 (the second noise value) in mode 0
        // then breaks into two runs, and the run at phase 6 has a single point.
        rig.table.applyScanPoint({.phase = 5, .valid = false, .syncSection = 1, .noise = {}});
        rig.table.applyScanPoint({.phase = 6, .valid = true, .syncSection = 0, .noise = {8, 9, 10}});
        QTRY_COMPARE(drawnRuns(rig.window.panel(0), Layer::Current, 1),
                     (std::vector<PlotRun>{{{4, 6}}, {{6, 9}}}));

        // Measuring phase 5 closes the gap into one run. Its noise 1, 2, 3 is the lowest of all
        // three channels, so the marker moves there.
        rig.table.applyScanPoint({.phase = 5, .valid = true, .syncSection = 0, .noise = {1, 2, 3}});
        QTRY_COMPARE(drawnRuns(rig.window.panel(0), Layer::Current, 1),
                     (std::vector<PlotRun>{{{4, 6}, {5, 2}, {6, 9}}}));
        QCOMPARE(markedPhases(rig.window.panel(0), Layer::Current), QList<int>({5, 5, 5}));
    }

    void followsALoadAndANewScan()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("scan.txt");
        PhaseTable saved;
        fillValley(saved, 42);
        // savePhaseFile returns something that tests false on success.
        QVERIFY(!savePhaseFile(saved, path));

        PlotRig rig;
        QCOMPARE(loadPhaseFile(rig.table, path), LoadOutcome::Loaded);
        QTRY_VERIFY(drawsTable(rig.window, saved));
        QCOMPARE(markedPhases(rig.window.panel(1), Layer::Current), QList<int>({42, 42, 42}));

        rig.table.clear();  // "Scan all phase"
        // Clearing the table must empty the lines and reset the marker label.
        QTRY_VERIFY(drawnRuns(rig.window.panel(1), Layer::Current, 0).empty());
        QCOMPARE(markerLabel(rig.window.panel(1), Layer::Current), "Quietest phase: no complete row");
    }

    void comparesWithAFileDashedUnderTheTable()
    {
        QTemporaryDir dir;
        PhaseTable before;
        fillValley(before, 120);
        const QString path = dir.filePath("before.txt");
        QVERIFY(!savePhaseFile(before, path));

        PlotRig rig;
        SimulatedScan(rig.table).points(400);
        QTRY_VERIFY(drawsTable(rig.window, rig.table));
        // A copy of the scan is kept to prove that comparing leaves the table's cells untouched.
        const PhaseTable scanned(rig.table);

        rig.dialogs.openPath = path;
        rig.button("CompareFile").click();
        QVERIFY(drawsTable(rig.window, before, Layer::Compared));
        QVERIFY(drawsTable(rig.window, rig.table, Layer::Current));
        QCOMPARE(cellDifferences(rig.table, scanned), QString());
        for (int mode = 0; mode < kSyncModes; ++mode) {
            const PhasePlotPanel& panel = rig.window.panel(mode);
            QCOMPARE(markedPhases(panel, Layer::Compared), QList<int>({120, 120, 120}));
            QVERIFY(markerLabel(panel, Layer::Compared).startsWith("File's quietest phase 120: CH1 "));
            // The file's lines are dashed and the table's stay solid, so the two layers can be
            // told apart.
            QCOMPARE(seriesNamed(panel, PhasePlotPanel::linesName(Layer::Compared, 0)).pen().style(), Qt::DashLine);
            QCOMPARE(seriesNamed(panel, PhasePlotPanel::linesName(Layer::Current, 0)).pen().style(), Qt::SolidLine);
        }
        QVERIFY(rig.presenter.informed.empty());
    }

    void aWrongComparisonFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Content with no heading, nothing at all, or a heading but no rows must each be refused.
        QTest::newRow("no heading") << QByteArray("\"Notes\"\r\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("heading only") << QByteArray("\"Phase\"\r\n");
    }

    void aWrongComparisonFileIsRefused()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath("notes.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        PlotRig rig;
        rig.dialogs.openPath = path;
        rig.button("CompareFile").click();
        // A refused file brings exactly one kWrongFile message, draws no compared lines and leaves
        // the table's heading in place.
        QCOMPARE(rig.presenter.informed, std::vector<std::string>{kWrongFile});
        QVERIFY(drawnRuns(rig.window.panel(0), Layer::Compared, 0).empty());
        QCOMPARE(tableText(rig.table, 0, 0), "Phase");
    }

    void aClickPicksThePhaseUnderIt()
    {
        PlotRig rig;
        SimulatedScan(rig.table).points(400);
        QTRY_VERIFY(drawsTable(rig.window, rig.table));

        PhasePlotPanel& panel = rig.window.panel(1);
        // Data point (phase 100, noise 128) is mapped from chart to scene to view coordinates. The
        // click lands on the viewport at that phase.
        const QPointF inChart = panel.chart()->mapToPosition(QPointF(100, 128));
        const QPoint inView = panel.mapFromScene(panel.chart()->mapToScene(inChart));
        QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, inView);

        // Panel 1 gives sync mode 1. Only that panel shows the chosen mark, and the label names
        // the mode as "1T SYNC".
        QCOMPARE(rig.window.choice(), (PhaseChoice{1, 100}));
        QCOMPARE(seriesNamed(panel, PhasePlotPanel::kChosenName).points().front().x(), 100.0);
        QVERIFY(seriesNamed(rig.window.panel(0), PhasePlotPanel::kChosenName).points().isEmpty());
        QCOMPARE(rig.window.findChild<QLabel*>("ChosenPhase")->text(), "Chosen: 1T SYNC, phase 100");
    }

    void useThisPhaseMovesExactlySynModeAndPhase()
    {
        PlotRig rig;
        SimulatedScan(rig.table).points(400);
        QTRY_VERIFY(drawsTable(rig.window, rig.table));
        rig.window.choose({1, 137});
        // The snapshot is taken after choosing, so only changes made by the button count.
        const auto before = panelState(rig.mainWindow);

        rig.button("UsePhase").click();

        // Exactly the sync-mode combo, the phase scroll bar and its label may change, listed in
        // map key order.
        QCOMPARE(changedControls(before, panelState(rig.mainWindow)),
                 QStringList({"Combo_zhuji=1T SYNC", "hs_phase=137", "l_phase=137"}));
        // Nothing goes to the unit; the notice asks the user to press "Save settings".
        QVERIFY(rig.port.sent.empty());
        QVERIFY(rig.window.findChild<QLabel*>("Notice")->text().contains("\"Save settings\""));
    }

    void savesThePlotsAsAPicture()
    {
        QTemporaryDir dir;
        PlotRig rig;
        SimulatedScan(rig.table).points(400);
        QTRY_VERIFY(drawsTable(rig.window, rig.table));
        QVERIFY(rig.window.minimumSize() != rig.window.maximumSize());  // resizable
        rig.window.resize(700, 600);

        rig.dialogs.imagePath = dir.filePath("plot.png");
        rig.button("SavePicture").click();
        const QImage picture(*rig.dialogs.imagePath, "PNG");
        QVERIFY(!picture.isNull());
        // At a normal size the picture is exactly the plots' grab, and the notice says nothing of
        // scaling.
        QCOMPARE(picture.size(), rig.window.plots().grab().size());

        QVERIFY(!rig.window.findChild<QLabel*>("Notice")->text().contains("scaled down"));

        // Past 8192 pixels a side it is drawn scaled down, and the user told.
        rig.window.resize(9000, 600);
        const QSize plots = rig.window.plots().size();
        QVERIFY(plots.width() > 8192);
        rig.button("SavePicture").click();
        const QImage scaled(*rig.dialogs.imagePath, "PNG");
        QCOMPARE(scaled.width(), 8192);
        // The height scales by the same factor in integer arithmetic. Plots 9000 wide and 540 high
        // would give 540 * 8192 / 9000 = 491.
        QCOMPARE(scaled.height(), plots.height() * 8192 / plots.width());
        QVERIFY(rig.window.findChild<QLabel*>("Notice")->text().contains(
            QStringLiteral("scaled down to 8192 x %1 pixels").arg(scaled.height())));

        // A path inside a missing folder cannot be written, so the presenter gets one message
        // starting "Could not save ".
        rig.dialogs.imagePath = dir.filePath("no-such-folder/plot.png");
        rig.button("SavePicture").click();
        QCOMPARE(rig.presenter.informed.size(), std::size_t{1});
        QVERIFY(rig.presenter.informed.front().starts_with("Could not save "));
    }
};

QTEST_MAIN(TestPhasePlot)
#include "tst_phase_plot.moc"
