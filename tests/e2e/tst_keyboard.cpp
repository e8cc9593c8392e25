// The console with the keyboard alone: the tab stops of both windows in
// reading order, the setting bars moved by keys, Escape in each window and
// F2 from any of them; and what each control tells a pointer or a screen
// reader about itself.

#include "tests/support/pty_console.h"

#include "autophase/auto_phase_window.h"
#include "console/line_window.h"
#include "trendwindow/trend_window.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

using namespace orvix::testing;

namespace {

// The widget that has keyboard focus in the application, or null when none has.
QWidget* focused()
{
    return QApplication::focusWidget();
}

// The object names of the focus stops Tab visits from `first`, once round.
QStringList tabStops(QWidget& first)
{
    // Each pass records the focused widget and presses Tab; the loop stops when focus comes back
    // to `first`, when nothing has focus, or after 60 stops, so a cycle that never returns still
    // ends.
    first.setFocus(Qt::TabFocusReason);
    QStringList stops;
    for (int i = 0; i < 60 && focused(); ++i) {
        stops << focused()->objectName();
        QTest::keyClick(focused(), Qt::Key_Tab);
        if (focused() == &first)
            break;
    }
    return stops;
}

bool activate(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
    // Focus and key events need an active window, so tests that press keys call this first and
    // check that it worked.
    return QTest::qWaitForWindowActive(&window);
}

// The first top-level widget with the given object name, or null; the phase plot is found this way
// because it is not a child of the auto-phase window.
QWidget* topLevel(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name))
            return window;
    }
    return nullptr;
}

orvix::console::LineWindow* lineWindow(QWidget& mainWindow)
{
    // Null until F2 first opens the Line window, which is what f2OpensTheLineWindowFromAnyWindow
    // relies on.
    return mainWindow.findChild<orvix::console::LineWindow*>();
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void tabVisitsEveryControlInReadingOrder_data()
    {
        QTest::addColumn<bool>("autoPhase");
        QTest::addColumn<QStringList>("stops");
        QStringList bars;
        // Builds the nine bar names channel by channel: hs_thres_ch1, hs_dft_ch1, hs_corr_ch1,
        // then the same three for ch2 and ch3.
        for (const char* channel : {"ch1", "ch2", "ch3"}) {
            for (const char* bar : {"hs_thres_", "hs_dft_", "hs_corr_"})
                bars << QLatin1String(bar) + QLatin1String(channel);
        }
        QTest::newRow("main window") << false
                                     << QStringList{"Combo1Serial", "CommandOpenCom", "Combo_tianxian", "Combo_zhuji",
                                                    "Combo_fre", "hs_phase", "hs_rxdelay", "hs_alarm_time"} +
                                            bars +
                                            QStringList{"Command5", "Command1", "Command2", "Command3", "Command4",
                                                        "cmd_load", "cmd_save", "cmd_reset", "Command6"};
        // "Stop scan" is disabled until a scan runs; Tab leaves the table.
        QTest::newRow("auto-phase window")
            << true << QStringList{"grid", "CommandPhasePlot", "Command1", "Command2", "Command3", "Command4"};
    }
    void tabVisitsEveryControlInReadingOrder()
    {
        QFETCH(bool, autoPhase);
        QFETCH(QStringList, stops);
        PtyConsole console({"ttyUSB0"});
        QWidget* window = &console.window;
        if (autoPhase) {
            console.click("Command6");
            window = console.autoPhase.window();
        }
        // The window is activated first so that setFocus and Tab act within it.
        QVERIFY(activate(*window));
        QWidget* first = window->findChild<QWidget*>(stops.first());
        QVERIFY(first);
        QCOMPARE(tabStops(*first), stops);
    }

    void barsMoveByKeys_data()
    {
        QTest::addColumn<int>("key");
        // Starting at 100, the arrows move by 1, a page by 19 (119 - 100), and Home and End go to
        // the ends of the range, 0 and 199.
        QTest::addColumn<int>("phase");  // from 100, in 0 .. 199
        QTest::newRow("Right") << int(Qt::Key_Right) << 101;
        QTest::newRow("Left") << int(Qt::Key_Left) << 99;
        QTest::newRow("Down") << int(Qt::Key_Down) << 101;
        QTest::newRow("Up") << int(Qt::Key_Up) << 99;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 119;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 81;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 199;
    }
    void barsMoveByKeys()
    {
        QFETCH(int, key);
        QFETCH(int, phase);
        PtyConsole console({"ttyUSB0"});
        QVERIFY(activate(console.window));
        auto& bar = console.child<QScrollBar>("hs_phase");
        bar.setValue(100);
        console.child<QWidget>("Combo1Serial").setFocus(Qt::TabFocusReason);
        // Five Tabs from Combo1Serial go through CommandOpenCom, Combo_tianxian, Combo_zhuji and
        // Combo_fre to hs_phase, following the main window's tab order.
        for (int i = 0; i < 5; ++i)  // from the port list to the bar
            QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), &bar);

        QTest::keyClick(focused(), Qt::Key(key));
        QCOMPARE(bar.value(), phase);
        // The value label next to the bar must follow the keys as well as the bar itself.
        QCOMPARE(console.child<QLabel>("l_phase").text(), QString::number(phase));
    }

    void escapeLeavesEachWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("Line") << "Line";
        QTest::newRow("auto phase, as Back") << "auto phase";
        QTest::newRow("phase plot") << "phase plot";
    }
    void escapeLeavesEachWindow()
    {
        QFETCH(QString, window);
        PtyConsole console({"ttyUSB0"});
        QVERIFY(activate(console.window));
        QWidget* target = nullptr;
        if (window == QLatin1String("Line")) {
            // The Line window does not exist until F2 creates it, so it is opened by key rather
            // than found.
            QTest::keyClick(&console.window, Qt::Key_F2);
            target = lineWindow(console.window);
        } else {
            console.click("Command6");
            target = console.autoPhase.window();
            if (window == QLatin1String("phase plot")) {
                console.autoPhase.window()->findChild<QAbstractButton*>("CommandPhasePlot")->click();
                target = topLevel("PhasePlot");
            }
        }
        QVERIFY(target);
        QVERIFY(activate(*target));

        // Escape goes to the focused widget when it is inside the target window, otherwise to the
        // window itself, so that the key reaches the target either way.
        QTest::keyClick(focused() && focused()->window() == target ? focused() : target, Qt::Key_Escape);
        QTRY_VERIFY(!target->isVisible());
        QVERIFY(console.window.isVisible());
        // When the phase plot closes, the auto-phase window stays open, so the main window only
        // has to be enabled for the other rows.
        QVERIFY(console.window.isEnabled() || window == QLatin1String("phase plot"));
    }

    void escapeDoesNotLeaveDuringAScan()
    {
        PtyConsole console({"ttyUSB0"});
        QVERIFY(activate(console.window));
        console.click("Command6");
        orvix::autophase::AutoPhaseWindow& autoPhase = *console.autoPhase.window();
        // Puts the window in its busy scan state without a real scan; Escape must then leave it
        // open and the main window still disabled.
        autoPhase.showScanBusy();
        QVERIFY(activate(autoPhase));
        QTest::keyClick(&autoPhase, Qt::Key_Escape);
        QVERIFY(autoPhase.isVisible());
        QVERIFY(!console.window.isEnabled());
    }

    void f2OpensTheLineWindowFromAnyWindow_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("main window") << "main";
        QTest::newRow("auto phase") << "auto phase";
        QTest::newRow("phase plot") << "phase plot";
        QTest::newRow("Trend") << "Trend";
    }
    void f2OpensTheLineWindowFromAnyWindow()
    {
        QFETCH(QString, from);
        PtyConsole console({"ttyUSB0"});
        QVERIFY(activate(console.window));
        QWidget* window = &console.window;
        if (from == QLatin1String("Trend")) {
            // F3 opens the Trend window, found as a child of the main window.
            QTest::keyClick(&console.window, Qt::Key_F3);
            window = console.window.findChild<orvix::trendwindow::TrendWindow*>();
        } else if (from != QLatin1String("main")) {
            console.click("Command6");
            window = console.autoPhase.window();
            if (from == QLatin1String("phase plot")) {
                window->findChild<QAbstractButton*>("CommandPhasePlot")->click();
                window = topLevel("PhasePlot");
            }
        }
        QVERIFY(window);
        QVERIFY(activate(*window));
        // Proves the Line window below is opened by this F2 press, not left over from before.
        QVERIFY(!lineWindow(console.window));

        QTest::keyClick(window, Qt::Key_F2);
        QVERIFY(lineWindow(console.window));
        QTRY_VERIFY(lineWindow(console.window)->isVisible());
    }

    void menuEntriesShowTheirKeys_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("entry");
        QTest::newRow("Connect status") << "ComStatusLabel" << "Line...\tF2";
        QTest::newRow("bars") << "Frame5" << "Trend...\tF3";
    }
    void menuEntriesShowTheirKeys()
    {
        QFETCH(QString, control);
        QFETCH(QString, entry);
        PtyConsole console({"ttyUSB0"});
        QWidget& widget = *console.window.findChild<QWidget*>(control);
        // With ActionsContextMenu, the widget's actions are its context menu, so listing them
        // gives the menu's entries.
        QCOMPARE(widget.contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList shown;
        for (const QAction* action : widget.actions()) {
            // The shortcut is added after a tab only where the menu shows it, in native text, for
            // example "Line...\tF2".
            if (action->isShortcutVisibleInContextMenu())
                shown << action->text() + QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
            else
                shown << action->text();
        }
        QCOMPARE(shown, QStringList{entry});
    }

    // Every tab stop has a tooltip and a name a screen reader says.
    void everyControlSaysWhatItIs_data()
    {
        QTest::addColumn<bool>("autoPhase");
        QTest::newRow("main window") << false;
        QTest::newRow("auto-phase window") << true;
    }
    void everyControlSaysWhatItIs()
    {
        QFETCH(bool, autoPhase);
        PtyConsole console({"ttyUSB0"});
        QWidget* window = &console.window;
        if (autoPhase) {
            console.click("Command6");
            window = console.autoPhase.window();
        }
        int controls = 0;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // Only visible controls that take Tab focus are checked; top-level windows among the
            // children are skipped.
            if ((widget->focusPolicy() & Qt::TabFocus) == 0 || widget->isWindow() || !widget->isVisibleTo(window))
                continue;
            ++controls;
            QVERIFY2(!widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
            if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
                // A bar's tooltip must end with its range; hs_phase, for one, must end with "0 ..
                // 199".
                const QString range = QStringLiteral("%1 .. %2").arg(bar->minimum()).arg(bar->maximum());
                QVERIFY2(widget->toolTip().endsWith(range), qPrintable(widget->toolTip()));
            }
        }
        // Guards against a window with no controls found, which would pass every check above
        // without testing anything.
        QVERIFY(controls > 0);
    }

    void lampsNameTheirBits_data()
    {
        QTest::addColumn<QString>("lamp");
        QTest::addColumn<QString>("help");
        QTest::newRow("CH1 alarm") << "Shape13" << "CH1 alarm (0x10)";
        QTest::newRow("CH3 alarm") << "Shape15" << "CH3 alarm (0x10)";
        QTest::newRow("CH1 first status lamp") << "Shape1" << "CH1 status bit 1 (0x01)";
        QTest::newRow("CH2 last status lamp") << "Shape8" << "CH2 status bit 4 (0x08)";
        QTest::newRow("CH3 third status lamp") << "Shape11" << "CH3 status bit 3 (0x04)";
    }
    void lampsNameTheirBits()
    {
        QFETCH(QString, lamp);
        QFETCH(QString, help);
        PtyConsole console({"ttyUSB0"});
        // The tooltip and the screen-reader name of each lamp must both be the same text,
        // including the bit value.
        QWidget& shape = *console.window.findChild<QWidget*>(lamp);
        QCOMPARE(shape.toolTip(), help);
        QCOMPARE(shape.accessibleName(), help);
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
