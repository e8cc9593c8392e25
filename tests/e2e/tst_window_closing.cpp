// Closing the main window from its title bar while the auto-phase window is
// open over it: the disabled main window stays, and "Back" leads to it.

#include "tests/support/pty_console.h"

#include "autophase/auto_phase_window.h"

#include <QApplication>
#include <QTest>

using namespace orvix::testing;

class WindowClosingTest : public QObject {
    Q_OBJECT
private slots:
    void disabledMainWindowIsNotClosed();
};

void WindowClosingTest::disabledMainWindowIsNotClosed()
{
    PtyConsole console({});
    QVERIFY(QTest::qWaitForWindowExposed(&console.window));
    console.click("Command6");
    QWidget& autoPhase = *console.autoPhase.window();
    QVERIFY(!console.window.isEnabled());
    console.window.activateWindow();

    QVERIFY(!console.window.close());
    QVERIFY(console.window.isVisible());
    QVERIFY(autoPhase.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &autoPhase);

    autoPhase.findChild<QAbstractButton*>(QStringLiteral("Command4"))->click();
    QVERIFY(console.window.isVisible());
    QVERIFY(console.window.isEnabled());
    QVERIFY(!autoPhase.isVisible());
    QVERIFY(console.window.close());
    QVERIFY(!console.window.isVisible());
}

QTEST_MAIN(WindowClosingTest)
#include "tst_window_closing.moc"
