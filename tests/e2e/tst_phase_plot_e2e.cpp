/*
 * Drives the console's main window on an in-process simulated port through one auto-phase round:
 * connect, open the auto-phase window and its plot, scan, take the plot's chosen phase, save it to
 * the unit and load it back. Widgets are found only by object name, so renaming any of them in the
 * UI breaks this test. drawnPoints counts the plotted points of one sync mode's panel, and the
 * test polls it while the scan runs. The recording presenter keeps every informational message, so
 * the last check can demand exactly a write OK followed by a read OK.
 */
#include "tests/support/recording_presenter.h"

#include "autophase/auto_phase_controller.h"
#include "autophase/phase_file_dialogs.h"
#include "autophase/phase_plot_panel.h"
#include "autophase/phase_plot_window.h"
#include "console/console_texts.h"
#include "ui/event_loop_sleeper.h"
#include "console/main_window.h"
#include "sim/signal_model.h"
#include "sim/simulated_port.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace orvix;
using Layer = autophase::PhasePlotPanel::Layer;

namespace {

// CH1's points drawn in one sync mode's panel.
int drawnPoints(const autophase::PhasePlotWindow& plot, int syncMode)
{
    // Adds up the point counts of every series carrying the current layer's line name for index 0,
    // which is CH1. A panel with no such series gives 0.
    int points = 0;
    for (const QAbstractSeries* series : plot.panel(syncMode).chart()->series()) {
        // Any series with this name is treated as a QLineSeries by the cast below.
        if (series->objectName() == autophase::PhasePlotPanel::linesName(Layer::Current, 0))
            points += static_cast<const QLineSeries*>(series)->count();
    }
    return points;
}

} // namespace

// The technician's round with the console on its built-in simulated unit:
// scan, watch the plot, use its phase, save it to the unit and read it back.
class PhasePlotEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void aScannedPhaseReachesTheUnit()
    {
        sim::SimulatedPort port;
        ui::EventLoopSleeper sleeper;
        testing::RecordingPresenter presenter;
        console::MainWindow window(port, presenter, sleeper);
        autophase::QtPhaseFileDialogs dialogs;  // never opened here
        // The controller is built from the window's own device link and phase setter, so a phase
        // it applies goes through the same path as the main window.
        autophase::AutoPhaseController autoPhase({window.deviceLink(), sleeper, presenter, dialogs, window, window.phaseSetter()});
        // Registered before any click, because the test then clicks Command6 and expects
        // autoPhase.window() to hold the auto-phase window.
        window.setAutoPhaseHost(&autoPhase);
        window.listPorts({sim::kSimulatedPortName});
        window.show();
        // Looks a button up by object name among the children of on, then clicks it.
        const auto click = [](QWidget& on, const char* name) { on.findChild<QAbstractButton*>(name)->click(); };
        auto& phaseBar = *window.findChild<QScrollBar*>("hs_phase");
        auto& syncMode = *window.findChild<QComboBox*>("Combo_zhuji");

        click(window, "CommandOpenCom");
        QCOMPARE(window.findChild<QLabel*>("ComStatusLabel")->text(), "Connected");
        // 100 is the phase the simulated unit reports on connect. The check before saving expects
        // the same value in the unit's settings.
        QCOMPARE(phaseBar.value(), 100);

        click(window, "Command6");  // "Auto phase"
        autophase::AutoPhaseWindow& autoPhaseWindow = *autoPhase.window();
        click(autoPhaseWindow, "CommandPhasePlot");
        autophase::PhasePlotWindow& plot = *autoPhaseWindow.plot();
        QVERIFY(plot.isVisible());
        click(autoPhaseWindow, "Command1");  // "Scan all phase"

        // The plot grows while the scan runs.
        QTRY_VERIFY(drawnPoints(plot, 0) >= 50);
        // It still holds fewer than the full 200, and sync mode 1's panel is still empty, so the
        // plot is caught while it grows.
        QVERIFY(drawnPoints(plot, 0) < 200);
        QCOMPARE(drawnPoints(plot, 1), 0);
        // Command1 is re-enabled when the scan is over. The whole scan is allowed up to 60 s.
        QTRY_VERIFY_WITH_TIMEOUT(autoPhaseWindow.findChild<QAbstractButton*>("Command1")->isEnabled(), 60000);
        QTRY_COMPARE(drawnPoints(plot, 1), 200);  // redrawn a moment after the last point
        // Both sync modes end with 200 points each.
        QCOMPARE(drawnPoints(plot, 0), 200);

        const std::optional<autophase::PhaseChoice> choice = plot.choice();
        QVERIFY(choice);
        // The simulated signal is quietest at a known phase for each sync mode. The plot's choice
        // must land exactly on the phase of the sync mode it chose.
        const int quiet = sim::SignalModel::kQuietPhase[static_cast<std::size_t>(choice->syncMode)];
        QCOMPARE(choice->phase, quiet);

        // Using the phase only changes the console's controls (bar, sync-mode combo, label). The
        // unit keeps its stored 100 until a save.
        click(plot, "UsePhase");
        QCOMPARE(phaseBar.value(), quiet);
        QCOMPARE(syncMode.currentIndex(), choice->syncMode);
        QCOMPARE(window.findChild<QLabel*>("l_phase")->text(), QString::number(quiet));
        QCOMPARE(int{port.unit().settings().phase}, 100);  // nothing sent yet

        // Returns to the main window so its save button can be used.
        click(autoPhaseWindow, "Command4");  // "Back"
        click(window, "cmd_save");
        QCOMPARE(int{port.unit().settings().phase}, quiet);
        QCOMPARE(int{port.unit().settings().syncMode}, choice->syncMode);

        // Zeroing the bar first shows that the load, and not the leftover value, puts the chosen
        // phase back.
        phaseBar.setValue(0);
        click(window, "cmd_load");
        QCOMPARE(phaseBar.value(), quiet);
        QCOMPARE(syncMode.currentIndex(), choice->syncMode);
        // Exactly two messages are expected, in this order: one for the save and one for the load.
        QCOMPARE(presenter.informed, (std::vector<std::string>{console::text::kWriteOk, console::text::kReadOk}));
    }
};

// QTEST_MAIN builds the QApplication that the widgets need. The .moc include supplies the
// meta-object code for the Q_OBJECT class defined in this file.
QTEST_MAIN(PhasePlotEndToEndTest)
#include "tst_phase_plot_e2e.moc"
