/*
 * Checks the simulated serial port and the simulated unit behind it. The port opens only under its
 * own name and delivers replies to written commands only as the event loop turns. It raises
 * BytesReceived as the receive threshold is reached and stops raising events once closed. A
 * hang-up fault loses the port for good. Real DeviceLink exchanges run against the simulated unit,
 * and PortByName sends the simulated name to the unit and every other name to real ports.
 */
#include "link/core_connect_wait.h"
#include "sim/simulated_port.h"
#include "sim/unit_engine.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/settings_record_qtest.h"

#include "link/core_sleeper.h"
#include "link/device_link.h"
#include "unit/frames.h"

#include <QTest>

using namespace orvix;
using orvix::testing::toHex;
using std::chrono::milliseconds;

namespace {

// The expected reply to ReadSettings, as hex: the factory settings encoded in a settings reply.
const QByteArray kFactoryReplyHex =
    toHex(unit::encodeSettingsReply(unit::CommandCode::ReadSettings, sim::UnitEngine::factorySettings()));

// A status rate of 0 means the unit sends no status frames, so only replies arrive on the line.
sim::UnitOptions withStatusRate(int rate)
{
    sim::UnitOptions options;
    options.statusRate = rate;
    return options;
}

void writeCommand(link::Port& port, unit::CommandCode code)
{
    port.write(unit::encodeConsoleFrame(code));
}

} // namespace

class SimulatedPortTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnlyItsOwnName()
    {
        sim::SimulatedPort port;
        // Any other name is refused with NoSuchPort, and the port stays closed.
        QCOMPARE(port.open("COM1").status, link::OpenStatus::NoSuchPort);
        QVERIFY(!port.isOpen());
        QVERIFY(port.open(sim::kSimulatedPortName).ok());
        QVERIFY(port.isOpen());
    }

    void repliesArriveOnlyThroughTheEventLoop()
    {
        sim::SimulatedPort port(withStatusRate(0));
        QVERIFY(port.open(sim::kSimulatedPortName).ok());
        writeCommand(port, unit::CommandCode::ReadSettings);
        // Nothing is waiting right after the write. The 24-byte reply appears only while
        // QTRY_COMPARE spins the event loop.
        QCOMPARE(port.bytesWaiting(), std::size_t{0});
        QTRY_COMPARE(port.bytesWaiting(), std::size_t{24});
        QCOMPARE(toHex(port.readAll()), kFactoryReplyHex);
        QCOMPARE(port.bytesWaiting(), std::size_t{0});
    }

    void raisesBytesReceivedByTheThreshold()
    {
        sim::SimulatedPort port(withStatusRate(100));
        std::vector<std::size_t> waitingAtEvent;
        port.setEventHandler([&](link::PortEvent event) {
            QCOMPARE(event, link::PortEvent::BytesReceived);
            waitingAtEvent.push_back(port.bytesWaiting());
            port.readAll();
        });
        QVERIFY(port.open(sim::kSimulatedPortName).ok());

        // With a threshold of 0, bytes pile up but no event is raised, so the handler never runs.
        port.setReceiveThreshold(0);
        QTRY_VERIFY(port.bytesWaiting() >= 15);
        QVERIFY(waitingAtEvent.empty());

        // The backlog is discarded before setting a threshold of 15. The handler reads everything
        // at each event, so every event sees a multiple of 15 bytes.
        port.discardWaiting();
        port.setReceiveThreshold(15);
        QTRY_VERIFY(waitingAtEvent.size() >= 5);
        for (const std::size_t waiting : waitingAtEvent)
            QCOMPARE(waiting % 15, std::size_t{0});

        // After closing, the event count must stay unchanged even while the event loop turns.
        port.close();
        const std::size_t events = waitingAtEvent.size();
        QTest::qWait(100);  // long enough for a frame or two, had the port not closed
        QCOMPARE(waitingAtEvent.size(), events);
    }

    void hangUpLosesThePortForGood()
    {
        sim::UnitOptions options;
        // The unit hangs up 150 ms after opening. The port then closes itself, reports PortLost
        // last, and refuses to reopen.
        options.faults.hangupAfter = milliseconds{150};
        sim::SimulatedPort port(options);
        std::vector<link::PortEvent> events;
        port.setEventHandler([&events](link::PortEvent event) { events.push_back(event); });
        QVERIFY(port.open(sim::kSimulatedPortName).ok());
        QTRY_VERIFY(!port.isOpen());
        QCOMPARE(events.back(), link::PortEvent::PortLost);
        QCOMPARE(port.open(sim::kSimulatedPortName).status, link::OpenStatus::NoSuchPort);
    }

    // The real exchanges, waiting the way the console does, against the unit.
    void exchangesRunAgainstTheSimulatedUnit()
    {
        // No status frames: one landing between an attempt's flush and the
        // reply would fail that attempt, which is the console's business.
        sim::SimulatedPort port(withStatusRate(0));
        testing::RecordingFrontEnd frontEnd;
        link::CoreSleeper wait;  // the event loop keeps turning, as in the console
        // The link is built over the simulated port, so connect and each exchange run against the
        // unit's replies.
        link::DeviceLink device(port, frontEnd, wait);
        QVERIFY(port.open(sim::kSimulatedPortName).ok());

        // Connecting reads the unit's settings into the front end, where they must equal the
        // factory settings.
        QCOMPARE(device.connect(), link::ExchangeOutcome::Passed);
        QCOMPARE(frontEnd.received, sim::UnitEngine::factorySettings());

        // Phase and channel 1 are changed before writing, so the unit's stored settings show
        // whether the write reached it.
        frontEnd.settings = *frontEnd.received;
        frontEnd.settings.phase = 63;
        frontEnd.settings.channels[1] = {100, 20, 95};
        QCOMPARE(device.writeSettings(), link::ExchangeOutcome::Passed);
        QCOMPARE(port.unit().settings(), frontEnd.settings);

        // Clearing the received settings means the factory reset must deliver them afresh.
        frontEnd.received.reset();
        QCOMPARE(device.factoryReset(), link::ExchangeOutcome::Passed);
        QCOMPARE(frontEnd.received, sim::UnitEngine::factorySettings());
        QCOMPARE(frontEnd.log.filter(": finished"),
                 (QStringList{"connect: finished passed", "write settings: finished passed",
                              "factory reset: finished passed"}));
        // After all three exchanges, the port's threshold is kReceiveThreshold.
        QCOMPARE(port.receiveThreshold(), link::kReceiveThreshold);
    }

    void routesTheSimulatedNameToTheUnitAndOthersToRealPorts()
    {
        link::CoreConnectWait wait;
        link::PortByName port(wait);
        // This registers the simulated unit under its name on the routing port.
        sim::offerSimulatedUnit(port, withStatusRate(100));
        int received = 0;
        port.setEventHandler([&](link::PortEvent event) {
            if (event == link::PortEvent::BytesReceived) {
                ++received;
                port.readAll();
            }
        });
        port.setReceiveThreshold(15);  // before opening, as the console configures it
        QVERIFY(port.open(sim::kSimulatedPortName).ok());
        // The threshold set before opening carries over to the simulated port.
        QCOMPARE(port.receiveThreshold(), 15);
        QTRY_VERIFY(received >= 3);

        // Any other name goes to real ports. The failed open leaves the port closed and the
        // simulated unit no longer heard.
        const link::OpenResult real = port.open("/dev/no-such-serial-port");
        QCOMPARE(real.status, link::OpenStatus::NoSuchPort);
        QVERIFY(!port.isOpen());
        const int before = received;
        QTest::qWait(100);  // a while in which frames would have come
        QCOMPARE(received, before);  // the unit is closed and no longer heard

        QVERIFY(port.open(sim::kSimulatedPortName).ok());
        // With a threshold of 0, the reply collects without raising BytesReceived, so received
        // stays at its earlier count.
        port.setReceiveThreshold(0);
        writeCommand(port, unit::CommandCode::ReadSettings);
        QTRY_VERIFY(port.bytesWaiting() >= 24);
        QCOMPARE(received, before);
    }
};

QTEST_GUILESS_MAIN(SimulatedPortTest)
#include "tst_simulated_port.moc"
