// The console with the unit behind Debian's ser2net, over RFC 2217 and raw
// TCP: connect, read, write, reset, the live monitor, a whole scan, the
// failures as the technician sees them, a slow connection with its Cancel,
// and "Add network port..." in a console that lists no port.

#include "tests/support/pty_console.h"
#include "tests/support/served_unit.h"
#include "tests/support/unanswering_servers.h"

#include "console/remembered_ports.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QProgressDialog>
#include <QScrollBar>
#include <QSpinBox>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace orvix;
using testing::Accepter;
using testing::Ser2netProcess;
using testing::UnitSimProcess;

namespace {

// Unit options with a status rate of 0, passed where a test needs no live monitor;
// liveMonitorMoves passes 20 instead so that the bars have frames to show.
const QStringList kNoStatus = {"--status-rate", "0"};
#ifdef __SANITIZE_ADDRESS__
// The scan pace in milliseconds, set higher under AddressSanitizer.
// wholeScanSavesTheLocalLinesFile also derives its wait from it: 400 * 60 + 5000 = 29000 ms with
// the sanitizer, and 400 * 25 + 5000 = 15000 ms without.
constexpr int kPaceMs = 60;
#else
constexpr int kPaceMs = 25;
#endif

// The console facing a unit behind a server, the server's port its only entry.
struct NetworkRig : testing::ServedUnit {
    // The ServedUnit base is built before the console member, so name() already gives the server's
    // port name when the console's port list is made from it.
    NetworkRig(const QStringList& unitOptions, Accepter accepter)
        : testing::ServedUnit(unitOptions, accepter), console({name().toStdString()})
    {
    }
    // A console whose port list holds only the server's port, as connectReadWriteReset checks
    // against rig.server.portName().
    testing::PtyConsole console;
};

// The whole content of the file at `path`, or an empty array when it cannot be opened.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Turns message constants into the std::string vector that presenter.informed is compared with,
// keeping their order.
std::vector<std::string> messages(std::initializer_list<const char*> texts)
{
    return {texts.begin(), texts.end()};
}

// Counts the paints of the widget it watches.
class PaintCount final : public QObject {
public:
    // Paint events seen so far; the test sets it back to 0 itself to count only a chosen span.
    int count = 0;

protected:
    // Counts only, and returns QObject's default answer, so every paint still reaches the watched
    // widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class ConsoleNetworkTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs the test once for each row testing::addAccepterRows adds; the test reads the row back
    // with QFETCH(Accepter, accepter).
    void connectReadWriteReset_data() { testing::addAccepterRows(); }
    void connectReadWriteReset();
    void liveMonitorMoves_data() { testing::addAccepterRows(); }
    void liveMonitorMoves();
    void wholeScanSavesTheLocalLinesFile_data() { testing::addAccepterRows(); }
    void wholeScanSavesTheLocalLinesFile();
    void serverStoppedMidScanIsOneMessage();
    void failuresAreTold_data();
    void failuresAreTold();
    void slowConnectionPaintsAndCancels();
    void addNetworkPortInAConsoleWithoutPorts();

private:
    // The consoles' XDG_CONFIG_HOME for the whole run, and the folder for the reference scan and
    // each run's saved file.
    QTemporaryDir scratch_;
    // Path of the reference scan that initTestCase saves with orvixctl.
    QString localScan_;
};

void ConsoleNetworkTest::initTestCase()
{
    // Set before any console is built, so remembered network ports are read from and written to
    // the scratch folder, not the machine's own settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch_.path()));
    // The reference: the same unit's scan over a local pseudo-terminal, saved
    // by orvixctl, whose file the console's "Save data" writes alike.
    localScan_ = scratch_.filePath("local.txt");
    // Scan pace 2 gives a quick reference scan; it is compared only by file content, so the pace
    // does not need to match the network runs.
    UnitSimProcess unit({"--status-rate", "0", "--scan-pace", "2"});
    QProcess orvixctl;
    orvixctl.start(QStringLiteral(ORVIXCTL),
                   {"scan", "--port", QString::fromStdString(unit.path()), "--out", localScan_});
    QVERIFY(orvixctl.waitForFinished(30000));
    // A failed reference scan would make every wholeScanSavesTheLocalLinesFile run differ, so the
    // suite stops here instead.
    QCOMPARE(orvixctl.exitCode(), 0);
}

void ConsoleNetworkTest::connectReadWriteReset()
{
    QFETCH(Accepter, accepter);
    NetworkRig rig(kNoStatus, accepter);
    QVERIFY(rig.server.listening());
    testing::PtyConsole& console = rig.console;
    QCOMPARE(console.portEntries(), std::vector{rig.server.portName().toStdString()});

    console.click("CommandOpenCom");
    // The click returns with the exchange finished: the status and button text are checked right
    // after it, with no wait.
    QCOMPARE(console.statusText(), "Connected");
    QCOMPARE(console.buttonText(), "Close connection");
    QCOMPARE(console.child<QScrollBar>("hs_phase").value(), 100);

    // Values are written with Save and then the bar is moved to 50, so that 13 after Load can only
    // come from the unit.
    console.child<QScrollBar>("hs_phase").setValue(13);
    console.child<QScrollBar>("hs_rxdelay").setValue(255);
    console.click("cmd_save");
    console.child<QScrollBar>("hs_phase").setValue(50);
    console.click("cmd_load");
    QCOMPARE(console.child<QScrollBar>("hs_phase").value(), 13);
    QCOMPARE(console.child<QScrollBar>("hs_rxdelay").value(), 255);
    // Reset sets hs_phase back to 100, the value read at connect time; the three informed messages
    // must come in the order write, read, reset.
    console.click("cmd_reset");
    QCOMPARE(console.child<QScrollBar>("hs_phase").value(), 100);
    QCOMPARE(console.presenter.informed,
             messages({console::text::kWriteOk, console::text::kReadOk, console::text::kResetOk}));

    console.click("CommandOpenCom");
    // "Not connect" is the text the console shows after closing a link it had opened; a failed
    // open shows "Not connected", as failuresAreTold and slowConnectionPaintsAndCancels check.
    QCOMPARE(console.statusText(), "Not connect");
    QVERIFY(!console.port.isOpen());
    QString unitLog;
    // Each try adds what readLog returns to unitLog, so the match runs on all output gathered so
    // far; on failure the whole text is printed.
    QTRY_VERIFY2((unitLog += QString::fromLatin1(rig.unit.readLog())).contains("249 replied"), qPrintable(unitLog));
}

void ConsoleNetworkTest::liveMonitorMoves()
{
    QFETCH(Accepter, accepter);
    NetworkRig rig({"--status-rate", "20"}, accepter);
    QVERIFY(rig.console.connectToUnit());
    // A snapshot of the six bar levels taken just after connecting; the next check waits until a
    // status frame changes any of them.
    const std::array<int, 6> before = rig.console.barLevels();
    QTRY_VERIFY(rig.console.barLevels() != before);
    QTRY_VERIFY(rig.console.barLevels()[3] > 0);  // CH1 noise
}

void ConsoleNetworkTest::wholeScanSavesTheLocalLinesFile()
{
    QFETCH(Accepter, accepter);
    // The console reads the first frame of a block, as the unit's first
    // console did: a host held up for a pace, or a server's read that cuts a
    // frame, loses a point (and the last one leaves the scan running), so
    // such a run is tried again.
    for (int run = 1;; ++run) {
        // A new rig for each run, so a scan left running by a lost point cannot carry into the
        // next try.
        NetworkRig rig({"--status-rate", "0", "--scan-pace", QString::number(kPaceMs)}, accepter);
        testing::PtyConsole& console = rig.console;
        console.click("CommandOpenCom");
        console.click("Command6");
        autophase::AutoPhaseWindow& window = *console.autoPhase.window();
        window.findChild<QAbstractButton*>("Command1")->click();
        const auto* stop = window.findChild<QAbstractButton*>("Command5");
        QTRY_VERIFY(stop->isEnabled());
        // The scan is over once "Stop scan" (Command5) is disabled again; if it stays enabled past
        // the limit, complete is false and the run counts as lost.
        const bool complete = QTest::qWaitFor([&] { return !stop->isEnabled(); }, 400 * kPaceMs + 5000);
        // One file per run (network-1.txt, network-2.txt, ...), so a later run never compares
        // against a file left by an earlier one.
        const QString saved = scratch_.filePath(QStringLiteral("network-%1.txt").arg(run));
        if (complete) {
            console.dialogs.savePath = saved;
            window.findChild<QAbstractButton*>("Command3")->click();
            // Only a byte-for-byte match with the orvixctl file ends the loop; a saved file that
            // differs counts as a lost point, like an unfinished scan.
            if (fileBytes(saved) == fileBytes(localScan_))
                break;
        }
        // Runs 1 and 2 only warn and loop again; a third run that still differs fails the test
        // here.
        QVERIFY2(run < 3, "the scan over the network differs from the local line's in three runs");
        qWarning("run %d lost a point: scanning again", run);
    }
}

void ConsoleNetworkTest::serverStoppedMidScanIsOneMessage()
{
    // Only RFC 2217 is used here, with a pace of 20 ms so that the scan is still running when the
    // server stops.
    NetworkRig rig({"--status-rate", "0", "--scan-pace", "20"}, Accepter::Rfc2217);
    testing::PtyConsole& console = rig.console;
    console.click("CommandOpenCom");
    console.click("Command6");
    autophase::AutoPhaseWindow& window = *console.autoPhase.window();
    window.findChild<QAbstractButton*>("Command1")->click();
    QTRY_VERIFY(window.findChild<QAbstractButton*>("Command5")->isEnabled());
    // The server stops while the scan is running, so the loss must be reported through the scan's
    // path.
    rig.server.stop();
    QTRY_COMPARE(console.messages(), QStringList{"The connection to the unit was lost. Please check the connection "
                                                 "cable."});
    QCOMPARE(console.buttonText(), "Connect");
    QCOMPARE(console.statusText(), "Not connect");
    QVERIFY(!console.port.isOpen());
    // Waits 300 ms more to show that the scan's further failed exchanges add no second message to
    // the one already seen.
    QTest::qWait(300);
    QCOMPARE(console.messages().size(), 1);
}

void ConsoleNetworkTest::failuresAreTold_data()
{
    QTest::addColumn<QString>("server");
    // The message columns use %1 for the port name and, in the telnet row, %2 for the port number;
    // failuresAreTold replaces both.
    QTest::addColumn<QString>("message");  // %1: the port name
    QTest::newRow("nobody listens")
        << "none"
        << "Cannot open %1: the server refused the connection. Check the port number, and that the serial server "
           "(ser2net, for one) runs and offers the line on that port.";
    QTest::newRow("plain telnet") << "telnet"
                                  << "Cannot open %1: the server speaks plain telnet, without RFC 2217's serial-port "
                                     "control. Set that port up on the server for RFC 2217, or as raw TCP with the "
                                     "line at 115200 baud, 8N1, and connect with tcp://127.0.0.1:%2.";
    QTest::newRow("another client holds the line")
        << "held"
        << "Cannot open %1: the server's serial port is in use by another client. Close the other connection "
           "(another console or orvixctl, perhaps on another computer) and try again.";
}

void ConsoleNetworkTest::failuresAreTold()
{
    QFETCH(QString, server);
    QFETCH(QString, message);
    // Left empty for the "none" row; otherwise built in this order, as ser2net needs the unit's
    // path.
    std::optional<UnitSimProcess> unit;
    std::optional<Ser2netProcess> ser2net;
    // Declared outside the branch so that the "held" connection stays open while the console tries
    // the port.
    QTcpSocket holder;
    quint16 port = 0;
    if (server == "none") {
        // The SilentServer is a temporary, destroyed at the end of this statement, so only its
        // port number is kept.
        port = testing::SilentServer().port();  // closed again at once
    } else {
        unit.emplace(kNoStatus);
        ser2net.emplace(unit->path(), server == "telnet" ? Accepter::PlainTelnet : Accepter::Rfc2217);
        port = ser2net->port();
        if (server == "held") {
            holder.connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(holder.waitForConnected());
        }
    }
    const QString name = QStringLiteral("rfc2217://127.0.0.1:%1").arg(port);
    testing::PtyConsole console({name.toStdString()});
    console.click("CommandOpenCom");
    QCOMPARE(console.messages(),
             QStringList{QString(message).replace("%1", name).replace("%2", QString::number(port))});
    QCOMPARE(console.buttonText(), "Connect");
    QCOMPARE(console.statusText(), "Not connected");
}

void ConsoleNetworkTest::slowConnectionPaintsAndCancels()
{
    testing::FullServer server;
    QVERIFY(server.ok());
    const QString name = QStringLiteral("tcp://127.0.0.1:%1").arg(server.port());
    testing::PtyConsole console({name.toStdString()});
    // Installed on the main window, so only that window's paints are counted.
    PaintCount paints;
    console.window.installEventFilter(&paints);
    QString boxSaid;
    int paintsWhileWaiting = 0;
    // While "Connect" waits: the window repaints what changes, a box says
    // where the console is connecting to, and its Cancel ends the wait.
    QTimer::singleShot(600, [&] {
        // The count starts again at 600 ms, and update() asks for a repaint, so paintsWhileWaiting
        // counts only paints made during the wait.
        paints.count = 0;
        console.window.update();
    });
    QTimer::singleShot(1200, [&] {
        paintsWhileWaiting = paints.count;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QProgressDialog*>(widget);
            // The progress box is found by its object name and visibility among all top-level
            // widgets, since the console does not hand it to the test.
            if (box && box->isVisible() && box->objectName() == "connectProgress") {
                boxSaid = box->labelText();
                box->findChild<QPushButton*>()->click();  // "Cancel"
            }
        }
    });
    QElapsedTimer clock;
    clock.start();
    console.click("CommandOpenCom");
    // The 3000 ms bound lies between the 1200 ms Cancel and the 5-second limit, so the only way
    // under it is through Cancel.
    QVERIFY(clock.elapsed() < 3000);  // Cancel ended it, not the 5-s limit
    QCOMPARE(boxSaid, QStringLiteral("Connecting to %1 ...").arg(name));
    QVERIFY(paintsWhileWaiting > 0);
    // A cancelled connection shows no error message, unlike the refused and failed ones in
    // failuresAreTold.
    QCOMPARE(console.messages(), QStringList{});
    QCOMPARE(console.buttonText(), "Connect");
    QCOMPARE(console.statusText(), "Not connected");
    QVERIFY(!console.port.isOpen());
}

void ConsoleNetworkTest::addNetworkPortInAConsoleWithoutPorts()
{
    UnitSimProcess unit(kNoStatus);
    Ser2netProcess server(unit.path(), Accepter::Rfc2217);
    // The console starts with an empty port list, so the added network port must be the only
    // entry.
    testing::PtyConsole console({});
    console::NetworkPortMemory memory;
    // Watches the console's line so that a successful connection to a network port is remembered,
    // which rememberedNetworkPorts reads back later.
    console.window.deviceLink().addLineObserver(memory);
    QCOMPARE(console.portEntries(), std::vector<std::string>{});

    auto& list = console.child<QComboBox>("Combo1Serial");
    QAction* add = list.findChild<QAction*>("addNetworkPort");
    QVERIFY(add);
    // The dialog is modal: fill it in once it is up.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), "Add network port");
        dialog->findChild<QLineEdit*>("networkHost")->setText("127.0.0.1");
        dialog->findChild<QSpinBox*>("networkPort")->setValue(server.port());
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    add->trigger();
    const std::string name = server.portName().toStdString();
    // After Ok, the new port is both the only entry and the selected one, so Connect uses it with
    // no further choice.
    QCOMPARE(console.portEntries(), std::vector{name});
    QCOMPARE(list.currentText().toStdString(), name);

    console.click("CommandOpenCom");
    QCOMPARE(console.statusText(), "Connected");
    // Only a port that was connected to is remembered; this reads the list back from the scratch
    // XDG_CONFIG_HOME.
    QCOMPARE(console::rememberedNetworkPorts(), std::vector{name});
    // memory is declared after the console, so it is destroyed first; it is taken off the link
    // here, before it goes out of scope.
    console.window.deviceLink().removeLineObserver(memory);
}

QTEST_MAIN(ConsoleNetworkTest)
#include "tst_console_network.moc"
