// The network port against Debian's ser2net with orvix-unit-sim behind it,
// over RFC 2217 and raw TCP: the exchanges, the live stream, a server that
// goes away, and each way a connection can fail, made real on loopback.

#include "link/core_connect_wait.h"
#include "link/core_sleeper.h"
#include "link/device_link.h"
#include "link/port_by_name.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/served_unit.h"
#include "tests/support/settings_record_qtest.h"
#include "tests/support/unanswering_servers.h"

#include <QElapsedTimer>
#include <QTest>

using namespace orvix;
using testing::Accepter;
using testing::Ser2netProcess;
using testing::UnitSimProcess;

// Registers OpenStatus with Qt's meta-type system so that failures_data can put it in a column and
// QFETCH can take it out again.
Q_DECLARE_METATYPE(orvix::link::OpenStatus)

namespace {

// Unit options that pass zero to --status-rate. The exchange, loss, second-client and failure
// tests use them, while the stream test passes its own rate.
const QStringList kNoStatus = {"--status-rate", "0"};

// A unit behind a server, and a port to it as the programs make theirs.
struct ServedUnit : testing::ServedUnit {
    // The base class starts the unit and its server for the given accepter. Although link appears
    // in the initialiser list, members are built in declaration order, so port, sleeper and
    // frontEnd already exist when link is built from them.
    ServedUnit(const QStringList& unitOptions, Accepter accepter)
        : testing::ServedUnit(unitOptions, accepter), link(port, frontEnd, sleeper)
    {
    }
    // PortByName::open and DeviceLink::open are called here with a std::string, so the base's
    // QString name is converted once here.
    std::string name() const { return testing::ServedUnit::name().toStdString(); }

    // Declared before port because port takes it by reference in its own initialiser.
    link::CoreConnectWait wait;
    link::PortByName port{wait};
    link::CoreSleeper sleeper;
    testing::RecordingFrontEnd frontEnd;
    // Declared last so that every member it is built from is already constructed.
    link::DeviceLink link;
};

// A wait whose user gives up at once.
class GivingUp final : public link::ConnectWait {
public:
    // Returns false without waiting, so any open that reaches the wait must end as Cancelled.
    bool wait(const std::string&) override { return false; }
    void settled() override {}
};

} // namespace

// Slots with a _data companion run once for each accepter row from addAccepterRows. failures has
// its own rows, and cancelledWaitLeavesNothingOpen runs once.
class NetworkPortTest : public QObject {
    Q_OBJECT
private slots:
    void exchangesCarryEveryByte_data() { testing::addAccepterRows(); }
    void exchangesCarryEveryByte();
    void statusFramesReachTheReader_data() { testing::addAccepterRows(); }
    void statusFramesReachTheReader();
    void serverGoneIsALostPort_data() { testing::addAccepterRows(); }
    void serverGoneIsALostPort();
    void secondClientIsTurnedAway_data() { testing::addAccepterRows(); }
    void secondClientIsTurnedAway();
    void failures_data();
    void failures();
    void cancelledWaitLeavesNothingOpen();
};

// A full session through DeviceLink for each accepter: open, connect, write, read back, factory
// reset, disconnect and close, each of which must pass.
void NetworkPortTest::exchangesCarryEveryByte()
{
    QFETCH(Accepter, accepter);
    ServedUnit served(kNoStatus, accepter);
    QVERIFY(served.server.listening());
    QCOMPARE(served.link.open(served.name()).status, link::OpenStatus::Opened);
    QCOMPARE(served.link.connect(), link::ExchangeOutcome::Passed);

    // 0xFF and CR NUL inside the frames: telnet escapes the one and, outside
    // binary mode, would eat the NUL after the other.
    unit::SettingsRecord record = *served.frontEnd.received;
    // 13 is 0x0D (CR) and 255 is 0xFF. They are put into the record so that such bytes travel
    // inside the settings frames.
    record.phase = 13;
    record.rxDelay = 255;
    record.channels[1].threshold = 13;
    served.frontEnd.settings = record;
    QCOMPARE(served.link.writeSettings(), link::ExchangeOutcome::Passed);
    // Cleared so that the comparison below can only pass on what readSettings itself delivered,
    // and not on a record left from connect or writeSettings.
    served.frontEnd.received.reset();
    QCOMPARE(served.link.readSettings(), link::ExchangeOutcome::Passed);
    QCOMPARE(served.frontEnd.received, std::optional(record));
    QCOMPARE(served.link.factoryReset(), link::ExchangeOutcome::Passed);
    // The record the reset leaves must differ from the one written, which shows that the reset's
    // reply replaced it.
    QVERIFY(served.frontEnd.received != std::optional(record));
    QCOMPARE(served.link.disconnect(), link::ExchangeOutcome::Passed);
    served.link.close();
    // Closing the link must also close the port beneath it.
    QVERIFY(!served.port.isOpen());
}

// Reads the raw stream through the port alone, without DeviceLink. The handler appends everything
// readAll returns to stream for one second.
void NetworkPortTest::statusFramesReachTheReader()
{
    QFETCH(Accepter, accepter);
    ServedUnit served({"--status-rate", "50"}, accepter);
    QVERIFY(served.server.listening());
    std::vector<std::uint8_t> stream;
    served.port.setEventHandler([&](link::PortEvent event) {
        if (event == link::PortEvent::BytesReceived) {
            const std::vector<std::uint8_t> bytes = served.port.readAll();
            stream.insert(stream.end(), bytes.begin(), bytes.end());
        }
    });
    served.port.setReceiveThreshold(link::kReceiveThreshold);
    QVERIFY(served.port.open(served.name()).ok());
    QTest::qWait(1000);
    // Whole status frames, back to back, once the server's backlog is through.
    const std::vector<std::uint8_t> start = {0xFF, 0xFF, 0xFA};
    // Locates the first three-byte frame start. Bytes before it are skipped.
    const auto first = std::search(stream.begin(), stream.end(), start.begin(), start.end());
    QVERIFY(first != stream.end());
    // Counts whole 15-byte frames from the first start. Integer division drops a partial last
    // frame, so 530 bytes give 35 frames.
    const std::size_t frames = static_cast<std::size_t>(stream.end() - first) / 15;
    QVERIFY2(frames >= 35, qPrintable(QString::number(frames)));
    // Checks the start marker at offsets 0, 15, 30 and so on, for every counted frame but the
    // last. With 35 frames, that means offsets 0 through 495.
    for (std::size_t i = 0; i + 1 < frames; ++i)
        QVERIFY(std::equal(start.begin(), start.end(), first + static_cast<std::ptrdiff_t>(15 * i)));
}

void NetworkPortTest::serverGoneIsALostPort()
{
    QFETCH(Accepter, accepter);
    ServedUnit served(kNoStatus, accepter);
    int lost = 0;
    // Counts only PortLost events. BytesReceived and any other events add nothing.
    served.port.setEventHandler([&](link::PortEvent event) { lost += event == link::PortEvent::PortLost ? 1 : 0; });
    QVERIFY(served.port.open(served.name()).ok());
    served.server.stop();
    // QTRY waits for the first loss. The 100 ms wait and the second compare below then catch any
    // repeated report.
    QTRY_COMPARE(lost, 1);
    QVERIFY(!served.port.isOpen());
    QTest::qWait(100);
    QCOMPARE(lost, 1);
}

void NetworkPortTest::secondClientIsTurnedAway()
{
    QFETCH(Accepter, accepter);
    ServedUnit served(kNoStatus, accepter);
    QVERIFY(served.port.open(served.name()).ok());
    // The second port has its own wait and asks for the same name while the first port still holds
    // the server's line.
    link::CoreConnectWait wait;
    link::PortByName second(wait);
    const link::OpenResult result = second.open(served.name());
    QCOMPARE(result.status, link::OpenStatus::ServerPortInUse);
    // The detail carries the server's own text.
    QCOMPARE(QString::fromStdString(result.detail), "Port already in use");
    QVERIFY(!second.isOpen());
    // The first is not disturbed.
    QCOMPARE(served.link.connect(), link::ExchangeOutcome::Passed);
}

// One row for each way an open can fail. The server column picks the listener that failures() sets
// up, and %1 in the detail is replaced with that listener's port.
void NetworkPortTest::failures_data()
{
    QTest::addColumn<QString>("server");  // what listens on the port named
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<link::OpenStatus>("status");
    QTest::addColumn<QString>("detail");  // %1: the port
    QTest::newRow("nobody listens") << "none" << "rfc2217" << link::OpenStatus::ConnectionRefused
                                    << "Connection refused";
    QTest::newRow("plain telnet") << "telnet" << "rfc2217" << link::OpenStatus::PlainTelnet
                                  << "tcp://127.0.0.1:%1";
    QTest::newRow("takes the connection, never a word") << "silent" << "rfc2217" << link::OpenStatus::NoNegotiation
                                                         << "tcp://127.0.0.1:%1";
    // NoAnswer carries no detail, so the expected text is empty.
    QTest::newRow("never answers the connection") << "full" << "tcp" << link::OpenStatus::NoAnswer << "";
    QTest::newRow("no device behind the server") << "no device" << "tcp" << link::OpenStatus::ServerClosed
                                                 << "Device open failure: Value or file not found";
}

void NetworkPortTest::failures()
{
    QFETCH(QString, server);
    QFETCH(QString, scheme);
    QFETCH(link::OpenStatus, status);
    QFETCH(QString, detail);
    // Optionals let each row construct only the process or server it needs. Whatever was emplaced
    // lives until the function returns, so it outlasts the open.
    std::optional<UnitSimProcess> unit;
    std::optional<Ser2netProcess> ser2net;
    std::optional<testing::SilentServer> silent;
    std::optional<testing::FullServer> full;
    quint16 port = 0;
    if (server == "telnet") {
        unit.emplace(kNoStatus);
        ser2net.emplace(unit->path(), Accepter::PlainTelnet);
        port = ser2net->port();
    } else if (server == "no device") {
        // Points ser2net at a device path that does not exist. The server takes the connection and
        // then closes it with its own message.
        ser2net.emplace("/dev/orvix-no-such-device", Accepter::Raw);
        port = ser2net->port();
    } else if (server == "silent") {
        port = silent.emplace().port();
    } else if (server == "full") {
        QVERIFY(full.emplace().ok());
        port = full->port();
    } else {
        // The temporary server is destroyed at the end of this statement. Its port is kept with
        // nobody listening, which gives ConnectionRefused.
        port = testing::SilentServer().port();  // closed again at once
    }
    // A port of 0 means the chosen listener could not be set up.
    QVERIFY(port != 0);

    link::CoreConnectWait wait;
    link::PortByName networkPort(wait);
    QElapsedTimer clock;
    clock.start();
    const link::OpenResult result = networkPort.open(QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(port).toStdString());
    QCOMPARE(result.status, status);
    QCOMPARE(QString::fromStdString(result.detail), detail.contains("%1") ? detail.arg(port) : detail);
    QVERIFY(!networkPort.isOpen());
    // The open must return within the network answer limit plus 2000 ms of slack, even in the
    // NoAnswer row where the server never answers.
    QVERIFY(clock.elapsed() < std::chrono::milliseconds(link::kNetworkAnswerLimit).count() + 2000);
}

void NetworkPortTest::cancelledWaitLeavesNothingOpen()
{
    // The full server never answers the connection, so open has to call the wait, and GivingUp
    // declines it.
    testing::FullServer server;
    QVERIFY(server.ok());
    GivingUp givingUp;
    link::PortByName port(givingUp);
    const link::OpenResult result = port.open(QStringLiteral("rfc2217://127.0.0.1:%1").arg(server.port()).toStdString());
    QCOMPARE(result.status, link::OpenStatus::Cancelled);
    QVERIFY(!port.isOpen());
    // Nothing of the attempt comes back later.
    QTest::qWait(200);
    // After 200 ms the port must still be closed. If a connection from the abandoned attempt
    // completed later, it would show here.
    QVERIFY(!port.isOpen());
}

QTEST_GUILESS_MAIN(NetworkPortTest)
#include "tst_network_port.moc"
