/*
 * Drives the auto-phase window through AutoPhaseRig, whose controller opens it over a main window.
 * Scan points arrive either straight through applyScanPoint or as bytes delivered on the fake
 * port, which the rig decodes and forwards. The checks cover the fixed layout, the grid model and
 * its colours, and how each point redraws one row, scrolls it to the top and sets the five buttons
 * busy or idle. They also cover how Back hides the window while close discards the table, and how
 * the start and stop commands play out against a unit that acknowledges or stays silent. Table
 * rows run one ahead of the view's item rows, because table row 0 holds the headings.
 */
#include "autophase/phase_table_model.h"
#include "autophase/phase_plot_panel.h"
#include "autophase/phase_plot_window.h"
#include "autophase/phase_table_view.h"
#include "auto_phase_rig.h"
#include "tests/support/unit_frames.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace orvix::autophase;
using namespace orvix::phase;
using namespace std::chrono_literals;
using orvix::testing::AutoPhaseRig;
using orvix::testing::kBusy;
using orvix::testing::kIdle;
using orvix::testing::measuredPoint;
using orvix::testing::scanPoint;

namespace {

// Phase 0 of the 2T SYNC half, noises 12, 0, 255.
const orvix::unit::ScanPoint kFirstPoint = measuredPoint(0, 0, 12, 0, 255);
// Phase 199 of the 1T SYNC half, the last point of a scan.
const orvix::unit::ScanPoint kLastPoint = measuredPoint(199, 1, 5, 6, 7);

// Dereferences the first PhaseTableView child, so the window must already be loaded.
PhaseTableView& viewOf(AutoPhaseWindow& window)
{
    return *window.findChild<PhaseTableView*>();
}

} // namespace

class AutoPhaseWindowTest : public QObject {
    Q_OBJECT
private slots:
    void windowLooksAsLaidOut();
    void buttonsSitAtTheirPlaces_data();
    void buttonsSitAtTheirPlaces();
    void gridShowsHeadingsAndLabels();
    void gridIsPaintedInItsColours();
    void scanPointRedrawsOneRowAndScrollsItToTheTop();
    void scanPointsDriveTheButtons();
    void openingDisablesTheMainWindowAndBackKeepsTheTable();
    void closingDiscardsTheTable();
    void scanPointWhileUnloadedLoadsTheWindowHidden();
    void wholeScanFillsTheTable();
    void silentUnitLeavesTheButtonsIdle();
    void stopScanWaitsThenGoesIdle_data();
    void stopScanWaitsThenGoesIdle();
    void phasePlotOpensAtAnyTimeAndFollowsTheTable();
};

void AutoPhaseWindowTest::windowLooksAsLaidOut()
{
    AutoPhaseRig rig;
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    rig.mainWindow.setWindowIcon(QIcon(icon));
    rig.controller.openAutoPhase();
    AutoPhaseWindow& window = rig.window();

    QCOMPARE(window.windowTitle(), "Auto phase");
    QCOMPARE(window.size(), QSize(437, 475));
    // Minimum and maximum sizes are equal, so the window cannot be resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Equal cache keys show the window took the main window's icon.
    QCOMPARE(window.windowIcon().cacheKey(), rig.mainWindow.windowIcon().cacheKey());
    QCOMPARE(window.font().pointSizeF(), 9.0);
    // Either serif family passes, and the family actually found is printed if neither matches.
    QVERIFY2(QStringList({"Times New Roman", "Liberation Serif"}).contains(QFontInfo(window.font()).family()),
             qPrintable(QFontInfo(window.font()).family()));

    PhaseTableView& view = viewOf(window);
    QCOMPARE(view.geometry(), QRect(8, 8, 313, 457));
    QCOMPARE(view.verticalHeader()->width(), 88);
    for (int column = 0; column < 3; ++column)
        QCOMPARE(view.columnWidth(column), 67);
    QCOMPARE(view.rowHeight(0), 16);
    QCOMPARE(view.horizontalHeader()->height(), 16);
}

void AutoPhaseWindowTest::buttonsSitAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");

    // 5160, top, 1215 x 495 twips at 15 twips a pixel.
    QTest::newRow("scan") << "Command1" << "Scan all phase" << QRect(344, 120, 81, 33);
    QTest::newRow("stop") << "Command5" << "Stop scan" << QRect(344, 176, 81, 33);
    QTest::newRow("open") << "Command2" << "open data" << QRect(344, 232, 81, 33);
    QTest::newRow("save") << "Command3" << "Save data" << QRect(344, 288, 81, 33);
    QTest::newRow("back") << "Command4" << "Back" << QRect(344, 344, 81, 33);
    // The Phase plot button shares the column and lies 56 px above Scan all phase, the same step
    // as between the other buttons.
    QTest::newRow("plot") << "CommandPhasePlot" << "Phase plot" << QRect(344, 64, 81, 33);
}

void AutoPhaseWindowTest::buttonsSitAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);

    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    QPushButton& button = rig.button(qPrintable(name));
    QCOMPARE(button.text(), caption);
    QCOMPARE(button.geometry(), geometry);
    // Every button must use Command1's font.
    QCOMPARE(button.font(), rig.button("Command1").font());
}

void AutoPhaseWindowTest::gridShowsHeadingsAndLabels()
{
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    const QAbstractItemModel& model = *viewOf(rig.window()).model();
    // The static_cast relies on the view's model being a PhaseTableModel, since cornerText is not
    // part of QAbstractItemModel.
    const auto& tableModel = static_cast<const PhaseTableModel&>(model);

    QCOMPARE(tableModel.cornerText(), "Phase");
    // 400 rows: phases 0..199 of the 2T SYNC half, then 0..199 of the 1T SYNC half.
    QCOMPARE(model.rowCount(), 400);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), "CH1 noise");
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), "CH3 noise");
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), "2T SYNC 0");
    QCOMPARE(model.headerData(399, Qt::Vertical).toString(), "1T SYNC 199");
    // Row 199 ends the 2T half in cyan and row 200 starts the 1T half in yellow; the column
    // headings have no background.
    QCOMPARE(model.headerData(199, Qt::Vertical, Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 255));
    QCOMPARE(model.headerData(200, Qt::Vertical, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid());
    QCOMPARE(model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    // Cells stay empty until a point arrives.
    QCOMPARE(model.data(model.index(0, 0)).toString(), "");
}

void AutoPhaseWindowTest::gridIsPaintedInItsColours()
{
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    PhaseTableView& view = viewOf(rig.window());
    const QImage cells = view.viewport()->grab().toImage();
    const QImage headings = view.horizontalHeader()->grab().toImage();
    const QImage labels = view.verticalHeader()->grab().toImage();

    const int lastColumnEnd = view.columnViewportPosition(2) + view.columnWidth(2);
    // Space must be left to the right of the last column so that the pixel at width - 2 is
    // background rather than a cell.
    QVERIFY(lastColumnEnd < cells.width() - 2);
    // The pixel just before column 1 and the one just above row 1 lie on the grey grid lines.
    QCOMPARE(cells.pixelColor(view.columnViewportPosition(1) - 1, 5), QColor(192, 192, 192));
    QCOMPARE(cells.pixelColor(10, view.rowViewportPosition(1) - 1), QColor(192, 192, 192));
    QCOMPARE(cells.pixelColor(10, 5), QColor(255, 255, 255));
    QCOMPARE(cells.pixelColor(cells.width() - 2, 5), QColor(128, 128, 128));
    QCOMPARE(headings.pixelColor(headings.width() - 2, 8), QColor(128, 128, 128));
    QCOMPARE(labels.pixelColor(10, 8), QColor(0, 255, 255));
}

void AutoPhaseWindowTest::scanPointRedrawsOneRowAndScrollsItToTheTop()
{
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    PhaseTableView& view = viewOf(rig.window());
    QSignalSpy changed(view.model(), &QAbstractItemModel::dataChanged);

    // Phase 100 of the 2T SYNC half: table row 101, the view's item row 100.
    rig.controller.applyScanPoint(measuredPoint(100, 0, 12, 13, 14));
    // Exactly one dataChanged covers columns 0..2 of the point's row, so no other row is redrawn.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), view.model()->index(100, 0));
    QCOMPARE(changed[0][1].toModelIndex(), view.model()->index(100, 2));
    // Noises are shown with a leading space: 14 becomes " 14".
    QCOMPARE(view.model()->data(view.model()->index(100, 2)).toString(), " 14");
    // The scroll bar's value is the top item row, so row 100 is now at the top.
    QCOMPARE(view.verticalScrollBar()->value(), 100);
    QCOMPARE(view.rowAt(0), 100);
}

void AutoPhaseWindowTest::scanPointsDriveTheButtons()
{
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    QCOMPARE(rig.buttonStates(), kIdle);

    rig.controller.applyScanPoint(kFirstPoint);
    QCOMPARE(rig.buttonStates(), kBusy);
    // An ignored point still says that the scan runs.
    rig.window().showScanIdle();
    // Phase 200 lies outside a half's 0..199, so no row takes it, yet the buttons return to busy
    // after showScanIdle.
    rig.controller.applyScanPoint(measuredPoint(200, 0, 12, 0, 255));
    QCOMPARE(rig.buttonStates(), kBusy);
    // Phase 199 of the 2T SYNC half is not the end.
    rig.controller.applyScanPoint(measuredPoint(199, 0, 12, 0, 255));
    QCOMPARE(rig.buttonStates(), kBusy);
    // Only phase 199 of the 1T half (sync 1) ends the scan and turns the buttons idle.
    rig.controller.applyScanPoint(kLastPoint);
    QCOMPARE(rig.buttonStates(), kIdle);
}

void AutoPhaseWindowTest::openingDisablesTheMainWindowAndBackKeepsTheTable()
{
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    AutoPhaseWindow* window = rig.controller.window();
    QVERIFY(window->isVisible());
    QVERIFY(!rig.mainWindow.isEnabled());
    // kLastPoint fills table row 400, whose column 3 gets its third noise, 7.
    rig.controller.applyScanPoint(kLastPoint);

    // The main window is hidden first so that Back is seen to show it again.
    rig.mainWindow.hide();
    rig.button("Command4").click();
    QVERIFY(!window->isVisible());
    QVERIFY(rig.mainWindow.isVisible());
    QVERIFY(rig.mainWindow.isEnabled());

    // Reopening gives back the same window with its table, so the earlier " 7" is still there.
    rig.controller.openAutoPhase();
    QCOMPARE(rig.controller.window(), window);
    QVERIFY(window->isVisible());
    QVERIFY(!rig.mainWindow.isEnabled());
    QCOMPARE(rig.cell(400, 3), " 7");
}

void AutoPhaseWindowTest::closingDiscardsTheTable()
{
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    QPointer<AutoPhaseWindow> first = rig.controller.window();
    rig.controller.applyScanPoint(kLastPoint);

    // Unlike Back, closing clears the controller's window pointer at once; the object itself goes
    // only when deferred deletions are processed.
    first->close();
    QCOMPARE(rig.controller.window(), nullptr);
    QVERIFY(rig.mainWindow.isVisible());
    QVERIFY(rig.mainWindow.isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());

    // The new window starts with a fresh table: labels are in place, cells are empty and the
    // buttons are idle.
    rig.controller.openAutoPhase();
    QCOMPARE(rig.cell(400, 3), "");
    QCOMPARE(rig.cell(400, 0), "1T SYNC 199");
    QCOMPARE(rig.buttonStates(), kIdle);
}

void AutoPhaseWindowTest::scanPointWhileUnloadedLoadsTheWindowHidden()
{
    AutoPhaseRig rig;
    QCOMPARE(rig.controller.window(), nullptr);

    // A point that arrives with no window loads one hidden, leaves the main window enabled and
    // fills table row 1.
    rig.controller.applyScanPoint(kFirstPoint);
    QVERIFY(rig.controller.window());
    QVERIFY(!rig.window().isVisible());
    QVERIFY(rig.mainWindow.isEnabled());
    QCOMPARE(rig.cell(1, 1), " 12");
    QCOMPARE(rig.cell(2, 0), "2T SYNC 1");
    QCOMPARE(rig.buttonStates(), kBusy);

    // Shown later, the point's row is the top one.
    rig.controller.applyScanPoint(measuredPoint(50, 1, 1, 2, 3));
    rig.controller.openAutoPhase();
    // Phase 50 of the 1T half is item row 200 + 50 = 250.
    QCOMPARE(viewOf(rig.window()).rowAt(0), 250);
}

void AutoPhaseWindowTest::wholeScanFillsTheTable()
{
    AutoPhaseRig rig;
    // The rig answers the StartScan frame 100 ms after it is written.
    rig.acknowledge(orvix::unit::CommandCode::StartScan);
    rig.controller.openAutoPhase();
    QCOMPARE(rig.window().windowTitle(), QStringLiteral("Auto phase"));
    // A filled last row shows that starting a scan clears the table: cell (400, 1) is empty after
    // the click.
    rig.controller.applyScanPoint(kLastPoint);

    rig.button("Command1").click();
    QCOMPARE(rig.cell(400, 1), "");
    QCOMPARE(rig.window().windowTitle(), QStringLiteral("Auto phase - 0/400 points"));
    QCOMPARE(rig.frontEnd.log,
             QStringList({"start scan: polling started", "start scan: polling ended", "start scan: finished passed"}));
    // One frame is sent because the acknowledgement came in time, and the buttons stay idle until
    // a point arrives.
    QCOMPARE(rig.port.sent.size(), std::size_t(1));
    QCOMPARE(rig.buttonStates(), kIdle);

    QStringList states;
    QStringList titles;  // how far the scan has come
    for (int sync = 0; sync < 2; ++sync) {
        for (int phase = 0; phase < 200; ++phase) {
            // CH1 is the phase, CH2 is 199 - phase, and CH3 is sync * 100 + phase % 7.
            rig.port.deliver(scanPoint(phase, sync, phase, 199 - phase, sync * 100 + phase % 7));
            if (phase == 0 || phase == 199) {
                states << rig.buttonStates();
                titles << rig.window().windowTitle();
            }
        }
    }
    // Sampled at phases 0 and 199 of each half, the buttons stay busy until phase 199 of the 1T
    // half.
    QCOMPARE(states, QStringList({kBusy, kBusy, kBusy, kIdle}));
    QCOMPARE(titles, QStringList({"Auto phase - 1/400 points", "Auto phase - 200/400 points",
                                  "Auto phase - 201/400 points", "Auto phase - 400/400 points"}));
    QCOMPARE(rig.cell(1, 1), " 0");
    QCOMPARE(rig.cell(1, 2), " 199");
    QCOMPARE(rig.cell(1, 3), " 0");
    QCOMPARE(rig.cell(200, 1), " 199");
    // Row 200 is 2T phase 199, so CH3 = 199 % 7 = 3; row 201 is 1T phase 0, so CH3 = 100.
    QCOMPARE(rig.cell(200, 3), " 3");
    QCOMPARE(rig.cell(201, 3), " 100");
    // Row 338 is 1T phase 337 - 200 = 137: CH1 137, CH2 199 - 137 = 62, CH3 100 + 137 % 7 = 104.
    QCOMPARE(rig.cell(338, 1), " 137");
    QCOMPARE(rig.cell(338, 2), " 62");
    QCOMPARE(rig.cell(338, 3), " 104");
    QCOMPARE(rig.cell(400, 2), " 0");
    // kTableRows and kTableColumns include the heading row and the label column, so the loops
    // start at 1.
    for (int row = 1; row < kTableRows; ++row) {
        for (int column = 1; column < kTableColumns; ++column)
            QVERIFY(!rig.cell(row, column).empty());
    }
}

void AutoPhaseWindowTest::silentUnitLeavesTheButtonsIdle()
{
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    rig.controller.applyScanPoint(kLastPoint);

    // No acknowledgement is set up, so the unit stays silent.
    rig.button("Command1").click();
    const QStringList silentAttempt = {"start scan: polling started", "start scan: no response OK/Cancel",
                                       "start scan: polling ended"};
    // Two attempts, each ending without a response, precede the failure, and 14 frames are written
    // across them.
    QCOMPARE(rig.frontEnd.log, silentAttempt + silentAttempt + QStringList{"start scan: finished failed"});
    QCOMPARE(rig.port.sent.size(), std::size_t(14));
    QCOMPARE(rig.buttonStates(), kIdle);
    QCOMPARE(rig.cell(400, 1), "");
    QCOMPARE(rig.cell(400, 0), "1T SYNC 199");
    // The scan button keeps its caption after the failure.
    QCOMPARE(rig.button("Command1").text(), "Scan all phase");
}

void AutoPhaseWindowTest::stopScanWaitsThenGoesIdle_data()
{
    QTest::addColumn<bool>("unitAnswers");
    QTest::addColumn<QString>("closing");

    QTest::newRow("unit stops") << true << "stop scan: finished passed";
    QTest::newRow("unit silent") << false << "stop scan: finished failed";
}

void AutoPhaseWindowTest::stopScanWaitsThenGoesIdle()
{
    QFETCH(bool, unitAnswers);
    QFETCH(QString, closing);

    AutoPhaseRig rig;
    // Only the "unit stops" row acknowledges StopScan.
    if (unitAnswers)
        rig.acknowledge(orvix::unit::CommandCode::StopScan);
    rig.controller.openAutoPhase();
    // A delivered point makes the buttons busy before Stop scan is pressed.
    rig.port.deliver(scanPoint(0, 0, 12, 0, 255));
    QCOMPARE(rig.buttonStates(), kBusy);

    rig.button("Command5").click();
    QCOMPARE(rig.frontEnd.log.last(), closing);
    // Whether or not the unit answers, the stop ends with a 500 ms sleep and then a 200 ms one.
    QCOMPARE(rig.sleeper.sleeps.back(), 200ms);
    QCOMPARE(rig.sleeper.sleeps.at(rig.sleeper.sleeps.size() - 2), 500ms);
    QCOMPARE(rig.buttonStates(), kIdle);

    // A point the unit had on its way still turns them busy.
    rig.port.deliver(scanPoint(1, 0, 12, 0, 255));
    // Stopping does not block later points from setting the buttons busy again.
    QCOMPARE(rig.buttonStates(), kBusy);
}

void AutoPhaseWindowTest::phasePlotOpensAtAnyTimeAndFollowsTheTable()
{
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    QPushButton& plotButton = rig.button("CommandPhasePlot");
    // The plot button is enabled while idle and stays enabled while busy.
    QVERIFY(plotButton.isEnabled());
    rig.controller.applyScanPoint(kFirstPoint);
    QCOMPARE(rig.buttonStates(), kBusy);
    QVERIFY(plotButton.isEnabled());

    plotButton.click();
    PhasePlotWindow* plot = rig.window().plot();
    QVERIFY(plot && plot->isVisible());
    QCOMPARE(plot->windowTitle(), "Phase plot");
    const auto drawn = [&] {  // CH1's points in the 2T SYNC panel
        int points = 0;
        for (const QAbstractSeries* series : plot->panel(0).chart()->series()) {
            // Only the Current-layer line series of channel 0 are counted.
            if (series->objectName() == PhasePlotPanel::linesName(PhasePlotPanel::Layer::Current, 0))
                points += static_cast<const QLineSeries*>(series)->count();
        }
        return points;
    };
    // QTRY_COMPARE keeps processing events until the count matches, so the plot may catch up after
    // the point.
    QTRY_COMPARE(drawn(), 1);
    rig.controller.applyScanPoint(measuredPoint(1, 0, 12, 0, 255));
    QTRY_COMPARE(drawn(), 2);

    plotButton.click();  // the same window again
    QCOMPARE(rig.window().plot(), plot);
}

// QTEST_MAIN makes a full application object, which the widgets under test need.
QTEST_MAIN(AutoPhaseWindowTest)
#include "tst_auto_phase_window.moc"
