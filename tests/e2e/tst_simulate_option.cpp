/*
 * Checks the console when its port picks a device by name and the simulated unit is offered beside
 * real device names. The simulated entry is listed and a nonexistent serial path is dropped.
 * Connecting shows the unit's starting settings, status frames move the level bars through the
 * event loop, and a save followed by a load restores what was saved. A second click on the connect
 * button closes the port again.
 */
#include "tests/support/monitor_state.h"
#include "tests/support/recording_presenter.h"

#include "console/console_texts.h"
#include "ui/event_loop_sleeper.h"
#include "console/main_window.h"
#include "console/port_list.h"
#include "link/core_connect_wait.h"
#include "sim/simulated_port.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace orvix;

// orvix-console --simulate: the console's port reaches the in-process unit
// under its own entry, and real ports under theirs.
class SimulateOptionTest : public QObject {
    Q_OBJECT

private slots:
    void simulatedUnitHeadsTheListAndConnectsAtOnce()
    {
        link::CoreConnectWait connectWait;
        link::PortByName port(connectWait);
        // Makes the simulated unit reachable through port under kSimulatedPortName, the first of
        // the names offered below.
        sim::offerSimulatedUnit(port);
        ui::EventLoopSleeper sleeper;
        testing::RecordingPresenter presenter;
        const std::vector<std::string> names = {sim::kSimulatedPortName, "/dev/no-such-serial-port"};
        console::MainWindow window(port, presenter, sleeper);
        // Each name is probed through the same port. The list ends with one entry, so
        // /dev/no-such-serial-port does not pass the probe.
        window.listPorts(console::buildPortList(names, console::probeBy(port)));
        window.show();

        const auto& list = *window.findChild<QComboBox*>("Combo1Serial");
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.currentText(), "Simulated unit");

        auto& connectButton = *window.findChild<QAbstractButton*>("CommandOpenCom");
        connectButton.click();
        QCOMPARE(window.findChild<QLabel*>("ComStatusLabel")->text(), "Connected");
        // Both values come from the unit on connect, before anything has been sent: phase 100 and
        // CH2 threshold 40.
        QCOMPARE(window.findChild<QScrollBar*>("hs_phase")->value(), 100);
        QCOMPARE(window.findChild<QScrollBar*>("hs_thres_ch2")->value(), 40);

        // Status frames reach the bars through the event loop, as from a real port.
        QTRY_VERIFY(testing::barLevel(window, "ch3_n") > 0);

        // Very high is chosen and saved, then Middle is chosen and the unit is loaded. The bar
        // must show what the unit holds after the load, read here as hs_corr_ch3 at 50.
        window.findChild<QAbstractButton*>("Command4")->click();  // "Very high"
        window.findChild<QAbstractButton*>("cmd_save")->click();
        window.findChild<QAbstractButton*>("Command2")->click();  // "Middle"
        window.findChild<QAbstractButton*>("cmd_load")->click();
        QCOMPARE(window.findChild<QScrollBar*>("hs_corr_ch3")->value(), 50);

        // The same button disconnects when already connected.
        connectButton.click();
        QVERIFY(!port.isOpen());
        QCOMPARE(window.findChild<QLabel*>("ComStatusLabel")->text(), "Not connect");
        QCOMPARE(presenter.informed, (std::vector<std::string>{console::text::kWriteOk, console::text::kReadOk}));
    }
};

// QTEST_MAIN gives the widgets their QApplication. The .moc include carries the meta-object code
// for SimulateOptionTest.
QTEST_MAIN(SimulateOptionTest)
#include "tst_simulate_option.moc"
