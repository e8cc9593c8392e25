/*
 * Tests LineCounters, which watches a DeviceLink as a line observer, tallies bytes, frames,
 * discards and exchange outcomes, and is formatted by lineCountsText. Each test builds a Rig: a
 * fake port whose clock both the link and the counters read, a scripted unit that answers every
 * command 50 ms later, and the counters registered with the link. Received bytes come with a
 * reading chosen by the test, so counting is checked apart from any real frame reader. Time moves
 * only when the fake port is advanced, so ages and timeouts come out exact.
 */
#include "link/device_link.h"
#include "trace/line_counters.h"
#include "tests/support/scripted_replies.h"
#include "tests/support/fake_port.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/scripted_replies.h"

#include <QTest>

#include <optional>

using namespace orvix::link;
using namespace orvix::trace;
using namespace orvix::unit;
using namespace orvix::testing;
using namespace std::chrono_literals;
using std::chrono::microseconds;

namespace {

using Kind = BlockPart::Kind;
using Age = std::optional<microseconds>;

// A link on a fake port and clock, its counters reading the same clock, and a
// unit that answers every command 50 ms after it.
struct Rig {
    FakePort port;
    FakeSleeper sleeper{port};
    RecordingFrontEnd frontEnd;
    DeviceLink link{port, frontEnd, sleeper};
    // Takes over port.onWrite, so each frame the link sends gets its scripted reply 50 ms later.
    ScriptedUnit unit{port};
    // Converts port.now to microseconds, so frame ages follow the fake clock and nothing else.
    LineCounters counters{[this] { return microseconds(port.now); }};

    Rig()
    {
        unit.answerEverything();
        // Added before any open, so the counters see every opening and every exchange the tests
        // make.
        link.addLineObserver(counters);
    }

    // Bytes arrive, and the reader says what it made of them.
    void receive(const std::vector<std::uint8_t>& bytes, BlockReading reading)
    {
        port.deliver(bytes);
        // The lambda stands in for the link's block reader: it ignores the bytes and returns the
        // test's reading, so the counters count from the given parts.
        link.receive([&reading](Block) { return reading; });
    }
    void receive(const QByteArray& hex, BlockReading reading) { receive(hexBytes(hex), std::move(reading)); }

    void discard(const std::vector<std::uint8_t>& bytes, DiscardCause cause)
    {
        port.deliver(bytes);
        // The delivered bytes wait unread; discardWaiting then drops them with the given cause.
        link.discardWaiting(cause);
    }

    QString text() const { return QString::fromStdString(lineCountsText(counters.snapshot())); }
};

// One whole status frame: 15 bytes, the size of kStatusFrame.
const BlockReading kOneStatusFrame{{.kind = Kind::StatusFrame, .size = 15}};

} // namespace

Q_DECLARE_METATYPE(orvix::link::ExchangeOutcome)
Q_DECLARE_METATYPE(orvix::unit::BlockPart)
Q_DECLARE_METATYPE(Age)

class TstLineCounters : public QObject {
    Q_OBJECT

private slots:
    void countEverythingOnTheLine();
    void startFromZeroAtEachOpening();
    void exchangeOutcomes_data();
    void exchangeOutcomes();
    void lastFramesAge_data();
    void lastFramesAge();
    void text_data();
    void text();
};

void TstLineCounters::countEverythingOnTheLine()
{
    Rig rig;
    QVERIFY(rig.link.open("ttyUSB0").ok());
    QCOMPARE(rig.link.connect(), ExchangeOutcome::Passed);  // 25 out, 24 in at 100 ms
    rig.receive(kStatusFrame, kOneStatusFrame);
    // The 4 trailing bytes make one unread stretch.
    rig.receive(kStatusFrame + " 01 02 03 04",
                {{.kind = Kind::StatusFrame, .size = 15}, {.kind = Kind::NotAFrame, .size = 4}});
    // The 2 held bytes, a frame's start, count neither as a frame nor as unread bytes.
    rig.receive(toHex(scanPoint(7, 0, 1, 2, 3)) + " FF FF",
                {{.kind = Kind::ScanPoint, .size = 15, .phase = 7}, {.kind = Kind::Held, .size = 2}});
    // An overrun and an overflow each count once whatever their size, yet their bytes still count
    // as bytes in.
    rig.discard(std::vector<std::uint8_t>(7, 0x55), DiscardCause::ReceiveOverrun);
    rig.discard(std::vector<std::uint8_t>(30, 0x55), DiscardCause::ReceiveBufferOverflow);
    // Waiting when the write starts, and flushed unread.
    rig.port.deliver(hexBytes(kStatusFrame));
    QCOMPARE(rig.link.writeSettings(), ExchangeOutcome::Passed);  // 25 out, 24 in at 400 ms
    // With no standing reply for the read's code, the read gets no answer and ends NoReply after
    // its repeats.
    rig.unit.replies.erase(0xFE);
    QCOMPARE(rig.link.readSettings(), ExchangeOutcome::NoReply);  // 2 x 21 frames out, until 4600 ms
    // Moves to 4.7 s, so the last frame (the write's reply at 400 ms) is 4.3 s old.
    rig.port.advanceTo(4700ms);

    // Bytes in are 24 (connect reply) + 15 + 19 + 17 (received) + 7 + 30 (discarded) + 15
    // (flushed) + 24 (write reply) = 151. Bytes out are 25 + 25 + 42 × 25 = 1100. The flushed
    // status frame counts only as bytes, and neither flush adds an overrun or an overflow.
    QCOMPARE(rig.text(), QStringLiteral("Bytes in: 151\n"
                                        "Bytes out: 1100\n"
                                        "Status frames: 2\n"
                                        "Scan points: 1\n"
                                        "Not read as a frame: 4 bytes in 1 stretch\n"
                                        "Receive overruns: 1\n"
                                        "Receive overflows: 1\n"
                                        "Exchanges passed: 2\n"
                                        "Exchanges failed: 1\n"
                                        "Last frame's age: 4.3 s\n"));
    QCOMPARE(rig.counters.snapshot().lastFrameAge, Age(4300ms));
}

void TstLineCounters::startFromZeroAtEachOpening()
{
    Rig rig;
    QVERIFY(rig.link.open("ttyUSB0").ok());
    QCOMPARE(rig.link.connect(), ExchangeOutcome::Passed);
    rig.receive(kStatusFrame, kOneStatusFrame);
    rig.discard({1, 2, 3}, DiscardCause::ReceiveOverrun);
    const LineCounts before = rig.counters.snapshot();
    QCOMPARE(before.statusFrames, std::uint64_t{1});

    // Closed, the counters keep what the connection saw.
    rig.link.close();
    QCOMPARE(rig.counters.snapshot(), before);

    // Opening again resets every count to a default LineCounts, and with no frame yet the age line
    // reads "none yet".
    QVERIFY(rig.link.open("ttyUSB1").ok());
    QCOMPARE(rig.counters.snapshot(), LineCounts{});
    QVERIFY(rig.text().endsWith("Last frame's age: none yet\n"));
}

void TstLineCounters::exchangeOutcomes_data()
{
    QTest::addColumn<QByteArray>("readReply");  // empty: the unit stays silent
    QTest::addColumn<int>("loseDeviceAt");      // ms, or never
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("nestAnother");  // a second exchange from within the first's question
    QTest::addColumn<ExchangeOutcome>("outcome");
    QTest::addColumn<int>("passed");
    QTest::addColumn<int>("failed");

    QTest::newRow("passed") << kReadReply << -1 << true << false << ExchangeOutcome::Passed << 1 << 0;
    QTest::newRow("reply failed its test")
        << kReadReplyByteThreeZero << -1 << true << false << ExchangeOutcome::Failed << 0 << 1;
    QTest::newRow("no reply") << QByteArray() << -1 << true << false << ExchangeOutcome::NoReply << 0 << 1;
    // The device is lost at 250 ms, while the read still waits for an answer, so it ends PortLost.
    QTest::newRow("port lost") << QByteArray() << 250 << true << false << ExchangeOutcome::PortLost << 0 << 1;
    // With no port open the read ends NoPort and counts as neither passed nor failed.
    QTest::newRow("port closed: nothing on the line")
        << kReadReply << -1 << false << false << ExchangeOutcome::NoPort << 0 << 0;
    // The nested write, started while the read is waiting, returns Busy and adds no count: only
    // the read's failure is counted.
    QTest::newRow("the busy one counts for nothing")
        << QByteArray() << -1 << true << true << ExchangeOutcome::NoReply << 0 << 1;
}

void TstLineCounters::exchangeOutcomes()
{
    QFETCH(QByteArray, readReply);
    QFETCH(int, loseDeviceAt);
    QFETCH(bool, open);
    QFETCH(bool, nestAnother);
    QFETCH(ExchangeOutcome, outcome);
    QFETCH(int, passed);
    QFETCH(int, failed);
    Rig rig;
    if (open)
        QVERIFY(rig.link.open("ttyUSB0").ok());
    // 0xFE is the code the read sends. An empty row removes its standing reply, and any other row
    // replaces it.
    if (readReply.isEmpty())
        rig.unit.replies.erase(0xFE);
    else
        rig.unit.replies[0xFE] = hexBytes(readReply);
    // The loss is scheduled on the fake clock, so it strikes during the read's wait.
    if (loseDeviceAt >= 0)
        rig.port.after(std::chrono::milliseconds(loseDeviceAt), [&rig] { rig.port.loseDevice(); });
    std::optional<ExchangeOutcome> nested;
    if (nestAnother)
        rig.frontEnd.whileAsked = [&rig, &nested] { nested = rig.link.writeSettings(); };

    QCOMPARE(rig.link.readSettings(), outcome);

    if (nestAnother)
        QCOMPARE(nested, std::optional(ExchangeOutcome::Busy));
    const LineCounts counts = rig.counters.snapshot();
    QCOMPARE(counts.exchangesPassed, std::uint64_t(passed));
    QCOMPARE(counts.exchangesFailed, std::uint64_t(failed));
}

// A status frame arrives at 100 ms, the row's part at 1000 ms, and the age is read at 1500 ms. An
// age of 500 means the part counted as a frame; 1400 means only the status frame did.
void TstLineCounters::lastFramesAge_data()
{
    QTest::addColumn<BlockPart>("part");
    QTest::addColumn<int>("ageMs");

    QTest::newRow("status frame") << BlockPart{.kind = Kind::StatusFrame, .size = 15} << 500;
    QTest::newRow("scan point") << BlockPart{.kind = Kind::ScanPoint, .size = 15, .phase = 3} << 500;
    QTest::newRow("passing reply") << BlockPart{.kind = Kind::Reply, .size = 24, .passed = true} << 500;
    // A reply refreshes the age only when it passed its test.
    QTest::newRow("failing reply") << BlockPart{.kind = Kind::Reply, .size = 24, .passed = false} << 1400;
    QTest::newRow("a frame's start") << BlockPart{.kind = Kind::Held, .size = 3} << 1400;
    QTest::newRow("not a frame") << BlockPart{.kind = Kind::NotAFrame, .size = 15} << 1400;
}

void TstLineCounters::lastFramesAge()
{
    QFETCH(BlockPart, part);
    QFETCH(int, ageMs);
    Rig rig;
    QVERIFY(rig.link.open("ttyUSB0").ok());
    QVERIFY(!rig.counters.snapshot().lastFrameAge);

    rig.port.advanceTo(100ms);
    rig.receive(kStatusFrame, kOneStatusFrame);
    rig.port.advanceTo(1000ms);
    // The bytes are all 0xFF in the part's size; only the given reading decides what is counted.
    rig.receive(std::vector<std::uint8_t>(part.size, 0xFF), {part});
    rig.port.advanceTo(1500ms);

    QCOMPARE(rig.counters.snapshot().lastFrameAge, Age(std::chrono::milliseconds(ageMs)));
}

void TstLineCounters::text_data()
{
    QTest::addColumn<int>("unreadBytes");
    QTest::addColumn<int>("unreadStretches");
    QTest::addColumn<Age>("age");
    QTest::addColumn<QString>("unreadLine");
    QTest::addColumn<QString>("ageLine");
    // A count of 1 takes "byte" and "stretch", and any other count, 0 included, takes the plural.
    // Ages show in seconds with one decimal: 2340 ms as 2.3 s, and 0 µs as 0.0 s.
    QTest::newRow("no frame yet") << 17 << 3 << Age() << "Not read as a frame: 17 bytes in 3 stretches\n"
                                  << "Last frame's age: none yet\n";
    QTest::newRow("tenths of a second") << 0 << 0 << Age(2340ms) << "Not read as a frame: 0 bytes in 0 stretches\n"
                                        << "Last frame's age: 2.3 s\n";
    QTest::newRow("one of each, just now") << 1 << 1 << Age(0us) << "Not read as a frame: 1 byte in 1 stretch\n"
                                           << "Last frame's age: 0.0 s\n";
}

void TstLineCounters::text()
{
    QFETCH(int, unreadBytes);
    QFETCH(int, unreadStretches);
    QFETCH(Age, age);
    QFETCH(QString, unreadLine);
    QFETCH(QString, ageLine);
    // Each counter gets its own value, so a swapped line in the text would fail to match.
    const LineCounts counts{.bytesIn = 1234,
                            .bytesOut = 250,
                            .statusFrames = 80,
                            .scanPoints = 400,
                            .unreadStretches = std::uint64_t(unreadStretches),
                            .unreadBytes = std::uint64_t(unreadBytes),
                            .receiveOverruns = 5,
                            .receiveOverflows = 6,
                            .exchangesPassed = 7,
                            .exchangesFailed = 8,
                            .lastFrameAge = age};
    // One line per counter in a fixed order, each ending in a newline, with the unread and age
    // lines taken from the row.
    const QString expected = QStringLiteral("Bytes in: 1234\n"
                                            "Bytes out: 250\n"
                                            "Status frames: 80\n"
                                            "Scan points: 400\n")
                             + unreadLine
                             + QStringLiteral("Receive overruns: 5\n"
                                              "Receive overflows: 6\n"
                                              "Exchanges passed: 7\n"
                                              "Exchanges failed: 8\n")
                             + ageLine;
    QCOMPARE(QString::fromStdString(lineCountsText(counts)), expected);
}

QTEST_GUILESS_MAIN(TstLineCounters)
#include "tst_line_counters.moc"
