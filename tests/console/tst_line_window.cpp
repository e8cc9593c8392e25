// The "Line" window: how it opens from the main window, what it shows and
// when, and its copy.

#include "context_menu.h"
#include "window_rig.h"

#include "console/line_window.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/scripted_replies.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace orvix;
using namespace std::chrono_literals;
using testing::WindowRig;

namespace {

// Connected at 100 ms: the handshake's 25 bytes out and 24 in.
QString countsAfterConnecting(const QString& statusFrames, const QString& bytesIn, const QString& age)
{
    // Callers fill in status frames, bytes in and the last frame's age; each 15-byte status frame
    // adds 15 to the bytes in and one to the status frames.
    return QStringLiteral("Bytes in: %1\n"
                          "Bytes out: 25\n"
                          "Status frames: %2\n"
                          "Scan points: 0\n"
                          "Not read as a frame: 0 bytes in 0 stretches\n"
                          "Receive overruns: 0\n"
                          "Receive overflows: 0\n"
                          "Exchanges passed: 1\n"
                          "Exchanges failed: 0\n"
                          "Last frame's age: %3")
        .arg(bytesIn, statusFrames, age);
}

// Null until the window has been opened the first time.
console::LineWindow* lineWindowOf(WindowRig& rig)
{
    return rig.window.findChild<console::LineWindow*>();
}

// Key clicks go to the active window, so tests wait here until the main window is active before
// sending F2.
void showActive(WindowRig& rig)
{
    rig.window.show();
    QApplication::setActiveWindow(&rig.window);
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
}

// Runs the refresh as the event loop does when its time has come.
void tick(console::LineWindow& window)
{
    // The refresh is a named QTimer child of the line window and must already be running for the
    // tick to stand for a real one.
    auto& refresh = testing::control<QTimer>(window, "lineRefresh");
    QVERIFY(refresh.isActive());
    // A timer event with the timer's own id makes the QTimer emit timeout at once, without waiting
    // on real time.
    QTimerEvent event(refresh.timerId());
    QCoreApplication::sendEvent(&refresh, &event);
}

} // namespace

class TstLineWindow : public QObject {
    Q_OBJECT

private slots:
    void f2OpensOneLineWindow();
    void statusContextMenuOpensIt_data();
    void statusContextMenuOpensIt();
    void textFollowsTheLineAtEachRefresh();
    void copyPutsTheTextOnTheClipboard();
};

void TstLineWindow::f2OpensOneLineWindow()
{
    WindowRig rig;
    showActive(rig);
    QVERIFY(!lineWindowOf(rig));

    QTest::keyClick(&rig.window, Qt::Key_F2);
    console::LineWindow* line = lineWindowOf(rig);
    QVERIFY(line);
    QVERIFY(line->isVisible());
    QCOMPARE(line->windowTitle(), QStringLiteral("Line"));
    QVERIFY(line->isWindow());

    line->close();
    QVERIFY(!line->isVisible());
    showActive(rig);
    QTest::keyClick(&rig.window, Qt::Key_F2);
    // F2 after a close shows the same line window again instead of making a second one.
    QCOMPARE(lineWindowOf(rig), line);
    QVERIFY(line->isVisible());
    QCOMPARE(rig.window.findChildren<console::LineWindow*>().size(), 1);
}

void TstLineWindow::statusContextMenuOpensIt_data()
{
    QTest::addColumn<QString>("label");
    // Both the caption and the status value must offer the menu.
    QTest::newRow("the caption") << "Label3";
    QTest::newRow("its value") << "ComStatusLabel";
}

void TstLineWindow::statusContextMenuOpensIt()
{
    QFETCH(QString, label);
    WindowRig rig;
    showActive(rig);
    auto& widget = rig.child<QLabel>(qPrintable(label));
    // Kept to prove that the menu leaves the label's layout alone.
    const QRect geometry = widget.geometry();

    const QStringList offered = testing::pickFirstOfContextMenu(widget);

    // The menu offers exactly one entry, and choosing it opens the line window.
    QCOMPARE(offered, QStringList{"Line..."});
    QVERIFY(lineWindowOf(rig));
    QVERIFY(lineWindowOf(rig)->isVisible());
    QCOMPARE(widget.geometry(), geometry);
}

void TstLineWindow::textFollowsTheLineAtEachRefresh()
{
    WindowRig rig;
    rig.connectToUnit();
    rig.window.openLineWindow();
    console::LineWindow& line = *lineWindowOf(rig);
    // Just after connecting: 24 bytes in from the handshake, no status frames, and the last frame
    // just arrived.
    QCOMPARE(line.text(), countsAfterConnecting("0", "24", "0.0 s"));

    rig.port.advanceTo(300ms);
    rig.port.deliver(testing::hexBytes(testing::kStatusFrame));
    rig.port.advanceTo(800ms);
    // A status frame arrived and time moved on, but the text only changes when the refresh runs.
    QCOMPARE(line.text(), countsAfterConnecting("0", "24", "0.0 s"));
    tick(line);
    // After the tick: one status frame, 24 + 15 = 39 bytes in, and the frame at 300 ms is 0.5 s
    // old at 800 ms.
    QCOMPARE(line.text(), countsAfterConnecting("1", "39", "0.5 s"));

    // A new connection counts from zero.
    rig.click("CommandOpenCom");
    QVERIFY(!rig.port.isOpen());
    // Closing and reopening starts a new connection whose handshake is counted afresh.
    rig.click("CommandOpenCom");
    QVERIFY(rig.port.isOpen());
    rig.port.advanceTo(rig.port.now + 200ms);
    tick(line);
    // Only the new handshake counts: 24 bytes in, no status frames, last frame 0.2 s ago.
    QCOMPARE(line.text(), countsAfterConnecting("0", "24", "0.2 s"));

    line.hide();
    // A hidden window stops its refresh.
    QVERIFY(!testing::control<QTimer>(line, "lineRefresh").isActive());
}

void TstLineWindow::copyPutsTheTextOnTheClipboard()
{
    WindowRig rig;
    rig.connectToUnit();
    rig.window.openLineWindow();
    console::LineWindow& line = *lineWindowOf(rig);
    rig.port.deliver(testing::hexBytes(testing::kStatusFrame));
    QApplication::clipboard()->clear();

    testing::control<QPushButton>(line, "copyLine").click();

    // The clipboard gets the window's text plus a trailing newline; no time has passed, so the age
    // reads 0.0 s.
    QCOMPARE(QApplication::clipboard()->text(), countsAfterConnecting("1", "39", "0.0 s") + "\n");
    QCOMPARE(line.text() + "\n", QApplication::clipboard()->text());
}

QTEST_MAIN(TstLineWindow)
#include "tst_line_window.moc"
