/*
 * Checks how a UnitSession handles port events that arrive outside an exchange. Received bytes go
 * to the reader given to onBytes, and the line observer is told what was read or discarded. A lost
 * port calls the onPortLost handler. The counters add up frames and bytes from the reader's
 * results. Once a session is destroyed it must stop handling the port's bytes and events.
 * SessionRig provides an open fake port with an observer whose log starts empty.
 */
#include "session/unit_session.h"

#include "tests/support/fake_port.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/recording_line_observer.h"

#include <QtTest>

using namespace orvix;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A 15-byte status frame; two of them make the 30 bytes counted below.
const Bytes kStatusFrame{0xFF, 0xFF, 0xFA, 1, 0, 0, 2, 3, 0, 0, 4, 5, 0, 0, 6};

// A session on a port that is open, with an observer on its link.
struct SessionRig {
    // Declaration order matters: the sleeper and the session take references to members declared
    // before them.
    testing::FakePort port;
    testing::FakeSleeper sleeper{port};
    testing::RecordingFrontEnd frontEnd;
    session::UnitSession session{port, frontEnd, sleeper};
    testing::RecordingLineObserver observer;

    SessionRig()
    {
        // The observer is attached before opening and its log is cleared afterwards, so each test
        // sees only the events it causes.
        session.link().addLineObserver(observer);
        // The threshold is set before open, so the link opens on a port already configured like
        // the real one.
        port.setReceiveThreshold(link::kReceiveThreshold);
        session.link().open("ttyUSB0");
        observer.log.clear();
    }
};

} // namespace

class UnitSessionTest : public QObject {
    Q_OBJECT
private slots:
    void portEventsBetweenExchanges_data();
    void portEventsBetweenExchanges();
    void countersSeeTheLine();
    void anEndedSessionLeavesThePortAlone();
};

void UnitSessionTest::portEventsBetweenExchanges_data()
{
    QTest::addColumn<bool>("withReader");
    QTest::addColumn<int>("event");  // -1: the status frame arriving
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("lost");
    QTest::addColumn<int>("waitingAfter");
    // With a reader, the whole frame is read once, reported as one status frame, and nothing stays
    // waiting.
    QTest::newRow("bytes, read") << true << -1 << QStringList{"received 15: status 15"} << 1 << 0 << 0;
    // orvixctl's commands that read nothing leave them to the next exchange's flush.
    QTest::newRow("bytes, no reader") << false << -1 << QStringList{} << 0 << 0 << 15;
    // The 8 delivered bytes are below the threshold, so the overrun discards exactly those 8 and
    // nothing is read.
    QTest::newRow("receive overrun") << true << int(link::PortEvent::ReceiveOverrun)
                                     << QStringList{"discarded 8 (overrun)"} << 0 << 0 << 0;
    QTest::newRow("buffer overflow") << true << int(link::PortEvent::ReceiveBufferOverflow)
                                     << QStringList{"discarded 8 (overflow)"} << 0 << 0 << 0;
    // A lost port is reported as "lost" and calls the onPortLost handler once.
    QTest::newRow("port lost") << true << int(link::PortEvent::PortLost) << QStringList{"lost"} << 0 << 1 << 0;
}

void UnitSessionTest::portEventsBetweenExchanges()
{
    QFETCH(bool, withReader);
    QFETCH(int, event);
    QFETCH(QStringList, told);
    QFETCH(int, read);
    QFETCH(int, lost);
    QFETCH(int, waitingAfter);
    SessionRig rig;
    int reads = 0;
    int losses = 0;
    if (withReader) {
        // The reader claims the whole block as a single status frame part.
        rig.session.onBytes([&](unit::Block block) {
            ++reads;
            return unit::BlockReading{{.kind = unit::BlockPart::Kind::StatusFrame, .size = block.size()}};
        });
    }
    rig.session.onPortLost([&] { ++losses; });

    if (event < 0) {
        rig.port.deliver(kStatusFrame);
    } else {
        rig.port.deliver(Bytes{0xFF, 0xFF, 0xFA, 1, 2, 3, 4, 5});  // short of the threshold
        // Losing the device goes through loseDevice; the two receive errors are raised directly as
        // port events.
        if (event == int(link::PortEvent::PortLost))
            rig.port.loseDevice();
        else
            rig.port.raise(static_cast<link::PortEvent>(event));
    }

    QCOMPARE(rig.observer.log, told);
    QCOMPARE(reads, read);
    QCOMPARE(losses, lost);
    // Bytes that no reader took stay in the fake port.
    QCOMPARE(rig.port.bytesWaiting(), std::size_t(waitingAfter));
}

void UnitSessionTest::countersSeeTheLine()
{
    SessionRig rig;
    // The counters take their frame count from the reader's result, so a reader is needed for
    // statusFrames to reach 2.
    rig.session.onBytes([](unit::Block block) {
        return unit::BlockReading{{.kind = unit::BlockPart::Kind::StatusFrame, .size = block.size()}};
    });
    rig.port.deliver(kStatusFrame);
    rig.port.deliver(kStatusFrame);

    const trace::LineCounts counts = rig.session.counters().snapshot();
    QCOMPARE(counts.statusFrames, std::uint64_t{2});
    QCOMPARE(counts.bytesIn, std::uint64_t{30});
}

void UnitSessionTest::anEndedSessionLeavesThePortAlone()
{
    testing::FakePort port;
    testing::FakeSleeper sleeper{port};
    testing::RecordingFrontEnd frontEnd;
    int reads = 0;
    {
        // The session lives only inside this block and is destroyed before any bytes arrive.
        session::UnitSession session{port, frontEnd, sleeper};
        session.onBytes([&](unit::Block) {
            ++reads;
            return unit::BlockReading{};
        });
        port.setReceiveThreshold(link::kReceiveThreshold);
        session.link().open("ttyUSB0");
    }
    // After the session is gone, neither the frame nor the lost port reaches the reader, and all
    // 15 bytes stay waiting.
    port.deliver(kStatusFrame);
    port.raise(link::PortEvent::PortLost);
    QCOMPARE(reads, 0);
    QCOMPARE(port.bytesWaiting(), kStatusFrame.size());
}

QTEST_GUILESS_MAIN(UnitSessionTest)
#include "tst_unit_session.moc"
