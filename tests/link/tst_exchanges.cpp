/*
 * Runs each DeviceLink exchange against a FakePort whose clock and replies are scripted, and
 * checks what the link sends and when, what it tells the front end and the line observers, and how
 * it leaves the port. Every test builds a Rig, which opens the fake port with a receive threshold
 * of 15 and gives the front end its panel settings. The Rig also hooks playScript so that each
 * send records the threshold in force and releases any reply scripted for that frame number.
 * Front-end log lines begin with the count of frames sent so far, which the front end reads from
 * port.sent.
 */
#include "link/device_link.h"
#include "tests/support/fake_port.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/recording_line_observer.h"
#include "tests/support/scripted_replies.h"
#include "tests/support/settings_record_qtest.h"

#include <QTest>

#include <optional>

using namespace orvix::link;
using namespace orvix::unit;
using namespace std::chrono_literals;
using namespace orvix::testing;

namespace {

using Received = std::optional<SettingsRecord>;

// This is the frame the write exchange must send, as spaced hex for hexBytes: 25 bytes, FF FF FF,
// the code FD, then the payload. silentUnit expects every write frame to equal it.
const QByteArray kWriteFrame = "FF FF FF FD  02 00 01 64 01 90 02  64 14 32  6E 15 33  78 16 34  00 00 00 00 00";

// Builds a 25-byte console frame as spaced hex: FF FF FF, the code byte, and 21 zero bytes. The
// line observers report the FE read frame as "sent 25 bytes code 254".
QByteArray consoleFrame(const char* code)
{
    return QByteArray("FF FF FF ") + code + "  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
}

// An open port, receive events on, and a unit that answers as scripted.
struct Rig {
    FakePort port;
    // The sleeper is built on the port, whose fake clock (port.now) the timing tests read.
    FakeSleeper sleeper{port};
    // This gives the front end the number of frames sent at each moment, which becomes the
    // bracketed number that opens each log line.
    RecordingFrontEnd frontEnd{[this] { return port.sent.size(); }};
    // The link is built from port, frontEnd and sleeper, so it must be declared after them,
    // because members are initialised in declaration order.
    DeviceLink link{port, frontEnd, sleeper};
    // Tests assign this after construction, but the constructor has already handed this very
    // member to playScript.
    Script script;
    // Holds the receive threshold at the moment of each send, filled by the callback given to
    // playScript.
    QList<int> thresholdAtSend;

    explicit Rig(bool open = true)
    {
        // Rig(false) leaves the port closed, for the NoPort and open-by-link tests.
        if (open) {
            port.open("ttyUSB0");
            // The exchange must drop the threshold to 0 for its sends and then restore 15, which
            // the tests check.
            port.setReceiveThreshold(15);
        }
        // Clearing the history here means it records only what happens after setup, so portClosed
        // can require it to stay empty.
        port.thresholdHistory.clear();
        frontEnd.settings = kPanelBefore;
        playScript(port, script, [this] { thresholdAtSend << port.receiveThreshold(); });
    }

    QList<int> sendTimes() const
    {
        QList<int> times;
        for (const FakePort::Sent& s : port.sent)
            times << static_cast<int>(s.at.count());
        return times;
    }
    // Distinct frames sent, as hex.
    QSet<QByteArray> framesSent() const
    {
        // A set collapses repeated frames. Comparing it with a one-element set therefore proves
        // that every frame sent was the same.
        QSet<QByteArray> frames;
        for (const FakePort::Sent& s : port.sent)
            frames << toHex(s.bytes);
        return frames;
    }
};

// Builds the expected per-frame list, one copy of value for each frame sent.
template <typename T>
QList<T> everyFrameAt(int count, T value)
{
    return QList<T>(count, value);
}

// One attempt that hears nothing: polling from `before` frames sent to `after`,
// then the question, if the exchange asks one.
QStringList silentAttempt(const QString& exchange, int before, int after, const QString& question)
{
    QStringList log{QStringLiteral("[%1] %2: polling started").arg(before).arg(exchange)};
    // An empty question, as for disconnect, leaves out the "no response" line.
    if (!question.isEmpty())
        log << QStringLiteral("[%1] %2: no response %3").arg(after).arg(exchange, question);
    log << QStringLiteral("[%1] %2: polling ended").arg(after).arg(exchange);
    return log;
}

// One attempt whose polling ends, at a reply or a lost port, between these counts of frames sent.
QStringList answeredAttempt(const QString& exchange, int before, int after)
{
    return {QStringLiteral("[%1] %2: polling started").arg(before).arg(exchange),
            QStringLiteral("[%1] %2: polling ended").arg(after).arg(exchange)};
}

QString line(int frames, const QString& exchange, const QString& what)
{
    return QStringLiteral("[%1] %2: %3").arg(frames).arg(exchange, what);
}

} // namespace

// These let the types serve as QTest columns and in QCOMPARE.
Q_DECLARE_METATYPE(orvix::unit::Exchange)
Q_DECLARE_METATYPE(orvix::link::ExchangeOutcome)
Q_DECLARE_METATYPE(Received)

class TstExchanges : public QObject {
    Q_OBJECT

private slots:
    void silentUnit_data();
    void silentUnit();
    void answeringUnit_data();
    void answeringUnit();
    void waitEndsOnceTheReplyIsIn_data();
    void waitEndsOnceTheReplyIsIn();
    void portClosed_data();
    void portClosed();
    void sendCommandWithPortClosed();
    void portLost_data();
    void portLost();
    void secondExchangeWhileOneRuns();
    void lineObserversHearTheExchange_data();
    void lineObserversHearTheExchange();
    void lineObserversHearTheFrontEndsCalls();
};

void TstExchanges::silentUnit_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<ExchangeOutcome>("outcome");
    QTest::addColumn<bool>("portOpenAfter");

    // Read polls every 100 ms, so it sends 21 frames per attempt and 42 over two attempts, at 0 to
    // 4100 ms. Write, reset and start scan send 7 frames per attempt at 300 ms, and stop scan
    // sends 5 at 500 ms.
    QTest::newRow("read: 21 frames, question, 21 more, question")
        << Exchange::ReadSettings << consoleFrame("FE") << 100 << 2 << 42
        << silentAttempt("read settings", 0, 21, "OK") + silentAttempt("read settings", 21, 42, "OK")
               + QStringList{"[42] read settings: finished no reply"}
        << ExchangeOutcome::NoReply << true;
    // A silent write, start scan or stop scan ends Failed, while read and reset end NoReply.
    QTest::newRow("write: 7 + 7 frames, OK and Cancel twice, the empty block read and failed")
        << Exchange::WriteSettings << kWriteFrame << 300 << 2 << 14
        << silentAttempt("write settings", 0, 7, "OK/Cancel") + silentAttempt("write settings", 7, 14, "OK/Cancel")
               + QStringList{"[14] write settings: finished failed"}
        << ExchangeOutcome::Failed << true;
    QTest::newRow("factory reset: 7 + 7 frames")
        << Exchange::FactoryReset << consoleFrame("FB") << 300 << 2 << 14
        << silentAttempt("factory reset", 0, 7, "OK") + silentAttempt("factory reset", 7, 14, "OK")
               + QStringList{"[14] factory reset: finished no reply"}
        << ExchangeOutcome::NoReply << true;
    QTest::newRow("scan start: fails only after two questions")
        << Exchange::StartScan << consoleFrame("F8") << 300 << 2 << 14
        << silentAttempt("start scan", 0, 7, "OK/Cancel") + silentAttempt("start scan", 7, 14, "OK/Cancel")
               + QStringList{"[14] start scan: finished failed"}
        << ExchangeOutcome::Failed << true;
    QTest::newRow("stop scan: 5 + 5 frames at 500 ms")
        << Exchange::StopScan << consoleFrame("F7") << 500 << 2 << 10
        << silentAttempt("stop scan", 0, 5, "OK/Cancel") + silentAttempt("stop scan", 5, 10, "OK/Cancel")
               + QStringList{"[10] stop scan: finished failed"}
        << ExchangeOutcome::Failed << true;
    // Connect makes only one attempt, and with no reply it closes the port. Disconnect sends
    // exactly 4 frames and asks nothing.
    QTest::newRow("connect: 21 frames, question, port closed")
        << Exchange::Connect << consoleFrame("FE") << 100 << 1 << 21
        << silentAttempt("connect", 0, 21, "OK") + QStringList{"[21] connect: finished no reply"}
        << ExchangeOutcome::NoReply << false;
    QTest::newRow("disconnect: exactly 4 notices, no question")
        << Exchange::Disconnect << consoleFrame("F9") << 100 << 1 << 4
        << silentAttempt("disconnect", 0, 4, "") + QStringList{"[4] disconnect: finished no reply"}
        << ExchangeOutcome::NoReply << false;
}

void TstExchanges::silentUnit()
{
    QFETCH(Exchange, exchange);
    QFETCH(QByteArray, frame);
    QFETCH(int, interval);
    QFETCH(int, attempts);
    QFETCH(int, frames);
    QFETCH(QStringList, log);
    QFETCH(ExchangeOutcome, outcome);
    QFETCH(bool, portOpenAfter);
    Rig rig;

    QCOMPARE(rig.link.run(exchange), outcome);

    // Attempts run back to back with no gap, so frame n goes out at n × interval. For example,
    // read's frame 21, the first of attempt 2, goes out at 2100 ms.
    QList<int> times;
    for (int n = 0; n < frames; ++n)
        times << n * interval;
    QCOMPARE(rig.sendTimes(), times);
    QCOMPARE(rig.framesSent(), QSet<QByteArray>{toHex(hexBytes(frame))});
    QCOMPARE(rig.frontEnd.log, log);
    std::vector<std::pair<int, int>> sends;
    // The front end numbers each send as (attempt, send within attempt), with frames / attempts
    // sends in each attempt. For read that gives (1,1) … (1,21), then (2,1) … (2,21).
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        for (int send = 1; send <= frames / attempts; ++send)
            sends.emplace_back(attempt, send);
    }
    QVERIFY(rig.frontEnd.sends == sends);
    QCOMPARE(rig.thresholdAtSend, everyFrameAt(frames, 0));
    QCOMPARE(rig.port.isOpen(), portOpenAfter);
    // An exchange that keeps the port must restore the threshold of 15. One that gives up the port
    // must close it exactly once.
    if (portOpenAfter)
        QCOMPARE(rig.port.receiveThreshold(), 15);
    else
        QCOMPARE(rig.port.closeCount, 1);
    // The front end is in polling state at every send and out of it at the end, and a silent unit
    // leaves nothing received.
    QVERIFY(rig.frontEnd.pollingAtSend == std::vector<bool>(static_cast<std::size_t>(frames), true));
    QVERIFY(!rig.frontEnd.polling);
    QCOMPARE(rig.frontEnd.received, Received());
}

void TstExchanges::answeringUnit_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<Script>("script");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<Received>("received");
    QTest::addColumn<ExchangeOutcome>("outcome");

    const auto Passed = ExchangeOutcome::Passed;
    const auto Failed = ExchangeOutcome::Failed;

    // A Script entry {n, hex} releases that reply after frame n. A reply after frame 1 ends
    // polling there, so only one frame is sent.
    QTest::newRow("read answered within the first interval: sent once")
        << Exchange::ReadSettings << Script{{1, kReadReply}} << 1
        << answeredAttempt("read settings", 0, 1)
               + QStringList{"[1] read settings: settings", "[1] read settings: finished passed"}
        << Received(kUnitSettings) << Passed;
    // The first attempt receives 39 bytes, a 15-byte status frame and then the reply, so its
    // 24-byte block fails. The failed attempt ends at once, and attempt 2 sends frame 2, which
    // gets a clean reply.
    QTest::newRow("read: status frame ahead fails attempt 1, attempt 2 passes")
        << Exchange::ReadSettings << Script{{1, kStatusFrame + " " + kReadReply}, {2, kReadReply}} << 2
        << answeredAttempt("read settings", 0, 1) + answeredAttempt("read settings", 1, 2)
               + QStringList{"[2] read settings: settings", "[2] read settings: finished passed"}
        << Received(kUnitSettings) << Passed;
    // The late reply carries other settings: had the second attempt not
    // flushed it, they would be reported.
    QTest::newRow("read: reply completing in the last interval counts as missing")
        << Exchange::ReadSettings
        << Script{{21, "FF FF FE  01 00 00 0A 00 14 01  1E 0C 19  1E 0C 19  1E 0C 19  00 00 00 00 00"},
                  {22, kReadReply}}
        << 22
        << silentAttempt("read settings", 0, 21, "OK") + answeredAttempt("read settings", 21, 22)
               + QStringList{"[22] read settings: settings", "[22] read settings: finished passed"}
        << Received(kUnitSettings) << Passed;
    // Read refuses a reply whose byte 3 is zero. The connect row below accepts the same reply.
    QTest::newRow("read: byte 3 zero fails both attempts")
        << Exchange::ReadSettings
        << Script{{1, kReadReplyByteThreeZero},
                  {2, kReadReplyByteThreeZero}}
        << 2
        << answeredAttempt("read settings", 0, 1) + answeredAttempt("read settings", 1, 2)
               + QStringList{"[2] read settings: finished failed"}
        << Received() << Failed;
    // What the panel can show of it is the front end's business.
    QTest::newRow("read: fields out of range are reported as sent")
        << Exchange::ReadSettings
        << Script{{1, kReadReplyOutOfRange}} << 1
        << answeredAttempt("read settings", 0, 1)
               + QStringList{"[1] read settings: settings", "[1] read settings: finished passed"}
        << Received(SettingsRecord{.antennaMode = 5, .syncMode = 1, .tagBandwidth = 0, .phase = 200,
                                   .rxDelay = 801, .alarmTime = 3, .channels = kUnitSettings.channels})
        << Passed;

    // An acknowledgement ends polling at the frame it follows, here frame 3, and write reports no
    // settings.
    QTest::newRow("write acknowledged after the third frame")
        << Exchange::WriteSettings << Script{{3, ack(CommandCode::WriteSettings)}} << 3
        << answeredAttempt("write settings", 0, 3) + QStringList{"[3] write settings: finished passed"} << Received()
        << Passed;
    // Unlike read, where a reply completing in the last interval counts as missing, write's ack
    // after frame 7 is read after the question. The exchange then passes without a second attempt.
    QTest::newRow("write: ack in the last interval is read after the question")
        << Exchange::WriteSettings << Script{{7, ack(CommandCode::WriteSettings)}} << 7
        << silentAttempt("write settings", 0, 7, "OK/Cancel") + QStringList{"[7] write settings: finished passed"}
        << Received() << Passed;
    // chopped(3) drops the last byte of the spaced hex, leaving 23 of the 24 bytes. That partial
    // reply does not end polling, and all 7 frames of the attempt go out.
    QTest::newRow("write: 23 bytes do not end the polling")
        << Exchange::WriteSettings << Script{{1, ack(CommandCode::WriteSettings).chopped(3)}} << 7
        << silentAttempt("write settings", 0, 7, "OK/Cancel") + QStringList{"[7] write settings: finished passed"}
        << Received() << Passed;
    QTest::newRow("factory reset reports the restored settings")
        << Exchange::FactoryReset << Script{{1, kResetReply}} << 1
        << answeredAttempt("factory reset", 0, 1)
               + QStringList{"[1] factory reset: settings", "[1] factory reset: finished passed"}
        << Received(kUnitSettings) << Passed;
    QTest::newRow("scan start acknowledged")
        << Exchange::StartScan << Script{{1, ack(CommandCode::StartScan)}} << 1
        << answeredAttempt("start scan", 0, 1) + QStringList{"[1] start scan: finished passed"} << Received() << Passed;
    QTest::newRow("stop scan acknowledged after the second frame")
        << Exchange::StopScan << Script{{2, ack(CommandCode::StopScan)}} << 2
        << answeredAttempt("stop scan", 0, 2) + QStringList{"[2] stop scan: finished passed"} << Received() << Passed;

    QTest::newRow("connect: settings reported, then the end")
        << Exchange::Connect << Script{{1, kReadReply}} << 1
        << answeredAttempt("connect", 0, 1) + QStringList{"[1] connect: settings", "[1] connect: finished passed"}
        << Received(kUnitSettings) << Passed;
    // The handshake reports the settings anyway, including antennaMode 0.
    QTest::newRow("connect: handshake passes with byte 3 zero")
        << Exchange::Connect
        << Script{{1, kReadReplyByteThreeZero}} << 1
        << answeredAttempt("connect", 0, 1) + QStringList{"[1] connect: settings", "[1] connect: finished passed"}
        << Received(SettingsRecord{.antennaMode = 0, .syncMode = 1, .tagBandwidth = 0, .phase = 150,
                                   .rxDelay = 700, .alarmTime = 3, .channels = kUnitSettings.channels})
        << Passed;
    // A failing block reports no settings. answeringUnit checks that connect leaves the port open
    // here, unlike a silent connect.
    QTest::newRow("connect: a failing block reports nothing, port stays open")
        << Exchange::Connect << Script{{1, kStatusFrame + " " + kReadReply}} << 1
        << answeredAttempt("connect", 0, 1) + QStringList{"[1] connect: finished failed"} << Received() << Failed;
    // An acknowledged disconnect leaves the port open. Closing it is the caller's job.
    QTest::newRow("disconnect acknowledged: one notice, port left to the caller")
        << Exchange::Disconnect << Script{{1, ack(CommandCode::Disconnect)}} << 1
        << answeredAttempt("disconnect", 0, 1) + QStringList{"[1] disconnect: finished passed"} << Received()
        << Passed;
}

void TstExchanges::answeringUnit()
{
    QFETCH(Exchange, exchange);
    QFETCH(Script, script);
    QFETCH(int, frames);
    QFETCH(QStringList, log);
    QFETCH(Received, received);
    QFETCH(ExchangeOutcome, outcome);
    Rig rig;
    rig.script = script;

    QCOMPARE(rig.link.run(exchange), outcome);

    QCOMPARE(rig.port.sent.size(), static_cast<std::size_t>(frames));
    QCOMPARE(rig.frontEnd.log, log);
    QCOMPARE(rig.frontEnd.received, received);
    // Every row sends at threshold 0 and restores 15, and the port remains open for all of them.
    QCOMPARE(rig.thresholdAtSend, everyFrameAt(frames, 0));
    QVERIFY(rig.port.isOpen());
    QCOMPARE(rig.port.receiveThreshold(), 15);
}

void TstExchanges::waitEndsOnceTheReplyIsIn_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<Script>("script");  // replies come 50 ms after their send
    QTest::addColumn<int>("lostAt");     // ms on the fake clock; -1: never
    QTest::addColumn<int>("lastSendAt");
    QTest::addColumn<int>("endsAt");
    QTest::addColumn<ExchangeOutcome>("outcome");

    const auto Passed = ExchangeOutcome::Passed;
    // The reply arrives 50 ms after the send at 0, and the wait ends there instead of running out
    // its 100 ms interval.
    QTest::newRow("read") << Exchange::ReadSettings << Script{{1, kReadReply}} << -1 << 0 << 50 << Passed;
    QTest::newRow("connect") << Exchange::Connect << Script{{1, kReadReply}} << -1 << 0 << 50 << Passed;
    QTest::newRow("disconnect") << Exchange::Disconnect << Script{{1, ack(CommandCode::Disconnect)}} << -1 << 0
                                << 50 << Passed;
    // Write frames go out every 300 ms, so the third is at 600 and its ack ends the wait at 650.
    // Stop scan's second frame is at 500.
    QTest::newRow("write, answered after its third frame")
        << Exchange::WriteSettings << Script{{3, ack(CommandCode::WriteSettings)}} << -1 << 600 << 650 << Passed;
    QTest::newRow("stop scan, answered after its second frame")
        << Exchange::StopScan << Script{{2, ack(CommandCode::StopScan)}} << -1 << 500 << 550 << Passed;
    // The first 23 bytes come after frame 1 at 0 ms. right(2) is the last byte, which comes after
    // frame 2 at 300 ms, so the wait ends at 350.
    QTest::newRow("23 bytes keep it waiting for the 24th")
        << Exchange::FactoryReset << Script{{1, kResetReply.chopped(3)}, {2, kResetReply.right(2)}} << -1 << 300
        << 350 << Passed;
    // The reply to frame 21, sent at 2000, completes in the last interval, which still runs out to
    // 2100. Frame 22, the next attempt's first, ends at 2150 once its reply is in.
    QTest::newRow("a reply completing in the last interval waits it out, the next attempt does not")
        << Exchange::ReadSettings << Script{{21, kReadReply}, {22, kReadReply}} << -1 << 2100 << 2150 << Passed;
    // With no reply, every interval runs out, including the one after the last frame: 4100 + 100 =
    // 4200.
    QTest::newRow("a silent unit gets its frames at the same times")
        << Exchange::ReadSettings << Script{} << -1 << 4100 << 4200 << ExchangeOutcome::NoReply;
    // Frames go out at 0, 100 and 200. The loss at 230 ends the wait at once rather than at 300.
    QTest::newRow("the device lost mid-interval")
        << Exchange::ReadSettings << Script{} << 230 << 200 << 230 << ExchangeOutcome::PortLost;
}

void TstExchanges::waitEndsOnceTheReplyIsIn()
{
    QFETCH(Exchange, exchange);
    QFETCH(Script, script);
    QFETCH(int, lostAt);
    QFETCH(int, lastSendAt);
    QFETCH(int, endsAt);
    QFETCH(ExchangeOutcome, outcome);
    Rig rig;
    rig.sleeper.looks = true;
    rig.script = script;
    // port.after runs the loss at that time on the fake clock.
    if (lostAt >= 0)
        rig.port.after(std::chrono::milliseconds(lostAt), [&rig] { rig.port.loseDevice(); });

    QCOMPARE(rig.link.run(exchange), outcome);

    QCOMPARE(rig.sendTimes().last(), lastSendAt);
    QCOMPARE(rig.port.now, std::chrono::milliseconds(endsAt));
}

void TstExchanges::portClosed_data()
{
    QTest::addColumn<Exchange>("exchange");

    QTest::newRow("read") << Exchange::ReadSettings;
    QTest::newRow("write") << Exchange::WriteSettings;
    QTest::newRow("factory reset") << Exchange::FactoryReset;
    QTest::newRow("scan start") << Exchange::StartScan;
    QTest::newRow("stop scan") << Exchange::StopScan;
}

void TstExchanges::portClosed()
{
    QFETCH(Exchange, exchange);
    Rig rig(false);

    // A closed port yields NoPort without sending, touching the threshold or sleeping, and the
    // result is logged at frame count 0.
    QCOMPARE(rig.link.run(exchange), ExchangeOutcome::NoPort);

    QCOMPARE(rig.frontEnd.log, QStringList{line(0, orvix::testing::nameOf(exchange), "finished no port")});
    QVERIFY(rig.port.sent.empty());
    QVERIFY(rig.port.thresholdHistory.empty());
    QVERIFY(rig.sleeper.sleeps.empty());
}

void TstExchanges::sendCommandWithPortClosed()
{
    Rig rig(false);

    // The command is refused with nothing logged.
    QVERIFY(!rig.link.sendCommand(CommandCode::WriteSettings));

    QVERIFY(rig.frontEnd.log.isEmpty());
    QVERIFY(rig.port.sent.empty());
}

void TstExchanges::portLost_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<int>("lostAt");  // ms on the fake clock; -1: while the first question is up
    QTest::addColumn<int>("frames");
    QTest::addColumn<QStringList>("log");

    // At 100 ms per frame, a loss at 450 comes after frames at 0 to 400, which is 5 frames. A loss
    // at 2150 comes after 22 frames, the first attempt having gone silent.
    QTest::newRow("read, in the fifth interval")
        << Exchange::ReadSettings << 450 << 5 << answeredAttempt("read settings", 0, 5);
    QTest::newRow("read, in the second attempt")
        << Exchange::ReadSettings << 2150 << 22
        << silentAttempt("read settings", 0, 21, "OK") + answeredAttempt("read settings", 21, 22);
    // The loss happens while the front end shows the question after frame 21, so nothing more is
    // sent.
    QTest::newRow("read, during the no-response question")
        << Exchange::ReadSettings << -1 << 21 << silentAttempt("read settings", 0, 21, "OK");
    QTest::newRow("write, in the first interval")
        << Exchange::WriteSettings << 100 << 1 << answeredAttempt("write settings", 0, 1);
    QTest::newRow("write, during the OK-and-Cancel question")
        << Exchange::WriteSettings << -1 << 7 << silentAttempt("write settings", 0, 7, "OK/Cancel");
    // Stop scan sends at 0 and 500, so a loss at 700 comes after 2 frames. Connect and disconnect
    // poll every 100 ms, giving 3 frames by 250 and 2 by 150.
    QTest::newRow("stop scan, in the second interval")
        << Exchange::StopScan << 700 << 2 << answeredAttempt("stop scan", 0, 2);
    QTest::newRow("connect, in the third interval")
        << Exchange::Connect << 250 << 3 << answeredAttempt("connect", 0, 3);
    QTest::newRow("connect, during the no-response question")
        << Exchange::Connect << -1 << 21 << silentAttempt("connect", 0, 21, "OK");
    QTest::newRow("disconnect, in the second interval")
        << Exchange::Disconnect << 150 << 2 << answeredAttempt("disconnect", 0, 2);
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
        rig.frontEnd.whileAsked = [&rig] { rig.port.loseDevice(); };

    QCOMPARE(rig.link.run(exchange), ExchangeOutcome::PortLost);

    QCOMPARE(rig.port.sent.size(), static_cast<std::size_t>(frames));
    QCOMPARE(rig.frontEnd.log, log + QStringList{line(frames, orvix::testing::nameOf(exchange), "finished port lost")});
    // The port ends up closed, yet closeCount stays 0, so the link does not close a lost port
    // itself. It is also no longer busy, and polling is off.
    QVERIFY(!rig.port.isOpen());
    QCOMPARE(rig.port.closeCount, 0);
    QVERIFY(!rig.link.busy());
    QVERIFY(!rig.frontEnd.polling);
}

void TstExchanges::secondExchangeWhileOneRuns()
{
    Rig rig;
    std::optional<ExchangeOutcome> nested;
    // The nested write is started from inside the read's no-response question.
    rig.frontEnd.whileAsked = [&rig, &nested] { nested = rig.link.writeSettings(); };

    QCOMPARE(rig.link.readSettings(), ExchangeOutcome::NoReply);

    // The nested write returns Busy and sends nothing, so all 42 frames are read frames. Its log
    // line falls between the question and the end of the first attempt's polling.
    QCOMPARE(nested, std::optional<ExchangeOutcome>(ExchangeOutcome::Busy));
    QCOMPARE(rig.framesSent(), QSet<QByteArray>{toHex(hexBytes(consoleFrame("FE")))});
    QCOMPARE(rig.port.sent.size(), std::size_t{42});
    QCOMPARE(rig.frontEnd.log, silentAttempt("read settings", 0, 21, "OK").mid(0, 2)
                                   + QStringList{"[21] write settings: finished busy"}
                                   + silentAttempt("read settings", 0, 21, "OK").mid(2)
                                   + silentAttempt("read settings", 21, 42, "OK")
                                   + QStringList{"[42] read settings: finished no reply"});
}

void TstExchanges::lineObserversHearTheExchange_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<QByteArray>("waiting");
    QTest::addColumn<Script>("script");
    QTest::addColumn<QStringList>("log");

    // Each exchange begins with a flush, which observers hear even when nothing is discarded.
    const QString flush = "discarded 0 (flush)";
    const QString readSent = "sent 25 bytes code 254";
    // In the first attempt, the 24-byte reply read over 39 received bytes fails and leaves 15
    // bytes unread, the status frame ahead of the reply.
    QTest::newRow("a status frame ahead of the reply fails attempt 1")
        << Exchange::ReadSettings << QByteArray() << Script{{1, kStatusFrame + " " + kReadReply}, {2, kReadReply}}
        << QStringList{flush, readSent, "received 39: reply 24 failed, unread 15",
                       flush, readSent, "received 24: reply 24 passed", "finished 2 outcome 0"};
    // The 15 bytes waiting before the exchange are discarded by its flush and reported to
    // observers.
    QTest::newRow("what waited before the exchange is flushed where observers see it")
        << Exchange::ReadSettings << kStatusFrame << Script{{1, kReadReply}}
        << QStringList{"discarded 15 (flush)", readSent, "received 24: reply 24 passed", "finished 2 outcome 0"};
    // A silent connect sends 21 read frames, then closes the port before it finishes.
    QTest::newRow("a connect without reply closes the port")
        << Exchange::Connect << QByteArray() << Script{}
        << QStringList{flush} + QStringList(21, readSent) + QStringList{"closed", "finished 0 outcome 2"};
}

void TstExchanges::lineObserversHearTheExchange()
{
    QFETCH(Exchange, exchange);
    QFETCH(QByteArray, waiting);
    QFETCH(Script, script);
    QFETCH(QStringList, log);
    Rig rig;
    RecordingLineObserver observer;
    rig.link.addLineObserver(observer);
    // The bytes are delivered before the exchange, so they are already waiting at the flush.
    rig.port.deliver(hexBytes(waiting));
    rig.script = script;

    rig.link.run(exchange);

    QCOMPARE(observer.log, log);
}

void TstExchanges::lineObserversHearTheFrontEndsCalls()
{
    Rig rig(false);
    RecordingLineObserver first;
    RecordingLineObserver second;
    rig.link.addLineObserver(first);
    rig.link.addLineObserver(second);

    QVERIFY(rig.link.open("ttyUSB0").ok());
    rig.port.deliver(hexBytes(kStatusFrame + " FF FF"));
    // This reader calls the first 15 bytes a status frame and holds the other 2, which observers
    // hear as "received 17: status 15, held 2".
    rig.link.receive([](Block block) {
        return BlockReading{{.kind = BlockPart::Kind::StatusFrame, .size = 15},
                            {.kind = BlockPart::Kind::Held, .size = block.size() - 15}};
    });
    int emptyReads = 0;
    // With nothing waiting on the port, this reader is never called and observers hear nothing.
    rig.link.receive([&emptyReads](Block) {
        ++emptyReads;
        return BlockReading{};
    });
    QCOMPARE(emptyReads, 0);
    rig.port.deliver({0x01, 0x02, 0x03});
    rig.link.discardWaiting(DiscardCause::ReceiveOverrun);
    rig.link.close();
    // The second close adds no line, so "closed" appears once.
    rig.link.close();
    rig.link.portLost();
    // Once removed, the second observer misses the reopening that the first one hears.
    rig.link.removeLineObserver(second);
    QVERIFY(rig.link.open("ttyUSB1").ok());

    const QStringList both{"opened ttyUSB0", "received 17: status 15, held 2", "discarded 3 (overrun)", "closed", "lost"};
    QCOMPARE(second.log, both);
    QCOMPARE(first.log, both + QStringList{"opened ttyUSB1"});
    QVERIFY(!rig.port.bytesWaiting());
}

QTEST_APPLESS_MAIN(TstExchanges)
#include "tst_exchanges.moc"
