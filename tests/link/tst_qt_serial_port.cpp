/*
 * Tests QtSerialPort against a pseudo-terminal pair. The test plays the unit through the master
 * side while the port opens the slave by its path. It checks when the port reports received bytes,
 * that written bytes arrive, how failed opens are classified, that a device and any symlink to it
 * share one lock even when the link's path is very long, and that a hang-up is reported exactly
 * once. An encoded read-settings reply of 24 bytes and a read-settings command frame serve as
 * traffic.
 */
#include "unit/frames.h"
#include "link/qt_serial_port.h"
#include "sim/pty_pair.h"
#include "tests/support/hex_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <array>

using namespace orvix::link;
using namespace orvix::unit;
using orvix::testing::toHex;

namespace {

// The test plays the unit on the pair's master; the console opens the slave by its path.
bool sendToConsole(const orvix::sim::PtyPair& pty, const std::vector<std::uint8_t>& bytes)
{
    // True only when one write call took every byte. A short write, or -1 on failure, gives false.
    return ::write(pty.master(), bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// What the console has written: `received`, grown by what the master has
// been given since.
const std::vector<std::uint8_t>& readMore(const orvix::sim::PtyPair& pty, std::vector<std::uint8_t>& received)
{
    std::array<std::uint8_t, 256> chunk{};
    ssize_t n = 0;
    // Appends chunks until read gives 0 or fails. Because received keeps what earlier calls
    // collected, QTRY_COMPARE can call this repeatedly until the whole frame has arrived.
    while ((n = ::read(pty.master(), chunk.data(), chunk.size())) > 0)
        received.insert(received.end(), chunk.begin(), chunk.begin() + n);
    return received;
}

// A reply to ReadSettings with three fields set away from their defaults. The tests below expect
// it to encode to 24 bytes.
std::vector<std::uint8_t> readReply()
{
    SettingsRecord record;
    record.antennaMode = 3;
    record.phase = 150;
    record.rxDelay = 700;
    const UnitReply reply = encodeSettingsReply(CommandCode::ReadSettings, record);
    return {reply.begin(), reply.end()};
}

std::vector<std::uint8_t> readCommand()
{
    const ConsoleFrame frame = encodeConsoleFrame(CommandCode::ReadSettings);
    return {frame.begin(), frame.end()};
}

} // namespace

class TstQtSerialPort : public QObject {
    Q_OBJECT

private slots:
    void receivesAtTheThreshold();
    void sends();
    void tellsWhyOpeningFailed();
    void everyNameOfADeviceSharesOneLock_data();
    void everyNameOfADeviceSharesOneLock();
    void tellsWhatIsNoSerialPort_data();
    void tellsWhatIsNoSerialPort();
    void reportsHangUpOnce();
};

void TstQtSerialPort::receivesAtTheThreshold()
{
    orvix::sim::PtyPair pty;
    QVERIFY2(pty.isOpen(), pty.error().c_str());
    QtSerialPort port;
    QList<PortEvent> events;
    port.setEventHandler([&events](PortEvent event) { events << event; });
    QVERIFY(port.open(pty.slavePath()).ok());

    // Threshold 0: the bytes wait, nobody is told.
    port.setReceiveThreshold(0);
    // With threshold 0 the bytes are buffered, but the handler is not called.
    QVERIFY(sendToConsole(pty, readReply()));
    QTRY_COMPARE(port.bytesWaiting(), std::size_t{24});
    QVERIFY(events.isEmpty());
    // Empties the buffer so that the second phase starts counting from zero.
    port.discardWaiting();
    QCOMPARE(port.bytesWaiting(), std::size_t{0});

    // 15 is below the reply's 24 bytes, so this arrival must raise BytesReceived.
    port.setReceiveThreshold(15);
    QVERIFY(sendToConsole(pty, readReply()));
    QTRY_VERIFY(events.contains(PortEvent::BytesReceived));
    QTRY_COMPARE(port.bytesWaiting(), std::size_t{24});
    QCOMPARE(toHex(port.readAll()), toHex(readReply()));
    QCOMPARE(port.bytesWaiting(), std::size_t{0});
    // BytesReceived may arrive more than once, but every recorded event must be BytesReceived.
    QCOMPARE(events, QList<PortEvent>(events.size(), PortEvent::BytesReceived));
}

void TstQtSerialPort::sends()
{
    orvix::sim::PtyPair pty;
    QVERIFY2(pty.isOpen(), pty.error().c_str());
    QtSerialPort port;
    QVERIFY(port.open(pty.slavePath()).ok());

    port.write(readCommand());

    std::vector<std::uint8_t> received;
    // Each retry calls readMore again, adding to received until it holds the whole command.
    QTRY_COMPARE(toHex(readMore(pty, received)), toHex(readCommand()));
}

void TstQtSerialPort::tellsWhyOpeningFailed()
{
    const std::string missing = "/dev/orvix-no-such-port";
    // On a path that does not exist, PermissionError is still classified as NoSuchPort. The result
    // depends on the node as well as on the error code.
    QCOMPARE(classifyOpenFailure(QSerialPort::PermissionError, missing), OpenStatus::NoSuchPort);
    QCOMPARE(classifyOpenFailure(QSerialPort::DeviceNotFoundError, missing), OpenStatus::NoSuchPort);
    QtSerialPort port;
    const OpenResult result = port.open(missing);
    QCOMPARE(result.status, OpenStatus::NoSuchPort);
    QVERIFY(!result.detail.empty());
    QVERIFY(!port.isOpen());

    // An existing node we may use, refused: someone else holds it.
    orvix::sim::PtyPair pty;
    QVERIFY2(pty.isOpen(), pty.error().c_str());
    // An existing node that was refused with PermissionError is classified as held by someone
    // else.
    QCOMPARE(classifyOpenFailure(QSerialPort::PermissionError, pty.slavePath()), OpenStatus::HeldElsewhere);
    // A bare name is looked for under /dev, as Qt opens it.
    const std::string bareName = pty.slavePath().substr(std::string("/dev/").size());
    QCOMPARE(classifyOpenFailure(QSerialPort::PermissionError, bareName), OpenStatus::HeldElsewhere);
    QtSerialPort first;
    QVERIFY(first.open(pty.slavePath()).ok());
    QtSerialPort second;
    // The second opener is refused while the first one keeps the port.
    QCOMPARE(second.open(pty.slavePath()).status, OpenStatus::HeldElsewhere);
    QVERIFY(first.isOpen());
}

void TstQtSerialPort::everyNameOfADeviceSharesOneLock_data()
{
    QTest::addColumn<bool>("linkFirst");  // the link opened first, the device's own path second
    QTest::addColumn<int>("depth");       // folders of 100 characters the link lies in

    QTest::newRow("device, then a link to it") << false << 0;
    QTest::newRow("a link, then the device") << true << 0;
    // Named after the path, the lock file's name would pass the file name limit.
    QTest::newRow("a link too long for a lock file name") << true << 3;
}

void TstQtSerialPort::everyNameOfADeviceSharesOneLock()
{
    QFETCH(bool, linkFirst);
    QFETCH(int, depth);
    orvix::sim::PtyPair pty;
    QVERIFY2(pty.isOpen(), pty.error().c_str());
    QTemporaryDir dir;
    QString folder = dir.path();
    for (int level = 0; level < depth; ++level)
        folder += u'/' + QString(100, QChar(u'a' + level));
    QVERIFY(QDir().mkpath(folder));
    const QString link = folder + QStringLiteral("/usb-Orvix_unit-if00-port0");
    // A symlink whose target is the slave's path.
    QVERIFY(QFile::link(QString::fromStdString(pty.slavePath()), link));
    const std::string first = linkFirst ? link.toStdString() : pty.slavePath();
    const std::string second = linkFirst ? pty.slavePath() : link.toStdString();

    QtSerialPort holder;
    const OpenResult held = holder.open(first);
    QVERIFY2(held.ok(), held.detail.c_str());
    QtSerialPort other;
    // Whichever name was opened first, the other is refused, so the lock is tied to the device
    // rather than to the name given.
    QCOMPARE(other.open(second).status, OpenStatus::HeldElsewhere);
    QVERIFY(holder.isOpen());

    // Bytes still reach the one that holds it.
    QVERIFY(sendToConsole(pty, readReply()));
    QTRY_COMPARE(holder.bytesWaiting(), std::size_t{24});
}

void TstQtSerialPort::tellsWhatIsNoSerialPort_data()
{
    QTest::addColumn<QString>("node");  // "%1": a scratch folder

    // The folder row opens the scratch directory itself.
    QTest::newRow("folder") << "%1";
    QTest::newRow("regular file") << "%1/file";
    QTest::newRow("named pipe") << "%1/fifo";
    QTest::newRow("device that is no terminal") << "/dev/null";
}

void TstQtSerialPort::tellsWhatIsNoSerialPort()
{
    QFETCH(QString, node);
    QTemporaryDir dir;
    QFile file(dir.filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // mkfifo returns 0 on success. The pipe is created with mode 0600 inside the scratch folder.
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);

    QtSerialPort port;
    const OpenResult result = port.open(node.arg(dir.path()).toStdString());

    // A folder, a file, a pipe and a non-terminal device must all give NotASerialPort.
    QCOMPARE(result.status, OpenStatus::NotASerialPort);
    QVERIFY(!port.isOpen());
}

void TstQtSerialPort::reportsHangUpOnce()
{
    orvix::sim::PtyPair pty;
    QVERIFY2(pty.isOpen(), pty.error().c_str());
    QtSerialPort port;
    QList<PortEvent> events;
    port.setEventHandler([&events](PortEvent event) { events << event; });
    QVERIFY(port.open(pty.slavePath()).ok());
    // A threshold is set, so any bytes a lost port still reported would also show up in events.
    port.setReceiveThreshold(15);

    // Hangs up the pair, standing in for a device that vanishes while the port is open.
    pty.hangUp();

    QTRY_COMPARE(events, QList<PortEvent>{PortEvent::PortLost});
    QVERIFY(!port.isOpen());
    // A vanished device makes Qt repeat its error endlessly; none of that may
    // come through once the port is closed.
    QTest::qWait(200);  // time for such repeats to show
    QCOMPARE(events, QList<PortEvent>{PortEvent::PortLost});
    // After the loss, nothing is buffered and readAll returns empty.
    QCOMPARE(port.bytesWaiting(), std::size_t{0});
    QVERIFY(port.readAll().empty());
}

QTEST_GUILESS_MAIN(TstQtSerialPort)
#include "tst_qt_serial_port.moc"
