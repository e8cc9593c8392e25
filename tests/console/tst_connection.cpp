/*
 * Drives console::Connection against a fake port, a scripted unit and a window that records every
 * text it is given, and checks what a toggle, a lost port and a close on exit leave behind. Each
 * test builds a fresh Rig, so nothing is connected at the start; a toggle with a list entry opens
 * that entry's port and runs the handshake through the link, and the window's button and status
 * texts then show the outcome. Failures reach the window through showMessage and losses through
 * showMessageWhenIdle, and the recorder keeps the two apart so a test can tell which path was
 * taken.
 */
#include "console/connection.h"

#include "tests/support/scripted_replies.h"

#include "link/device_link.h"
#include "tests/support/fake_port.h"
#include "tests/support/recording_front_end.h"

#include <QtTest>

using namespace orvix;
using link::OpenStatus;

namespace {

// The window as the connection sees it, recording every call.
class RecordingWindow final : public console::ConnectionOutlet {
public:
    // Each override only appends, so a test sees how often a text was set and in what order; the
    // last entry is what the window would show.
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void setConnectButtonText(const std::string& text) override { buttonTexts.push_back(text); }
    void setStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void showMessageWhenIdle(const std::string& text) override { laterMessages.push_back(text); }

    // Messages shown at once and those queued for when the window is idle go to separate lists,
    // which lets the loss tests prove that a lost port is reported only on the later path.
    std::vector<std::string> messages;
    std::vector<std::string> laterMessages;
    std::vector<std::string> buttonTexts;
    std::vector<std::string> statusTexts;
};

// Members are built in declaration order, so the port exists before the sleeper, the scripted
// unit, the link and the connection that take it by reference, and the front end and window exist
// before the link and connection that use them.
struct Rig {
    testing::FakePort port;
    testing::FakeSleeper sleeper{port};
    testing::ScriptedUnit unit{port};
    RecordingWindow window;
    testing::RecordingFrontEnd frontEnd;
    link::DeviceLink link{port, frontEnd, sleeper};
    console::Connection connection{port, link, window};
};

using Strings = std::vector<std::string>;

} // namespace

class ConnectionTest : public QObject {
    Q_OBJECT
private slots:
    void openFailureNamesPortAndCause_data();
    void openFailureNamesPortAndCause();
    void cancelledConnectSaysNothing();
    void emptyListOpensNothing();
    void connectOpensTheEntrysPortAtTheReceiveThreshold();
    void handshakeOutcomeSetsTheTexts_data();
    void handshakeOutcomeSetsTheTexts();
    void lostPortIsReportedOnceAndLater();
    void lossWithoutAHeldPortSaysNothing();
    void exitClosesWithoutNotice();
};

// Each row pairs an open status and the detail the fake port reports with it against the pieces
// the one message must contain; the port name is among them in every row but plain telnet, where
// the detail is the address to connect with instead.
void ConnectionTest::openFailureNamesPortAndCause_data()
{
    QTest::addColumn<OpenStatus>("status");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QStringList>("mustSay");
    QTest::newRow("held by another program")
        << OpenStatus::HeldElsewhere << "" << QStringList{"ttyUSB0", "in use by another program"};
    QTest::newRow("gone") << OpenStatus::NoSuchPort << "" << QStringList{"ttyUSB0", "the port is not present"};
    QTest::newRow("no permission") << OpenStatus::NoPermission << ""
                                   << QStringList{"ttyUSB0", "no permission", "sudo usermod -aG dialout $USER",
                                                  "log out and log in again"};
    QTest::newRow("not a serial port") << OpenStatus::NotASerialPort << "Inappropriate ioctl for device"
                                       << QStringList{"ttyUSB0", "not a serial port"};
    QTest::newRow("other") << OpenStatus::OtherFailure << "Input/output error"
                           << QStringList{"ttyUSB0", "Input/output error"};
    QTest::newRow("server refused") << OpenStatus::ConnectionRefused << ""
                                    << QStringList{"ttyUSB0", "the server refused the connection"};
    QTest::newRow("plain telnet") << OpenStatus::PlainTelnet << "tcp://gate-3:2217"
                                  << QStringList{"speaks plain telnet", "connect with tcp://gate-3:2217."};
}

void ConnectionTest::openFailureNamesPortAndCause()
{
    QFETCH(OpenStatus, status);
    QFETCH(QString, detail);
    QFETCH(QStringList, mustSay);
    Rig rig;
    // The next open fails with the row's status and detail, before anything can be sent.
    rig.port.nextOpen = {status, detail.toStdString()};

    // The entry carries text after the port name, and only "ttyUSB0" is expected to be opened.
    rig.connection.toggle("ttyUSB0 used");

    QCOMPARE(rig.port.openedNames, Strings{"ttyUSB0"});
    // A failed open shows exactly one message, leaves the port closed, sends nothing and sets
    // neither the button nor the status text.
    QCOMPARE(rig.window.messages.size(), std::size_t{1});
    const QString message = QString::fromStdString(rig.window.messages.front());
    for (const QString& part : mustSay)
        QVERIFY2(message.contains(part), qPrintable(message));
    QVERIFY(!rig.port.isOpen());
    QVERIFY(rig.port.sent.empty());
    QVERIFY(rig.window.buttonTexts.empty());
    QVERIFY(rig.window.statusTexts.empty());
}

void ConnectionTest::cancelledConnectSaysNothing()
{
    Rig rig;
    // A cancelled open is tried with the whole name as given but is followed by no message and no
    // text change.
    rig.port.nextOpen = {OpenStatus::Cancelled, {}};
    rig.connection.toggle("rfc2217://gate-3:2217");
    QCOMPARE(rig.port.openedNames, Strings{"rfc2217://gate-3:2217"});
    QVERIFY(rig.window.messages.empty());
    QVERIFY(rig.window.buttonTexts.empty());
    QVERIFY(!rig.port.isOpen());
}

void ConnectionTest::emptyListOpensNothing()
{
    Rig rig;
    // An empty entry opens no port yet still shows one message.
    rig.connection.toggle("");
    QVERIFY(rig.port.openedNames.empty());
    QCOMPARE(rig.window.messages.size(), std::size_t{1});
    QVERIFY(rig.window.buttonTexts.empty());
}

void ConnectionTest::connectOpensTheEntrysPortAtTheReceiveThreshold()
{
    Rig rig;
    rig.unit.answerEverything();

    rig.connection.toggle("COM12");

    QCOMPARE(rig.port.openedNames, Strings{"COM12"});
    QVERIFY(rig.port.isOpen());
    // 15 is the receive threshold, the length of a status frame in the live monitor tests.
    QCOMPARE(rig.port.receiveThreshold(), 15);
    QCOMPARE(rig.window.buttonTexts, Strings{"Close connection"});
    QCOMPARE(rig.window.statusTexts, Strings{"Connected"});
    // The front end received the settings the scripted unit sent in reply, whose phase is 150.
    QCOMPARE(rig.frontEnd.received->phase, 150);
}

void ConnectionTest::handshakeOutcomeSetsTheTexts_data()
{
    QTest::addColumn<int>("replyHeader");  // the third byte of the unit's reply; 0: no reply
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("buttonTexts");
    QTest::addColumn<QStringList>("statusTexts");
    // Rows: a reply with header 0xFE passes the handshake and sets both texts; no reply makes the
    // handshake close the port and set the closed texts; a reply with header 0xFA fails without
    // closing the port and sets no text.
    QTest::newRow("passed") << 0xFE << true << QStringList{"Close connection"} << QStringList{"Connected"};
    QTest::newRow("no reply: the handshake closed the port")
        << 0 << false << QStringList{"connect"} << QStringList{"Not connect"};
    QTest::newRow("failing reply: port open, texts as they were") << 0xFA << true << QStringList{} << QStringList{};
}

void ConnectionTest::handshakeOutcomeSetsTheTexts()
{
    QFETCH(int, replyHeader);
    QFETCH(bool, open);
    QFETCH(QStringList, buttonTexts);
    QFETCH(QStringList, statusTexts);
    Rig rig;
    // With replyHeader 0 no reply is scripted for 0xFE, so the unit stays silent.
    if (replyHeader != 0) {
        const unit::CommandCode header{static_cast<std::uint8_t>(replyHeader)};
        // The reply to 0xFE carries the row's header in place of the command's own code.
        rig.unit.replies[0xFE] = testing::settingsReply(header, testing::kAnsweringUnitSettings);
    }

    rig.connection.toggle("ttyUSB0");

    QCOMPARE(rig.port.isOpen(), open);
    QStringList buttons, statuses;
    for (const std::string& text : rig.window.buttonTexts)
        buttons << QString::fromStdString(text);
    for (const std::string& text : rig.window.statusTexts)
        statuses << QString::fromStdString(text);
    QCOMPARE(buttons, buttonTexts);
    QCOMPARE(statuses, statusTexts);
    QVERIFY(rig.window.messages.empty());  // the no-response question is the front end's
}

void ConnectionTest::lostPortIsReportedOnceAndLater()
{
    Rig rig;
    rig.unit.answerEverything();
    rig.connection.toggle("ttyUSB0");

    rig.port.loseDevice();       // the port closes itself
    rig.connection.portLost();   // as the window passes the event on
    rig.connection.portLost();   // a second report of the same loss

    // The port is closed and the texts show the closed state after both reports.
    QVERIFY(!rig.port.isOpen());
    QCOMPARE(rig.window.buttonTexts.back(), "Connect");
    QCOMPARE(rig.window.statusTexts.back(), "Not connect");
    QVERIFY(rig.window.messages.empty());
    // Two portLost calls for one loss still queue exactly one later message and nothing immediate.
    QCOMPARE(rig.window.laterMessages,
             Strings{"The connection to the unit was lost. Please check the connection cable."});
}

void ConnectionTest::lossWithoutAHeldPortSaysNothing()
{
    Rig rig;
    // With no port held, a loss report changes no text and queues no message.
    rig.connection.portLost();
    QVERIFY(rig.window.laterMessages.empty());
    QVERIFY(rig.window.buttonTexts.empty());
}

void ConnectionTest::exitClosesWithoutNotice()
{
    Rig rig;
    rig.unit.answerEverything();
    rig.connection.toggle("ttyUSB0");
    // Counts the frames sent so far so the close can be shown to send none.
    const std::size_t sentBefore = rig.port.sent.size();

    rig.connection.closeOnExit();

    QVERIFY(!rig.port.isOpen());
    QCOMPARE(rig.port.sent.size(), sentBefore);
    QCOMPARE(rig.window.buttonTexts.back(), "Connect");
    QCOMPARE(rig.window.statusTexts.back(), "Not connect");
    rig.connection.portLost();  // a late report after closing: nothing to tell
    QVERIFY(rig.window.laterMessages.empty());
}

QTEST_GUILESS_MAIN(ConnectionTest)
#include "tst_connection.moc"
