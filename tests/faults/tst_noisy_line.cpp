// A unit that stops answering, a line full of garbage and broken-up frames,
// and more bytes than the port keeps: the console over a real pty.

#include "own_process.h"

#include "bench/event_loop_watch.h"
#include "tests/support/pty_console.h"
#include "tests/support/unit_sim_process.h"

#include "console/console_texts.h"

#include <QTest>

#include <set>

using namespace orvix;
using namespace orvix::testing;
using bench::EventLoopWatch;
using unit::CommandCode;
using link::PortEvent;

class NoisyLineTest : public QObject {
    Q_OBJECT
private slots:
    void silentUnit();
    void floodKeepsTheConsoleResponsive_data();
    void floodKeepsTheConsoleResponsive();
    void bytesPilingUpUnderAMessageAreDiscarded();
};

// Frame counts and messages only; the exchanges' timing is checked on a fake
// clock elsewhere.
void NoisyLineTest::silentUnit()
{
    {
        UnitSimProcess unit({"--silent"});
        PtyConsole console({unit.path()});
        console.click("CommandOpenCom");
        QCOMPARE(console.port.written(CommandCode::ReadSettings), 21L);
        QCOMPARE(console.messages(), QStringList{console::text::kNoResponse});
        QVERIFY(!console.port.isOpen());
        QCOMPARE(console.buttonText(), console::text::kButtonConnectAfterNoReply);
        QCOMPARE(console.statusText(), console::text::kStatusNotConnect);
    }

    // A unit that answered the handshake and then fell silent.
    UnitSimProcess unit({"--status-rate", "0"});
    PtyConsole console({unit.path()});
    QVERIFY(console.connectToUnit());
    unit.freeze();
    const long handshakes = console.port.written(CommandCode::ReadSettings);
    console.click("cmd_load");
    QCOMPARE(console.port.written(CommandCode::ReadSettings) - handshakes, 42L);
    QCOMPARE(console.messages(),
             (QStringList{console::text::kNoResponse, console::text::kNoResponse, console::text::kReadError}));
    QVERIFY(console.port.isOpen());
    QCOMPARE(console.port.receiveThreshold(), link::kReceiveThreshold);

    console.click("CommandOpenCom");
    QCOMPARE(console.port.written(CommandCode::Disconnect), 4L);
    QCOMPARE(console.messages().size(), 3);
    QVERIFY(!console.port.isOpen());
    QCOMPARE(console.buttonText(), console::text::kButtonConnect);
    QCOMPARE(console.statusText(), console::text::kStatusNotConnect);
}

void NoisyLineTest::floodKeepsTheConsoleResponsive_data()
{
    QTest::addColumn<QStringList>("unitOptions");

    // Broken into chunks of 1 to 6 bytes a few ms apart, the line is never idle.
    QTest::newRow("garbage, frames in chunks") << QStringList{"--garbage", "--chunked", "--status-rate", "90"};
    // Whole frames faster than a 115200 baud line could carry them.
    QTest::newRow("garbage, 1000 frames a second") << QStringList{"--garbage", "--status-rate", "1000"};
}

void NoisyLineTest::floodKeepsTheConsoleResponsive()
{
    QFETCH(QStringList, unitOptions);

    UnitSimProcess unit(unitOptions);
    PtyConsole console({unit.path()});
    console.click("CommandOpenCom");
    // The handshake's reply may be lost among the garbage, which leaves the
    // port open as well; the monitor runs either way.
    QVERIFY(console.port.isOpen());
    QTest::qWait(500);  // first paints and buffers settle

    const long memoryBefore = memoryInUse();
    std::set<std::array<int, 6>> levelsSeen;
    std::size_t mostWaiting = 0;
    EventLoopWatch watch;
    watch.onShot = [&] {
        levelsSeen.insert(console.barLevels());
        mostWaiting = std::max(mostWaiting, console.port.bytesWaiting());
    };
    watch.start();
    QTest::qWait(4000);  // the stream runs this long under watch
    watch.stop();
    const long memoryAfter = memoryInUse();

    qInfo("timer lateness p50 %.2f ms, p99 %.2f ms, max %.2f ms over %zu shots; memory in use %ld -> %ld KiB; "
          "%zu bar states; at most %zu bytes waiting",
          watch.latenessAt(0.5), watch.latenessAt(0.99), watch.latenessAt(1.0), watch.shots(), memoryBefore / 1024,
          memoryAfter / 1024, levelsSeen.size(), mostWaiting);
    QVERIFY2(watch.shots() >= 100, "the timer hardly got a turn");
    QVERIFY2(watch.latenessAt(0.99) < 250.0, qPrintable(QString::number(watch.latenessAt(0.99))));
    const long grown = memoryAfter - memoryBefore;
    QVERIFY2(grown < 32L * 1024 * 1024, qPrintable(QString::number(grown)));
    QVERIFY2(mostWaiting < 4096, qPrintable(QString::number(mostWaiting)));
    QVERIFY2(levelsSeen.size() >= 3, "the status frames no longer move the bars");
    QVERIFY(console.port.isOpen());
    QCOMPARE(console.messages(), QStringList{});

    console.click("CommandOpenCom");
    QVERIFY(!console.port.isOpen());
    QCOMPARE(console.buttonText(), console::text::kButtonConnect);
    QCOMPARE(console.statusText(), console::text::kStatusNotConnect);
    QCOMPARE(console.messages(), QStringList{});
}

// During an exchange nothing takes the bytes, and a technician may leave its
// message up for long: past the port's limit what waits is thrown away.
void NoisyLineTest::bytesPilingUpUnderAMessageAreDiscarded()
{
    UnitSimProcess unit({"--garbage", "--status-rate", "1000"});
    PtyConsole console({unit.path()});
    console.click("CommandOpenCom");
    QVERIFY(console.port.isOpen());

    std::size_t mostWaiting = 0;
    EventLoopWatch watch;
    watch.onShot = [&] { mostWaiting = std::max(mostWaiting, console.port.bytesWaiting()); };
    console.presenter.onMessage = [&] {
        if (console.presenter.informed.empty()) {  // the first no-response message
            unit.resume();
            watch.start();
            QTest::qWait(6000);  // the unit catches up while the box is up
            watch.stop();
        }
    };
    unit.freeze();
    QTest::qWait(100);  // what was on its way has arrived
    console.click("cmd_load");
    console.presenter.onMessage = nullptr;

    qInfo("%ld overflow(s); at most %zu bytes waiting", console.port.count(PortEvent::ReceiveBufferOverflow),
          mostWaiting);
    QVERIFY(console.port.count(PortEvent::ReceiveBufferOverflow) >= 1);
    QVERIFY2(mostWaiting <= link::kInBufferLimit + 16 * 1024,
             qPrintable(QString::number(mostWaiting)));
    // The second attempt's block starts with whatever the unit sent first.
    const QStringList messages = console.messages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.first(), console::text::kNoResponse);
    QVERIFY2(messages.last() == console::text::kReadOk || messages.last() == console::text::kReadError,
             qPrintable(messages.last()));

    // The monitor carries on.
    QVERIFY(console.port.isOpen());
    std::set<std::array<int, 6>> levelsSeen;
    watch.onShot = [&] { levelsSeen.insert(console.barLevels()); };
    watch.start();
    QTRY_VERIFY(levelsSeen.size() >= 3);
    QCOMPARE(console.port.count(PortEvent::PortLost), 0L);
}

QTEST_MAIN(NoisyLineTest)
#include "tst_noisy_line.moc"
