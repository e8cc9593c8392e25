// The traffic log: its lines, the writer's flush rule and bound on a fake
// clock, and a disk that fails.

#include "link/device_link.h"
#include "trace/flush_rule.h"
#include "trace/log_writer.h"
#include "trace/traffic_log.h"
#include "trace/traffic_log_line.h"
#include "tests/support/fake_port.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/scripted_replies.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Declared metatypes let BlockReading and CommandCode travel as QTest data columns and come out
// through QFETCH.
Q_DECLARE_METATYPE(orvix::unit::BlockReading)
Q_DECLARE_METATYPE(orvix::unit::CommandCode)

using namespace orvix::link;
using namespace orvix::trace;
using namespace orvix::unit;
using namespace orvix::testing;
using namespace std::chrono_literals;
using std::chrono::microseconds;

namespace {

// A clock the test sets; the writer thread reads it too.
struct FakeLineClock {
    // The test thread sets the value while the writer thread reads it, so it is atomic.
    std::atomic<long long> micros{0};
    void set(microseconds at) { micros = at.count(); }
    LineClock clock()
    {
        // The lambda captures this, so the FakeLineClock must outlive every writer or log given
        // the clock.
        return [this] { return microseconds{micros.load()}; };
    }
};

// Keeps every write; a closed gate holds the writer inside write() until opened.
class RecordingSink final : public LogSink {
public:
    // The test and the sink share a Record; the sink holds only a reference, so each test declares
    // the Record before the log or writer that owns the sink. Every field is guarded by mutex, and
    // changed is signalled on every change to it.
    struct Record {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::string> writes;
        bool gateOpen = true;
        // Counts calls that reached write(), including one still held at the gate; tests wait on
        // it to know the writer is stuck inside the sink.
        int entered = 0;
    };

    explicit RecordingSink(Record& record) : record_(record) {}
    // The whole text is reported as written with no error, so the writer never sees a short or
    // failed write from this sink.
    std::optional<std::string> write(std::string_view text, std::size_t& written) override
    {
        written = text.size();
        std::unique_lock lock(record_.mutex);
        ++record_.entered;
        // The signal comes before the wait, so a test waiting on entered wakes while this call is
        // still held.
        record_.changed.notify_all();
        // The text is recorded only after the gate opens, so writes never lists a text the gate
        // still holds.
        record_.changed.wait(lock, [this] { return record_.gateOpen; });
        record_.writes.emplace_back(text);
        // Wakes any waitFor that is counting writes.
        record_.changed.notify_all();
        return std::nullopt;
    }

private:
    Record& record_;
};

using Record = RecordingSink::Record;

// Waits (without a time limit of its own: ctest's ends a hung test) for `done`.
template <typename Done>
void waitFor(Record& record, Done done)
{
    std::unique_lock lock(record.mutex);
    // The predicate runs with record.mutex held, so done may read Record fields directly but must
    // not call writesOf or setGate, which lock the same non-recursive mutex.
    record.changed.wait(lock, [&] { return done(); });
}

void setGate(Record& record, bool open)
{
    const std::lock_guard lock(record.mutex);
    record.gateOpen = open;
    // Wakes a write() held at the gate as well as any waiter.
    record.changed.notify_all();
}

QStringList writesOf(Record& record)
{
    // The writes are copied under the lock while the writer thread may still be adding to them.
    const std::lock_guard lock(record.mutex);
    QStringList writes;
    for (const std::string& text : record.writes)
        writes << QString::fromStdString(text);
    return writes;
}

const std::vector<std::uint8_t> kStatusBytes = hexBytes(kStatusFrame);
// The reading describes the whole block as a single 15-byte status frame, which is what the
// expected "status frame" lines show.
const BlockReading kStatusReading{{.kind = BlockPart::Kind::StatusFrame, .size = 15}};

// The exchanges' sleeper, moving the log's clock with the port's.
class ClockedSleeper final : public Sleeper {
public:
    ClockedSleeper(FakePort& port, FakeLineClock& clock) : inner_(port), port_(port), clock_(clock) {}
    void sleep(std::chrono::milliseconds interval) override
    {
        inner_.sleep(interval);
        // After the inner sleeper moves the port's time, the log's clock is set to match. That is
        // why, in readExchangeAndStatusFrameLines, the lines up to the sent command carry 0 and
        // those after the exchange's wait carry 100000.
        clock_.set(port_.now);
    }

private:
    FakeSleeper inner_;
    FakePort& port_;
    FakeLineClock& clock_;
};

// A link to a scripted unit with a traffic log on it.
struct LoggedLink {
    // Members are built in the order they are declared, so clock and port exist before sleeper,
    // frontEnd and link take references to them; reordering these members would hand out
    // references to members not yet built.
    FakeLineClock clock;
    FakePort port;
    ClockedSleeper sleeper{port, clock};
    RecordingFrontEnd frontEnd{[this] { return port.sent.size(); }};
    DeviceLink link{port, frontEnd, sleeper};
    Script script;

    // The script is bound to the port here; tests fill in its entries afterwards, before the
    // exchange that needs them.
    LoggedLink() { playScript(port, script); }
};

// Runs one of the append functions with the fixed stamp 42us into an empty string, so each
// otherLines row holds only that function's output.
std::string line(void (*append)(std::string&, LineStamp, Block, DiscardCause), Block bytes, DiscardCause cause)
{
    std::string out;
    append(out, 42us, bytes, cause);
    return out;
}

} // namespace

class TestTrafficLog : public QObject {
    Q_OBJECT
private slots:
    void readExchangeAndStatusFrameLines();
    void receivedLines_data();
    void receivedLines();
    void sentLinesNameTheCommand_data();
    void sentLinesNameTheCommand();
    void otherLines_data();
    void otherLines();
    void flushRule_data();
    void flushRule();
    void writerFlushesWithinASecondOfItsClockAndAtClose();
    void writerBufferIsBounded();
    void droppedLinesAreCountedInTheLog();
    void fullDiskStopsTheLogWithOneReport_data();
    void fullDiskStopsTheLogWithOneReport();
    void unopenableFileSaysWhy_data();
    void unopenableFileSaysWhy();
    void stalledPipeIsAbandonedAtClose();
};

void TestTrafficLog::readExchangeAndStatusFrameLines()
{
    LoggedLink rig;
    Record record;
    TrafficLog log(std::make_unique<RecordingSink>(record), rig.clock.clock());
    // The log is registered before open, so the open line is captured too.
    rig.link.addLineObserver(log);
    rig.script[1] = kReadReply;

    rig.link.open("ttyUSB0");
    QCOMPARE(rig.link.readSettings(), ExchangeOutcome::Passed);
    rig.port.deliver(kStatusBytes);
    rig.link.receive([](Block) { return kStatusReading; });
    rig.link.close();
    // Closing the log sends whatever lines are still waiting; every stamp here falls within a
    // second of the first, so without the close some lines could stay unwritten.
    log.close();

    // The writes are joined, so this test checks the lines and leaves aside how the writer grouped
    // them into writes.
    QCOMPARE(writesOf(record).join(QString()),
             "0 -- open ttyUSB0\n"
             "0 out FF FF FF FE 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 read settings\n"
             "100000 in FF FF FE 03 01 00 96 02 BC 03 C8 0F 3C D2 10 3D DC 11 3E 00 00 00 00 00 reply passed\n"
             "100000 -- read settings exchange passed\n"
             "100000 in FF FF FA 80 00 11 20 81 00 02 21 82 00 04 22 status frame\n"
             "100000 -- close\n");
}

void TestTrafficLog::receivedLines_data()
{
    using Kind = BlockPart::Kind;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<BlockReading>("reading");
    QTest::addColumn<QString>("expected");
    QTest::newRow("scan point") << QByteArray("FF FF F8 07 01 00 10 00 00 00 11 00 00 00 12")
                                << BlockReading{{.kind = Kind::ScanPoint, .size = 15, .phase = 7}}
                                << "42 in FF FF F8 07 01 00 10 00 00 00 11 00 00 00 12 scan point phase 7\n";
    // The parts are listed in byte order and their sizes add up to the block: 2 + 15 + 2 = 19
    // bytes. A status frame gets no size in the line, while the other parts do.
    QTest::newRow("parts in line order")
        << QByteArray("01 02 FF FF FA 80 00 11 20 81 00 02 21 82 00 04 22 FF FF")
        << BlockReading{{.kind = Kind::NotAFrame, .size = 2},
                        {.kind = Kind::StatusFrame, .size = 15},
                        {.kind = Kind::Held, .size = 2}}
        << "42 in 01 02 FF FF FA 80 00 11 20 81 00 02 21 82 00 04 22 FF FF "
           "not a frame (2 bytes), status frame, held (2 bytes)\n";
    // A single byte is written as "1 byte", not "1 bytes".
    QTest::newRow("one stray byte") << QByteArray("07") << BlockReading{{.kind = Kind::NotAFrame, .size = 1}}
                                    << "42 in 07 not a frame (1 byte)\n";
    QTest::newRow("a reply cut short at the limit")
        << QByteArray("FF FF FD") << BlockReading{{.kind = Kind::Reply, .size = 3, .passed = false}}
        << "42 in FF FF FD reply failed (3 bytes)\n";
}

void TestTrafficLog::receivedLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(BlockReading, reading);
    QFETCH(QString, expected);
    // The line must be appended after the text already in out, not replace it.
    std::string out = "before\n";
    appendReceivedLine(out, 42us, hexBytes(bytes), reading);
    QCOMPARE(QString::fromStdString(out), "before\n" + expected);
}

void TestTrafficLog::sentLinesNameTheCommand_data()
{
    QTest::addColumn<CommandCode>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("247") << CommandCode::StopScan << "stop scan";
    QTest::newRow("248") << CommandCode::StartScan << "start scan";
    QTest::newRow("249") << CommandCode::Disconnect << "disconnect";
    QTest::newRow("251") << CommandCode::FactoryReset << "factory reset";
    QTest::newRow("253") << CommandCode::WriteSettings << "write settings";
    QTest::newRow("254") << CommandCode::ReadSettings << "read settings";
}

void TestTrafficLog::sentLinesNameTheCommand()
{
    QFETCH(CommandCode, code);
    QFETCH(QString, name);
    const ConsoleFrame frame = encodeConsoleFrame(code);
    std::string out;
    appendSentLine(out, 1234567us, frame, toByte(code));
    // The expected text reuses toHex(frame), so only the stamp, the spacing and the command's name
    // are under test. The stamp prints in microseconds, so 1234567us gives "1234567".
    QCOMPARE(QString::fromStdString(out), "1234567 out " + QString::fromLatin1(toHex(frame)) + " " + name + "\n");
}

void TestTrafficLog::otherLines_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("expected");
    const std::vector<std::uint8_t> two{0xFF, 0x00};
    // A flush that found no bytes makes no line at all, while an overrun that read nothing still
    // writes "-" in place of the bytes.
    QTest::newRow("flush that found nothing") << QString::fromStdString(line(appendDiscardedLine, {}, DiscardCause::ExchangeFlush))
                                               << "";
    QTest::newRow("flush that found bytes")
        << QString::fromStdString(line(appendDiscardedLine, two, DiscardCause::ExchangeFlush))
        << "42 in FF 00 discarded before an exchange\n";
    QTest::newRow("overrun, nothing read")
        << QString::fromStdString(line(appendDiscardedLine, {}, DiscardCause::ReceiveOverrun))
        << "42 in - discarded after a receive overrun\n";
    QTest::newRow("overflow") << QString::fromStdString(line(appendDiscardedLine, two, DiscardCause::ReceiveBufferOverflow))
                              << "42 in FF 00 discarded after a receive buffer overflow\n";

    // out is reused; std::exchange takes the text and leaves out empty for the next append.
    std::string out;
    appendOpenedLine(out, 42us, "/dev/pts/3");
    QTest::newRow("open") << QString::fromStdString(std::exchange(out, {})) << "42 -- open /dev/pts/3\n";
    // true gives "port lost" where an ordinary close writes "close".
    appendClosedLine(out, 42us, true);
    QTest::newRow("port lost") << QString::fromStdString(std::exchange(out, {})) << "42 -- port lost\n";
    appendExchangeLine(out, 42us, Exchange::Connect, ExchangeOutcome::NoReply);
    QTest::newRow("exchange") << QString::fromStdString(std::exchange(out, {})) << "42 -- connect exchange no reply\n";
    // A count of 1 gives the singular "line".
    appendDroppedLine(out, 42us, 1);
    QTest::newRow("one dropped") << QString::fromStdString(std::exchange(out, {}))
                                 << "42 -- 1 line dropped: the disk fell behind\n";
}

void TestTrafficLog::otherLines()
{
    QFETCH(QString, made);
    QFETCH(QString, expected);
    QCOMPARE(made, expected);
}

void TestTrafficLog::flushRule_data()
{
    // A flush is due when something waits and a second has passed since the last hand-over, or
    // when kWriteAt bytes wait. untilDue goes by time alone and stops at 0: at 10999 ms, 1 ms is
    // left; at 12000 ms it is 0 even with nothing waiting.
    QTest::addColumn<int>("nowMs");  // the last hand-over was at 10 s
    QTest::addColumn<int>("waiting");
    QTest::addColumn<bool>("due");
    QTest::addColumn<int>("untilDueMs");
    QTest::newRow("nothing waits") << 12000 << 0 << false << 0;
    QTest::newRow("just handed over") << 10000 << 100 << false << 1000;
    QTest::newRow("under a second") << 10999 << 100 << false << 1;
    QTest::newRow("a second") << 11000 << 100 << true << 0;
    QTest::newRow("long after") << 60000 << 1 << true << 0;
    // Enough bytes make the rule due at once, even though untilDue still reports the full second.
    QTest::newRow("enough to write") << 10000 << static_cast<int>(FlushRule::kWriteAt) << true << 1000;
    QTest::newRow("just under that") << 10000 << static_cast<int>(FlushRule::kWriteAt - 1) << false << 1000;
}

void TestTrafficLog::flushRule()
{
    QFETCH(int, nowMs);
    QFETCH(int, waiting);
    QFETCH(bool, due);
    QFETCH(int, untilDueMs);
    FlushRule rule(0us);
    // The hand-over at 10 s replaces the start given to the constructor, so every row measures
    // time from 10 s.
    rule.handedOver(10s);
    const microseconds now = std::chrono::milliseconds{nowMs};
    QCOMPARE(rule.due(now, static_cast<std::size_t>(waiting)), due);
    QCOMPARE(rule.untilDue(now).count(), microseconds{std::chrono::milliseconds{untilDueMs}}.count());
}

void TestTrafficLog::writerFlushesWithinASecondOfItsClockAndAtClose()
{
    FakeLineClock clock;
    Record record;
    LogWriter writer(std::make_unique<RecordingSink>(record), clock.clock());
    // The clock stays at 0: the writer goes by the lines' stamps as well.
    QVERIFY(writer.add(0ms, "a\n"));
    QVERIFY(writer.add(500ms, "b\n"));
    // The line stamped 1000ms is a second past the one at 0, so a, b and c are handed over
    // together as one write.
    QVERIFY(writer.add(1000ms, "c\n"));  // a second after the start: everything goes
    // The test waits for that write before adding d; otherwise d could join it and change the
    // grouping.
    waitFor(record, [&] { return record.writes.size() == 1; });
    QVERIFY(writer.add(1200ms, "d\n"));
    QVERIFY(writer.add(1900ms, "e\n"));
    // d and e stay under a second past c's stamp, so they go out only at close, as a second write.
    writer.close();
    QCOMPARE(writesOf(record), (QStringList{"a\nb\nc\n", "d\ne\n"}));
    // After close, add refuses the line and nothing more reaches the sink.
    QVERIFY(!writer.add(5s, "after close\n"));
    QCOMPARE(writesOf(record).size(), 2);
}

void TestTrafficLog::writerBufferIsBounded()
{
    FakeLineClock clock;
    Record record;
    LogWriter writer(std::make_unique<RecordingSink>(record), clock.clock(), 30);
    setGate(record, false);
    QVERIFY(writer.add(2s, "held in the sink\n"));
    // The test waits until the writer is held inside the sink, so the next lines land in the
    // buffer and not in that write.
    waitFor(record, [&] { return record.entered == 1; });
    // The sink stalls: the buffer takes 30 bytes and refuses the rest.
    QVERIFY(writer.add(2s, "0123456789\n"));
    QVERIFY(writer.add(2s, "0123456789\n"));
    // 11 + 11 bytes are held; another 11 would make 33, over 30, so it is refused.
    QVERIFY(!writer.add(2s, "0123456789\n"));
    // 22 + 8 = 30 exactly, which is accepted: the bound includes its own value. The single "\n"
    // after it would make 31.
    QVERIFY(writer.add(2s, "1234567\n"));
    QVERIFY(!writer.add(2s, "\n"));
    setGate(record, true);
    writer.close();
    // Refused lines are lost, not kept for later.
    QCOMPARE(writesOf(record), (QStringList{"held in the sink\n", "0123456789\n0123456789\n1234567\n"}));
}

void TestTrafficLog::droppedLinesAreCountedInTheLog()
{
    FakeLineClock clock;
    Record record;
    std::string statusLine;
    // This builds one status line as the log would write it at 2 s, to size the bound at three
    // lines and to reuse its text later.
    appendReceivedLine(statusLine, 2s, kStatusBytes, kStatusReading);
    // The first line goes into the sink and is held there; of the ten that follow, three fit in
    // the buffer and seven are dropped.
    TrafficLog log(std::make_unique<RecordingSink>(record), clock.clock(), 3 * statusLine.size());
    setGate(record, false);
    // The log stamps lines from its clock, so every line until the next set carries 2000000.
    clock.set(2s);
    log.received(kStatusBytes, kStatusReading);
    waitFor(record, [&] { return record.entered == 1; });
    for (int i = 0; i < 10; ++i)
        log.received(kStatusBytes, kStatusReading);  // three fit
    setGate(record, true);
    // A second on, the three go out; the next line finds room and says what was lost.
    clock.set(3500ms);
    // The second write holds the three buffered lines, due once the clock is more than a second
    // past 2 s.
    waitFor(record, [&] { return record.writes.size() == 2; });
    clock.set(4s);
    // The dropped-lines notice goes out ahead of this line and carries this line's stamp, 4000000,
    // with the count of 7.
    log.received(kStatusBytes, kStatusReading);
    log.close();

    // "2000000 " is 7 digits and a space, 8 characters, so mid(8) leaves only the text after the
    // stamp.
    const QString status = QString::fromStdString(statusLine).mid(8);  // after "2000000 "
    QCOMPARE(writesOf(record).join(QString()), "2000000 " + status + "2000000 " + status + "2000000 " + status +
                                                   "2000000 " + status +
                                                   "4000000 -- 7 lines dropped: the disk fell behind\n"
                                                   "4000000 " + status);
}

void TestTrafficLog::fullDiskStopsTheLogWithOneReport_data()
{
    QTest::addColumn<bool>("failsWhileRunning");
    QTest::newRow("while running") << true;
    QTest::newRow("at close") << false;
}

void TestTrafficLog::fullDiskStopsTheLogWithOneReport()
{
    QFETCH(bool, failsWhileRunning);
    std::string error;
    // On Linux /dev/full opens, and every write to it fails with ENOSPC, whose message is the "No
    // space left on device" expected below.
    std::unique_ptr<LogFile> full = LogFile::open("/dev/full", error);
    QVERIFY2(full, error.c_str());
    LoggedLink rig;
    TrafficLog log(std::move(full), rig.clock.clock());
    QStringList reports;
    log.onStop([&](const std::string& why) { reports << QString::fromStdString(why); });
    rig.link.addLineObserver(log);
    rig.link.open("ttyUSB0");
    rig.script[1] = kReadReply;
    QCOMPARE(rig.link.readSettings(), ExchangeOutcome::Passed);  // all within a second: nothing written yet
    QCOMPARE(reports, QStringList());

    if (failsWhileRunning) {
        // Lines a second on are due; the failure is told at a line after it.
        rig.clock.set(2s);
        // QTRY_VERIFY evaluates its expression again on each try, so every try delivers and logs
        // one more status frame until the report arrives.
        QTRY_VERIFY([&] {
            rig.port.deliver(kStatusBytes);
            rig.link.receive([](Block) { return kStatusReading; });
            return !reports.isEmpty();
        }());
        QCOMPARE(reports, QStringList{"No space left on device"});
    }
    // The link goes on as before, and nobody is told again.
    rig.script[2] = kReadReply;
    QCOMPARE(rig.link.readSettings(), ExchangeOutcome::Passed);
    rig.link.close();
    log.close();
    // The second close must do nothing; in the "at close" row the failure comes from the first
    // close's final write.
    log.close();
    // Exactly one report in both rows.
    QCOMPARE(reports, QStringList{"No space left on device"});
}

void TestTrafficLog::unopenableFileSaysWhy_data()
{
    QTest::addColumn<QString>("name");  // in a scratch folder holding the FIFO "fifo"
    QTest::addColumn<QString>("error");
    // The missing folder gives the system's own message; the FIFO with no reader gives LogFile's
    // own words.
    QTest::newRow("missing folder") << "none/traffic.log" << "No such file or directory";
    QTest::newRow("FIFO without reader") << "fifo" << "a pipe that nobody reads";
}

void TestTrafficLog::unopenableFileSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    QTemporaryDir dir;
    // A fresh folder for each row holds the FIFO, and no folder named "none" is ever made in it.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
    std::string why;
    // The open fails with a null file and fills in why.
    QVERIFY(!LogFile::open(dir.filePath(name).toStdString(), why));
    QCOMPARE(QString::fromStdString(why), error);
}

// A reader that opened the FIFO and never reads: closing gives up after its
// deadline, and the failure counts exactly the lines the reader never got.
void TestTrafficLog::stalledPipeIsAbandonedAtClose()
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("fifo"));
    QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    // O_NONBLOCK keeps this open from waiting for a writer, and keeps the later reads from
    // blocking once the pipe is empty.
    const int reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    std::string error;
    std::unique_ptr<LogFile> file = LogFile::open(path.toStdString(), error);
    QVERIFY2(file, error.c_str());

    // 3000 lines of 100 bytes make 300,000 bytes.
    constexpr int kLines = 3000;  // 300 KB, far more than a pipe holds
    const std::string line = std::string(99, 'x') + '\n';
    {
        // The clock and every stamp stay at 0, so no line ever becomes due by time.
        LogWriter writer(std::move(file), [] { return microseconds{0}; });
        for (int i = 0; i < kLines; ++i)
            QVERIFY(writer.add(microseconds{0}, line));
        // The pipe fills and nobody reads it, so close waits only 100 ms before giving up.
        writer.close(100ms);
        const std::optional<std::string> failure = writer.takeFailure();
        QVERIFY(failure);

        QByteArray got;
        char buffer[65536];
        // Reading stops at the first empty read or error, once the pipe has been drained.
        for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
            got.append(buffer, n);
        // Only whole lines count: if the pipe took 65,536 bytes, that is 655 full lines and part
        // of the next, which leaves 2345 unwritten.
        const qsizetype unwritten = kLines - got.count('\n');
        QVERIFY(unwritten > 0);
        QCOMPARE(QString::fromStdString(*failure),
                 QStringLiteral("it took nothing in the 0.1 s given at the end; %1 lines not written").arg(unwritten));
    }
    ::close(reader);
}

// A QCoreApplication is enough; no GUI is needed.
QTEST_GUILESS_MAIN(TestTrafficLog)
#include "tst_traffic_log.moc"
