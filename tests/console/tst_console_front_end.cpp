/*
 * Tests console::ConsoleFrontEnd as the link's front end: the link runs each exchange over a fake
 * port whose script either answers or stays silent, and the front end turns the outcome into
 * presenter messages, panel updates and the connect button's state. The rig records whether the
 * button was enabled at every send and at every message, so a test can tell whether an exchange
 * held the button. The panel starts at kPanelBefore so any change a reply makes shows up in
 * currentSettings, and a test that reads nothing can prove the panel stayed as it was.
 */
#include "console/console_front_end.h"
#include "console/settings_panel.h"

#include "link/device_link.h"
#include "tests/support/fake_port.h"
#include "tests/support/recording_presenter.h"
#include "tests/support/scripted_replies.h"
#include "tests/support/settings_record_qtest.h"

#include <QPushButton>
#include <QtTest>

using namespace orvix;
using namespace orvix::testing;
using unit::CommandCode;
using unit::Exchange;

namespace {

// The no-response text as the recorded messages carry it after their "OK: " or "OK/Cancel: "
// prefix.
const QString kNoResponse =
    "No response,please check connection cable,make sure host is powered and communicate port is right!";

// The settings panel and the connect button on a bare window, the console's
// front end over them, and the exchanges on a fake port with a scripted unit.
struct Rig {
    // The child widgets made with new are parented to window and are deleted with it.
    QWidget window;
    QWidget* common = new QWidget(&window);
    // The panel is built over the common widget and three more children of the window.
    console::SettingsPanel panel{common, {new QWidget(&window), new QWidget(&window), new QWidget(&window)}};
    QPushButton* connectButton = new QPushButton(&window);
    RecordingPresenter presenter;
    FakePort port;
    FakeSleeper sleeper{port};
    // The front end is declared before the link, which takes it by reference, and after the panel,
    // presenter and button it refers to.
    console::ConsoleFrontEnd frontEnd{panel, presenter, *connectButton};
    link::DeviceLink link{port, frontEnd, sleeper};
    Script script;
    QList<bool> buttonEnabledAtSend;
    QList<bool> buttonEnabledWhenShown;

    explicit Rig(bool open = true)
    {
        // Most tests need an open port; Rig(false) leaves it closed to reach the closed-port
        // message.
        if (open)
            port.open("ttyUSB0");
        panel.applySettings(kPanelBefore);
        // The hook runs at each send and records whether the connect button was enabled at that
        // moment.
        playScript(port, script, [this] { buttonEnabledAtSend << connectButton->isEnabled(); });
        // Each message shown records the button's state too, so a test can see whether a question
        // came up while the button was held.
        presenter.onMessage = [this] { buttonEnabledWhenShown << connectButton->isEnabled(); };
    }

    // Converts the presenter's record to a QStringList so that QCOMPARE prints both lists on a
    // mismatch.
    QStringList shown() const
    {
        QStringList texts;
        for (const std::string& text : presenter.shown)
            texts << QString::fromStdString(text);
        return texts;
    }
};

} // namespace

// Declared so that Exchange can serve as a QTest data column.
Q_DECLARE_METATYPE(orvix::unit::Exchange)

class ConsoleFrontEndTest : public QObject {
    Q_OBJECT
private slots:
    void silentUnit_data();
    void silentUnit();
    void answeringUnit_data();
    void answeringUnit();
    void writeSendsThePanel();
    void closedPortAsksForAConnection();
};

void ConsoleFrontEndTest::silentUnit_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("holdsButton");

    // The exchanges that offer a choice show the no-response text with OK/Cancel; read, factory
    // reset and connect show it as a plain OK notice.
    const QString ok = "OK: " + kNoResponse;
    const QString okCancel = "OK/Cancel: " + kNoResponse;
    // Each of these rows expects the no-response text twice and then the exchange's own error,
    // with the button left enabled while sending.
    QTest::newRow("read") << Exchange::ReadSettings
                          << QStringList{ok, ok, "OK: Read settings error, please retry!"} << false;
    QTest::newRow("write") << Exchange::WriteSettings
                           << QStringList{okCancel, okCancel, "OK: Setting error,please retry!"} << false;
    QTest::newRow("factory reset") << Exchange::FactoryReset
                                   << QStringList{ok, ok, "OK: Reset to factory setting error,retry!"} << false;
    QTest::newRow("scan start") << Exchange::StartScan << QStringList{okCancel, okCancel, "OK: Read phase error!"}
                                << false;
    QTest::newRow("stop scan") << Exchange::StopScan
                               << QStringList{okCancel, okCancel, "OK: Stop scan error,please retry!"} << false;
    // Connect shows one no-response notice and holds the button while it sends, leaving the
    // remaining messages to the connection; disconnect shows nothing.
    QTest::newRow("connect: the connection shows the rest") << Exchange::Connect << QStringList{ok} << true;
    QTest::newRow("disconnect: says nothing") << Exchange::Disconnect << QStringList{} << true;
}

void ConsoleFrontEndTest::silentUnit()
{
    QFETCH(Exchange, exchange);
    QFETCH(QStringList, shown);
    QFETCH(bool, holdsButton);
    Rig rig;

    rig.link.run(exchange);

    QCOMPARE(rig.shown(), shown);
    // At least one frame was sent, and at every send the button was enabled exactly when the row
    // does not hold it.
    QVERIFY(!rig.buttonEnabledAtSend.isEmpty());
    QCOMPARE(rig.buttonEnabledAtSend, QList<bool>(rig.buttonEnabledAtSend.size(), !holdsButton));
    // The no-response question comes up while the button is still held.
    if (holdsButton && !shown.isEmpty())
        QCOMPARE(rig.buttonEnabledWhenShown.first(), false);
    // Whatever the outcome, the button ends enabled and a silent unit leaves the panel as it was.
    QVERIFY(rig.connectButton->isEnabled());
    QCOMPARE(rig.panel.currentSettings(), kPanelBefore);
}

void ConsoleFrontEndTest::answeringUnit_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<Script>("script");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<unit::SettingsRecord>("panel");

    QTest::newRow("read") << Exchange::ReadSettings << Script{{1, kReadReply}} << QStringList{"OK: Read setting ok!"}
                          << kUnitSettings;
    // The named fields keep the panel's previous values while the other fields take the unit's,
    // and the naming message follows the closing "Read setting ok!".
    QTest::newRow("read: fields out of range keep the panel's values, and are named after the closing message")
        << Exchange::ReadSettings << Script{{1, kReadReplyOutOfRange}}
        << QStringList{"OK: Read setting ok!",
                       "OK: The unit sent values out of range for Antenna mode (5), Phase (200) and RX delay (801); "
                       "they keep their previous values."}
        << unit::SettingsRecord{.antennaMode = 2, .syncMode = 1, .tagBandwidth = 0, .phase = 100, .rxDelay = 400,
                                .alarmTime = 3, .channels = kUnitSettings.channels};
    // A reply whose byte 3 is zero fails the read; scripted for both attempts, the read ends with
    // its error and the panel stays.
    QTest::newRow("read: byte 3 zero fails both attempts")
        << Exchange::ReadSettings << Script{{1, kReadReplyByteThreeZero}, {2, kReadReplyByteThreeZero}}
        << QStringList{"OK: Read settings error, please retry!"} << kPanelBefore;
    QTest::newRow("write") << Exchange::WriteSettings << Script{{3, ack(CommandCode::WriteSettings)}}
                           << QStringList{"OK: Setting ok!"} << kPanelBefore;
    // Scripted at 7 instead of 3, the acknowledgement is only read after the no-response question
    // has been asked, and the write then still reports success.
    QTest::newRow("write: ack in the last interval is read after the question")
        << Exchange::WriteSettings << Script{{7, ack(CommandCode::WriteSettings)}}
        << QStringList{"OK/Cancel: " + kNoResponse, "OK: Setting ok!"} << kPanelBefore;
    QTest::newRow("factory reset applies the restored settings")
        << Exchange::FactoryReset << Script{{1, kResetReply}} << QStringList{"OK: Reset to factory setting ok!"}
        << kUnitSettings;
    QTest::newRow("scan start acknowledged: no message")
        << Exchange::StartScan << Script{{1, ack(CommandCode::StartScan)}} << QStringList{} << kPanelBefore;
    QTest::newRow("stop scan") << Exchange::StopScan << Script{{2, ack(CommandCode::StopScan)}}
                               << QStringList{"OK: Stop scan ok!"} << kPanelBefore;
    QTest::newRow("connect: settings applied, no message")
        << Exchange::Connect << Script{{1, kReadReply}} << QStringList{} << kUnitSettings;
    // For connect the same zero byte passes the handshake; the antenna mode keeps its previous
    // value and is named only when sayKeptValues runs.
    QTest::newRow("connect: handshake passes with byte 3 zero, antenna kept and named once the window asks")
        << Exchange::Connect << Script{{1, kReadReplyByteThreeZero}}
        << QStringList{"OK: The unit sent a value out of range for Antenna mode (0); it keeps its previous value."}
        << unit::SettingsRecord{.antennaMode = 2, .syncMode = 1, .tagBandwidth = 0, .phase = 150, .rxDelay = 700,
                                .alarmTime = 3, .channels = kUnitSettings.channels};
    // A status frame ahead of the reply in the same block fails the exchange, so connect changes
    // neither the panel nor the messages.
    QTest::newRow("connect: a failing block changes nothing")
        << Exchange::Connect << Script{{1, kStatusFrame + " " + kReadReply}} << QStringList{} << kPanelBefore;
    QTest::newRow("disconnect") << Exchange::Disconnect << Script{{1, ack(CommandCode::Disconnect)}} << QStringList{}
                                << kPanelBefore;
}

void ConsoleFrontEndTest::answeringUnit()
{
    QFETCH(Exchange, exchange);
    QFETCH(Script, script);
    QFETCH(QStringList, shown);
    QFETCH(unit::SettingsRecord, panel);
    Rig rig;
    rig.script = script;

    rig.link.run(exchange);
    rig.frontEnd.sayKeptValues();  // as the window does once a connect click is over

    QCOMPARE(rig.shown(), shown);
    // The panel holds the row's expected record: the unit's, a mix with kept fields, or
    // kPanelBefore untouched.
    QCOMPARE(rig.panel.currentSettings(), panel);
    QVERIFY(rig.connectButton->isEnabled());
}

void ConsoleFrontEndTest::writeSendsThePanel()
{
    Rig rig;
    rig.script = {{1, ack(CommandCode::WriteSettings)}};

    rig.link.writeSettings();

    // The first frame sent is compared as hex text so a mismatch prints both frames readably; its
    // contents come from the panel the rig filled with kPanelBefore.
    QCOMPARE(toHex(rig.port.sent.at(0).bytes),
             toHex(hexBytes("FF FF FF FD  02 00 01 64 01 90 02  64 14 32  6E 15 33  78 16 34  00 00 00 00 00")));
}

// Which exchange finds the port closed does not matter to the message.
void ConsoleFrontEndTest::closedPortAsksForAConnection()
{
    // The port is left closed, so no exchange can send.
    Rig rig(false);

    rig.link.writeSettings();

    QCOMPARE(rig.shown(), QStringList{"OK: Please connect the port first!"});
    // The closed port is reported before any frame is written.
    QVERIFY(rig.port.sent.empty());
}

QTEST_MAIN(ConsoleFrontEndTest)
#include "tst_console_front_end.moc"
