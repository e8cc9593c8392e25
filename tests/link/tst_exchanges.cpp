#include "link/exchanges.h"
#include "tests/support/fake_serial_port.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/settings_record_qtest.h"

#include <QTest>

#include <optional>

using namespace orvix::link;
using namespace std::chrono_literals;
using orvix::testing::FakeSerialPort;
using orvix::testing::FakeSleeper;
using orvix::testing::hexBytes;
using orvix::testing::toHex;

namespace {

enum class Exchange { Connect, Disconnect, Load, Set, Reset, Scan, Stop };

// Which send the unit answers (counted from 1 over the whole exchange) and
// what it sends back, 50 ms after that send.
using Script = QMap<int, QByteArray>;

ExchangeOutcome run(DeviceLink& link, Exchange exchange)
{
    switch (exchange) {
    case Exchange::Connect: return link.cmd_connect();
    case Exchange::Disconnect: return link.cmd_dis_connect();
    case Exchange::Load: return link.func_cmd_load();
    case Exchange::Set: return link.func_cmd_set();
    case Exchange::Reset: return link.func_cmd_reset();
    case Exchange::Scan: return link.func_cmd_scan();
    case Exchange::Stop: return link.func_cmd_stop();
    }
    return ExchangeOutcome::Busy;
}

const QString kNoResponse =
    "No response,please check connection cable,make sure host is powered and communicate port is right!";

// What the panel shows before an exchange.
constexpr SettingsRecord kPanel{
    .antennaMode = 2,
    .syncMode = 0,
    .tagBandwidth = 1,
    .phase = 100,
    .rxDelay = 400,
    .alarmTime = 2,
    .channels = {{{100, 20, 50}, {110, 21, 51}, {120, 22, 52}}},
};
const QByteArray kWriteFrame = "FF FF FF FD  02 00 01 64 01 90 02  64 14 32  6E 15 33  78 16 34  00 00 00 00 00";

// What the unit holds, and its settings reply.
constexpr SettingsRecord kUnit{
    .antennaMode = 3,
    .syncMode = 1,
    .tagBandwidth = 0,
    .phase = 150,
    .rxDelay = 700,
    .alarmTime = 3,
    .channels = {{{200, 15, 60}, {210, 16, 61}, {220, 17, 62}}},
};
const QByteArray kReadReply = "FF FF FE  03 01 00 96 02 BC 03  C8 0F 3C  D2 10 3D  DC 11 3E  00 00 00 00 00";
const QByteArray kResetReply = "FF FF FB  03 01 00 96 02 BC 03  C8 0F 3C  D2 10 3D  DC 11 3E  00 00 00 00 00";
const QByteArray kStatusFrame = "FF FF FA  80 00 11 20  81 00 02 21  82 00 04 22";

QByteArray ack(const char* header)
{
    return QByteArray(header) + " 01  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
}

QByteArray consoleFrame(const char* code)
{
    return QByteArray("FF FF FF ") + code + "  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
}

// The window as the exchanges see it. Every entry is stamped with the number
// of frames sent by then, so the log shows where in the polling it happened.
class RecordingOutlet final : public ExchangeOutlet {
public:
    explicit RecordingOutlet(const FakeSerialPort& port) : port_(port) {}

    QStringList log;
    SettingsRecord panel = kPanel;
    std::optional<bool> buttonEnabled;  // unset until an exchange touches it
    // Runs while a message box is up, whose modal loop lets port events in.
    std::function<void()> whileMessageShown;

    void showMessage(const std::string& text) override { message("OK", text); }
    void askOkCancel(const std::string& text) override { message("OK/Cancel", text); }
    SettingsRecord currentSettings() const override { return panel; }
    void applySettings(const SettingsRecord& record) override
    {
        panel = mergeInRange(panel, record);  // as the window applies it
        note("apply");
    }
    void setConnectButtonText(const std::string& text) override { note("button " + text); }
    void setConnectButtonEnabled(bool enabled) override { buttonEnabled = enabled; }
    void setStatusText(const std::string& text) override { note("status " + text); }

private:
    void message(const std::string& form, const std::string& text)
    {
        note(form + " " + text);
        if (whileMessageShown)
            whileMessageShown();
    }
    void note(const std::string& entry)
    {
        log << QStringLiteral("[%1] %2").arg(port_.sent.size()).arg(QString::fromStdString(entry));
    }

    const FakeSerialPort& port_;
};

// An open port, receive events on, and a unit that answers as scripted.
struct Rig {
    FakeSerialPort port;
    FakeSleeper sleeper{port};
    RecordingOutlet outlet{port};
    DeviceLink link{port, outlet, sleeper};
    Script script;
    QList<int> thresholdAtSend;
    QList<std::optional<bool>> buttonAtSend;

    explicit Rig(bool open = true)
    {
        if (open) {
            port.open("ttyUSB0");
            port.setReceiveThreshold(15);
        }
        port.thresholdHistory.clear();
        port.onWrite = [this](std::span<const std::uint8_t>) {
            thresholdAtSend << port.receiveThreshold();
            buttonAtSend << outlet.buttonEnabled;
            const int send = static_cast<int>(port.sent.size());
            if (script.contains(send))
                port.deliverAfter(50ms, hexBytes(script.value(send)));
        };
    }

    QList<int> sendTimes() const
    {
        QList<int> times;
        for (const FakeSerialPort::Sent& s : port.sent)
            times << static_cast<int>(s.at.count());
        return times;
    }
    // Distinct frames sent, as hex.
    QSet<QByteArray> framesSent() const
    {
        QSet<QByteArray> frames;
        for (const FakeSerialPort::Sent& s : port.sent)
            frames << toHex(s.bytes);
        return frames;
    }
};

template <typename T>
QList<T> everyFrameAt(int count, T value)
{
    return QList<T>(count, value);
}

} // namespace

Q_DECLARE_METATYPE(Exchange)
Q_DECLARE_METATYPE(orvix::link::ExchangeOutcome)

class TstExchanges : public QObject {
    Q_OBJECT

private slots:
    void silentUnit_data();
    void silentUnit();
    void answeringUnit_data();
    void answeringUnit();
    void portClosed_data();
    void portClosed();
    void sendCmdWithPortClosed();
    void portLost_data();
    void portLost();
    void secondExchangeWhileOneRuns();
};

void TstExchanges::silentUnit_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("holdsButton");
    QTest::addColumn<bool>("portOpenAfter");

    QTest::newRow("read: 21 frames, message, 21 more, message")
        << Exchange::Load << consoleFrame("FE") << 100 << 42
        << QStringList{"[21] OK " + kNoResponse, "[42] OK " + kNoResponse,
                       "[42] OK Read settings error, please retry!"}
        << false << true;
    QTest::newRow("write: 7 + 7 frames, OK and Cancel twice")
        << Exchange::Set << kWriteFrame << 300 << 14
        << QStringList{"[7] OK/Cancel " + kNoResponse, "[14] OK/Cancel " + kNoResponse,
                       "[14] OK Setting error,please retry!"}
        << false << true;
    QTest::newRow("factory reset: 7 + 7 frames")
        << Exchange::Reset << consoleFrame("FB") << 300 << 14
        << QStringList{"[7] OK " + kNoResponse, "[14] OK " + kNoResponse,
                       "[14] OK Reset to factory setting error,retry!"}
        << false << true;
    QTest::newRow("scan start: phase error only after two prompts")
        << Exchange::Scan << consoleFrame("F8") << 300 << 14
        << QStringList{"[7] OK/Cancel " + kNoResponse, "[14] OK/Cancel " + kNoResponse,
                       "[14] OK Read phase error!"}
        << false << true;
    QTest::newRow("stop scan: 5 + 5 frames at 500 ms")
        << Exchange::Stop << consoleFrame("F7") << 500 << 10
        << QStringList{"[5] OK/Cancel " + kNoResponse, "[10] OK/Cancel " + kNoResponse,
                       "[10] OK Stop scan error,please retry!"}
        << false << true;
    QTest::newRow("connect: 21 frames, message, port closed")
        << Exchange::Connect << consoleFrame("FE") << 100 << 21
        << QStringList{"[21] OK " + kNoResponse, "[21] button connect", "[21] status Not connect"}
        << true << false;
    QTest::newRow("disconnect: exactly 4 notices, no message")
        << Exchange::Disconnect << consoleFrame("F9") << 100 << 4 << QStringList{} << true << false;
}

void TstExchanges::silentUnit()
{
    QFETCH(Exchange, exchange);
    QFETCH(QByteArray, frame);
    QFETCH(int, interval);
    QFETCH(int, frames);
    QFETCH(QStringList, log);
    QFETCH(bool, holdsButton);
    QFETCH(bool, portOpenAfter);
    Rig rig;

    QCOMPARE(run(rig.link, exchange), ExchangeOutcome::Failed);

    QList<int> times;
    for (int n = 0; n < frames; ++n)
        times << n * interval;
    QCOMPARE(rig.sendTimes(), times);
    QCOMPARE(rig.framesSent(), QSet<QByteArray>{toHex(hexBytes(frame))});
    QCOMPARE(rig.outlet.log, log);
    QCOMPARE(rig.thresholdAtSend, everyFrameAt(frames, 0));
    QCOMPARE(rig.port.isOpen(), portOpenAfter);
    if (portOpenAfter)
        QCOMPARE(rig.port.receiveThreshold(), 15);
    else
        QCOMPARE(rig.port.closeCount, 1);
    if (holdsButton) {
        QCOMPARE(rig.buttonAtSend, everyFrameAt<std::optional<bool>>(frames, false));
        QCOMPARE(rig.outlet.buttonEnabled, std::optional<bool>(true));
    } else {
        QCOMPARE(rig.outlet.buttonEnabled, std::nullopt);
    }
    QCOMPARE(rig.outlet.panel, kPanel);
}

void TstExchanges::answeringUnit_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<Script>("script");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<SettingsRecord>("panel");
    QTest::addColumn<ExchangeOutcome>("outcome");

    const auto Passed = ExchangeOutcome::Passed;
    const auto Failed = ExchangeOutcome::Failed;

    QTest::newRow("read answered within the first interval: sent once")
        << Exchange::Load << Script{{1, kReadReply}} << 1 << QStringList{"[1] apply", "[1] OK Read setting ok!"}
        << kUnit << Passed;
    QTest::newRow("read: status frame ahead fails attempt 1, attempt 2 passes")
        << Exchange::Load << Script{{1, kStatusFrame + " " + kReadReply}, {2, kReadReply}} << 2
        << QStringList{"[2] apply", "[2] OK Read setting ok!"} << kUnit << Passed;
    // The late reply carries other settings: had the second attempt not
    // flushed it, they would reach the panel.
    QTest::newRow("read: reply completing in the last interval counts as missing")
        << Exchange::Load
        << Script{{21, "FF FF FE  01 00 00 0A 00 14 01  1E 0C 19  1E 0C 19  1E 0C 19  00 00 00 00 00"},
                  {22, kReadReply}}
        << 22 << QStringList{"[21] OK " + kNoResponse, "[22] apply", "[22] OK Read setting ok!"} << kUnit << Passed;
    QTest::newRow("read: byte 3 zero fails both attempts")
        << Exchange::Load
        << Script{{1, "FF FF FE  00 01 00 96 02 BC 03  C8 0F 3C  D2 10 3D  DC 11 3E  00 00 00 00 00"},
                  {2, "FF FF FE  00 01 00 96 02 BC 03  C8 0F 3C  D2 10 3D  DC 11 3E  00 00 00 00 00"}}
        << 2 << QStringList{"[2] OK Read settings error, please retry!"} << kPanel << Failed;
    QTest::newRow("read: fields out of range keep the panel's values")
        << Exchange::Load
        << Script{{1, "FF FF FE  05 01 00 C8 03 21 03  C8 0F 3C  D2 10 3D  DC 11 3E  00 00 00 00 00"}} << 1
        << QStringList{"[1] apply", "[1] OK Read setting ok!"}
        << SettingsRecord{.antennaMode = 2, .syncMode = 1, .tagBandwidth = 0, .phase = 100, .rxDelay = 400,
                          .alarmTime = 3, .channels = kUnit.channels}
        << Passed;

    QTest::newRow("write acknowledged after the third frame")
        << Exchange::Set << Script{{3, ack("FF FF FD")}} << 3 << QStringList{"[3] OK Setting ok!"} << kPanel
        << Passed;
    QTest::newRow("write: ack in the last interval is read after the prompt")
        << Exchange::Set << Script{{7, ack("FF FF FD")}} << 7
        << QStringList{"[7] OK/Cancel " + kNoResponse, "[7] OK Setting ok!"} << kPanel << Passed;
    QTest::newRow("write: 23 bytes do not end the polling")
        << Exchange::Set << Script{{1, ack("FF FF FD").chopped(3)}} << 7
        << QStringList{"[7] OK/Cancel " + kNoResponse, "[7] OK Setting ok!"} << kPanel << Passed;
    QTest::newRow("factory reset applies the restored settings")
        << Exchange::Reset << Script{{1, kResetReply}} << 1
        << QStringList{"[1] apply", "[1] OK Reset to factory setting ok!"} << kUnit << Passed;
    QTest::newRow("scan start acknowledged: no message")
        << Exchange::Scan << Script{{1, ack("FF FF F8")}} << 1 << QStringList{} << kPanel << Passed;
    QTest::newRow("stop scan acknowledged after the second frame")
        << Exchange::Stop << Script{{2, ack("FF FF F7")}} << 2 << QStringList{"[2] OK Stop scan ok!"} << kPanel
        << Passed;

    QTest::newRow("connect: settings applied, then the texts")
        << Exchange::Connect << Script{{1, kReadReply}} << 1
        << QStringList{"[1] apply", "[1] button Close connection", "[1] status Connected"} << kUnit << Passed;
    QTest::newRow("connect: handshake passes with byte 3 zero, antenna kept")
        << Exchange::Connect
        << Script{{1, "FF FF FE  00 01 00 96 02 BC 03  C8 0F 3C  D2 10 3D  DC 11 3E  00 00 00 00 00"}} << 1
        << QStringList{"[1] apply", "[1] button Close connection", "[1] status Connected"}
        << SettingsRecord{.antennaMode = 2, .syncMode = 1, .tagBandwidth = 0, .phase = 150, .rxDelay = 700,
                          .alarmTime = 3, .channels = kUnit.channels}
        << Passed;
    QTest::newRow("connect: a failing block changes nothing, port stays open")
        << Exchange::Connect << Script{{1, kStatusFrame + " " + kReadReply}} << 1 << QStringList{} << kPanel << Failed;
    QTest::newRow("disconnect acknowledged: one notice, port left to the caller")
        << Exchange::Disconnect << Script{{1, ack("FF FF F9")}} << 1 << QStringList{} << kPanel << Passed;
}

void TstExchanges::answeringUnit()
{
    QFETCH(Exchange, exchange);
    QFETCH(Script, script);
    QFETCH(int, frames);
    QFETCH(QStringList, log);
    QFETCH(SettingsRecord, panel);
    QFETCH(ExchangeOutcome, outcome);
    Rig rig;
    rig.script = script;

    QCOMPARE(run(rig.link, exchange), outcome);

    QCOMPARE(rig.port.sent.size(), static_cast<std::size_t>(frames));
    QCOMPARE(rig.outlet.log, log);
    QCOMPARE(rig.outlet.panel, panel);
    QCOMPARE(rig.thresholdAtSend, everyFrameAt(frames, 0));
    QVERIFY(rig.port.isOpen());
    QCOMPARE(rig.port.receiveThreshold(), 15);
}

void TstExchanges::portClosed_data()
{
    QTest::addColumn<Exchange>("exchange");

    QTest::newRow("read") << Exchange::Load;
    QTest::newRow("write") << Exchange::Set;
    QTest::newRow("factory reset") << Exchange::Reset;
    QTest::newRow("scan start") << Exchange::Scan;
    QTest::newRow("stop scan") << Exchange::Stop;
}

void TstExchanges::portClosed()
{
    QFETCH(Exchange, exchange);
    Rig rig(false);

    QCOMPARE(run(rig.link, exchange), ExchangeOutcome::NoPort);

    QCOMPARE(rig.outlet.log, QStringList{"[0] OK Please connect the port first!"});
    QVERIFY(rig.port.sent.empty());
    QVERIFY(rig.port.thresholdHistory.empty());
    QVERIFY(rig.sleeper.sleeps.empty());
}

void TstExchanges::sendCmdWithPortClosed()
{
    Rig rig(false);

    rig.link.send_cmd(CommandCode::WriteSettings);

    QCOMPARE(rig.outlet.log, QStringList{"[0] OK Please connect the port first!"});
    QVERIFY(rig.port.sent.empty());
}

void TstExchanges::portLost_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<int>("lostAt");  // ms on the fake clock; -1: while the first message is up
    QTest::addColumn<int>("frames");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("read, in the fifth interval") << Exchange::Load << 450 << 5 << QStringList{};
    QTest::newRow("read, in the second attempt")
        << Exchange::Load << 2150 << 22 << QStringList{"[21] OK " + kNoResponse};
    QTest::newRow("read, during the no-response message")
        << Exchange::Load << -1 << 21 << QStringList{"[21] OK " + kNoResponse};
    QTest::newRow("write, in the first interval") << Exchange::Set << 100 << 1 << QStringList{};
    QTest::newRow("write, during the OK-and-Cancel prompt")
        << Exchange::Set << -1 << 7 << QStringList{"[7] OK/Cancel " + kNoResponse};
    QTest::newRow("stop scan, in the second interval") << Exchange::Stop << 700 << 2 << QStringList{};
    QTest::newRow("connect, in the third interval") << Exchange::Connect << 250 << 3 << QStringList{};
    QTest::newRow("connect, during the no-response message")
        << Exchange::Connect << -1 << 21 << QStringList{"[21] OK " + kNoResponse};
    QTest::newRow("disconnect, in the second interval") << Exchange::Disconnect << 150 << 2 << QStringList{};
}

void TstExchanges::portLost()
{
    QFETCH(Exchange, exchange);
    QFETCH(int, lostAt);
    QFETCH(int, frames);
    QFETCH(QStringList, log);
    Rig rig;
    if (lostAt >= 0)
        rig.port.after(std::chrono::milliseconds(lostAt), [&rig] { rig.port.loseDevice(); });
    else
        rig.outlet.whileMessageShown = [&rig] {
            rig.outlet.whileMessageShown = nullptr;
            rig.port.loseDevice();
        };

    QCOMPARE(run(rig.link, exchange), ExchangeOutcome::PortLost);

    QCOMPARE(rig.port.sent.size(), static_cast<std::size_t>(frames));
    QCOMPARE(rig.outlet.log, log);
    QVERIFY(!rig.port.isOpen());
    QCOMPARE(rig.port.closeCount, 0);
    QVERIFY(!rig.link.busy());
    if (exchange == Exchange::Connect || exchange == Exchange::Disconnect)
        QCOMPARE(rig.outlet.buttonEnabled, std::optional<bool>(true));
}

void TstExchanges::secondExchangeWhileOneRuns()
{
    Rig rig;
    std::optional<ExchangeOutcome> nested;
    rig.outlet.whileMessageShown = [&rig, &nested] {
        rig.outlet.whileMessageShown = nullptr;
        nested = rig.link.func_cmd_set();
    };

    QCOMPARE(rig.link.func_cmd_load(), ExchangeOutcome::Failed);

    QCOMPARE(nested, std::optional<ExchangeOutcome>(ExchangeOutcome::Busy));
    QCOMPARE(rig.framesSent(), QSet<QByteArray>{toHex(hexBytes(consoleFrame("FE")))});
    QCOMPARE(rig.port.sent.size(), std::size_t{42});
    QCOMPARE(rig.outlet.log, (QStringList{"[21] OK " + kNoResponse, "[42] OK " + kNoResponse,
                                          "[42] OK Read settings error, please retry!"}));
}

QTEST_APPLESS_MAIN(TstExchanges)
#include "tst_exchanges.moc"
