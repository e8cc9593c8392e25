// orvixctl with the unit behind Debian's ser2net, over RFC 2217 and raw TCP:
// every command, the same scan file as over the local line, the failures with
// their exit statuses, and a slow network.

#include "orvixctl_process.h"
#include "tests/support/delaying_relay.h"
#include "tests/support/served_unit.h"
#include "tests/support/unanswering_servers.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace orvix;
using testing::Accepter;
using testing::orvixctl;
using testing::orvixctlConnected;
using testing::OrvixctlProcess;
using testing::OrvixctlRun;
using testing::ServedUnit;
using testing::UnitSimProcess;

namespace {

// Both lists turn off the unit's periodic status frames; kQuickScan adds --scan-pace 2, against
// the 50 used where a scan must still be running after 1.5 s.
const QStringList kNoStatus = {"--status-rate", "0"};
const QStringList kQuickScan = {"--status-rate", "0", "--scan-pace", "2"};

// A missing or unreadable file gives an empty array, which exchangeLines then reads as a log with
// no exchanges.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The traffic log's "-- EXCHANGE exchange OUTCOME" lines.
QStringList exchangeLines(const QString& log)
{
    QStringList lines;
    // MultilineOption makes ^ and $ match at each line; a line such as "12 -- connect exchange
    // passed" yields "connect exchange passed", and lines without " exchange " are skipped.
    const QRegularExpression line(QStringLiteral("^\\d+ -- (.* exchange .*)$"), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromUtf8(fileBytes(log))); it.hasNext();)
        lines << it.next().captured(1);
    return lines;
}

} // namespace

class OrvixctlNetworkTest : public QObject {
    Q_OBJECT
private slots:
    // addAccepterRows supplies the Accepter column, so each of these tests runs once for every row
    // it adds.
    void everyCommand_data() { testing::addAccepterRows(); }
    void everyCommand();
    void scanFileIsTheLocalLinesOwn_data() { testing::addAccepterRows(); }
    void scanFileIsTheLocalLinesOwn();
    void serverStoppedMidScanIsAPortLost();
    void failures_data();
    void failures();
    void unknownHostName();
    void slowNetwork();
};

void OrvixctlNetworkTest::everyCommand()
{
    QFETCH(Accepter, accepter);
    // served.name() below is the port name orvixctl is given for this accepter, whether RFC 2217
    // or raw TCP.
    ServedUnit served(kNoStatus, accepter);
    QVERIFY(served.server.listening());
    const QString port = served.name();

    // ORVIX_PORT names a network port as it names a device.
    const OrvixctlRun read = orvixctl({"read", "--json"}, port);
    QCOMPARE(read.err, QByteArray());
    QCOMPARE(read.exitCode, 0);
    // 100 is the phase the unit starts with, as the reset output checked below also shows.
    QCOMPARE(QJsonDocument::fromJson(read.out).object().value("phase").toInt(), 100);

    const OrvixctlRun write = orvixctl({"write", "--port", port, "--set", "phase=13", "--set", "rx_delay=255"});
    QCOMPARE(write.exitCode, 0);
    // write prints one line for each changed setting, as name, old value, then new value.
    QCOMPARE(write.outLines(), QStringList({"phase 100 -> 13", "rx_delay 0 -> 255"}));
    // A second write connection reports the whole record as JSON, which shows the first run's
    // values stayed in the unit across connections.
    const OrvixctlRun readBack = orvixctl({"write", "--port", port, "--set", "ch2_snr=60", "--json"});
    QCOMPARE(readBack.exitCode, 0);
    const QJsonObject record = QJsonDocument::fromJson(readBack.out).object();
    QCOMPARE(record.value("phase").toInt(), 13);
    QCOMPARE(record.value("rx_delay").toInt(), 255);
    QCOMPARE(record.value("ch2_snr").toInt(), 60);

    const OrvixctlRun reset = orvixctl({"reset", "--port", port, "--yes"});
    QCOMPARE(reset.exitCode, 0);
    // reset prints the full settings afterwards, and phase is back at 100.
    QVERIFY(reset.outLines().contains("phase 100"));

    const OrvixctlRun ports = orvixctl({"ports", "--port", port});
    QCOMPARE(ports.exitCode, 0);
    // A network port with no client on it is listed as free, just like a local device.
    QVERIFY2(ports.outLines().contains(port + "\tfree"), ports.out);
}

void OrvixctlNetworkTest::scanFileIsTheLocalLinesOwn()
{
    QFETCH(Accepter, accepter);
    QTemporaryDir dir;
    const QString local = dir.filePath("local.txt");
    const QString network = dir.filePath("network.txt");
    {
        UnitSimProcess unit(kQuickScan);
        // The reference file comes from the same simulated unit reached as a local line; the inner
        // scope ends that unit before the network one starts.
        QCOMPARE(orvixctl({"scan", "--port", QString::fromStdString(unit.path()), "--out", local}).exitCode, 0);
    }
    ServedUnit served(kQuickScan, accepter);
    const OrvixctlRun run = orvixctl({"scan", "--port", served.name(), "--out", network});
    QVERIFY2(run.exitCode == 0, run.err);
    // Two lines on stdout: the quietest phase for each SYNC mode, as in the simulated scan test.
    QCOMPARE(run.outLines().size(), 2);
    QVERIFY(!fileBytes(local).isEmpty());
    // Byte equality with the local scan; the non-empty check above stops two empty files from
    // passing.
    QCOMPARE(fileBytes(network), fileBytes(local));

    // The live stream, every line a whole status frame.
    ServedUnit streaming({"--status-rate", "50"}, accepter);
    const auto monitor = testing::startStreaming(
        {"monitor", "--port", streaming.name(), "--duration", "1", "--format", "csv"}, 3);
    QVERIFY(monitor);
    const OrvixctlRun monitored = monitor->finish();
    QCOMPARE(monitored.exitCode, 0);
    // mid(1) drops the CSV heading line.
    const QStringList lines = monitored.outLines().mid(1);
    // The floor of 40 lines leaves some slack below the 50 given as --status-rate for a one-second
    // run.
    QVERIFY2(lines.size() >= 40, monitored.out);
    for (const QString& line : lines)
        QCOMPARE(line.count(u','), 9);
}

void OrvixctlNetworkTest::serverStoppedMidScanIsAPortLost()
{
    ServedUnit served({"--status-rate", "0", "--scan-pace", "50"}, Accepter::Rfc2217);
    QTemporaryDir dir;
    OrvixctlProcess scan({"scan", "--port", served.name(), "--out", dir.filePath("scan.txt")});
    // With --scan-pace 50 the scan is still running after this wait, so stopping the server
    // interrupts it.
    QTest::qWait(1500);  // some points in
    served.server.stop();
    const OrvixctlRun run = scan.finish();
    // Exit 4 marks a port lost during a scan, apart from exit 3 for a port that never opened; the
    // unfinished scan file must not be left behind.
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains("was lost during the scan"), run.err);
    QVERIFY(!QFile::exists(dir.filePath("scan.txt")));
}

void OrvixctlNetworkTest::failures_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("name");  // %1: the port
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("complaint");
    // "none" takes a port from a server that is closed again at once, so nothing listens there and
    // the connection is refused.
    QTest::newRow("nobody listens") << "none" << "rfc2217://127.0.0.1:%1" << 3
                                    << "cannot open rfc2217://127.0.0.1:%1: the server refused the connection.";
    QTest::newRow("plain telnet")
        << "telnet" << "rfc2217://127.0.0.1:%1" << 3
        << "the server speaks plain telnet, without RFC 2217's serial-port control. Set that port up on the server "
           "for RFC 2217, or as raw TCP with the line at 115200 baud, 8N1, and connect with tcp://127.0.0.1:%1.";
    QTest::newRow("another client holds the line, rfc2217")
        << "held rfc2217" << "rfc2217://127.0.0.1:%1" << 3 << "the server's serial port is in use by another client.";
    QTest::newRow("another client holds the line, raw tcp")
        << "held raw" << "tcp://127.0.0.1:%1" << 3 << "the server's serial port is in use by another client.";
    QTest::newRow("takes the connection, never a word")
        << "silent" << "rfc2217://127.0.0.1:%1" << 3
        << "did not answer RFC 2217's serial-port negotiation within 5 seconds. If it offers the line as raw TCP, "
           "connect with tcp://127.0.0.1:%1 instead.";
    // Over raw TCP there is no negotiation to fail: the connection opens and only the connect
    // exchange goes unanswered, so this is exit 1, not 3.
    QTest::newRow("raw: takes the connection, never a word")
        << "silent" << "tcp://127.0.0.1:%1" << 1 << "no response to the connect exchange";
    QTest::newRow("never answers the connection") << "full" << "tcp://127.0.0.1:%1" << 3
                                                  << "the server did not answer within 5 seconds.";
    // A name with no port number is a usage error, exit 2, found before any connection is tried.
    QTest::newRow("not a network port name") << "none" << "tcp://127.0.0.1" << 2
                                              << "tcp://127.0.0.1 is not a network port name: give rfc2217://";
}

void OrvixctlNetworkTest::failures()
{
    QFETCH(QString, server);
    QFETCH(QString, name);
    QFETCH(int, exitCode);
    QFETCH(QString, complaint);
    // Only the server that this row needs is created; each optional keeps its server alive until
    // the read below has finished.
    std::optional<ServedUnit> served;
    std::optional<testing::SilentServer> silent;
    std::optional<testing::FullServer> full;
    std::unique_ptr<OrvixctlProcess> holder;
    quint16 port = 0;
    if (server == "telnet") {
        port = served.emplace(kNoStatus, Accepter::PlainTelnet).server.port();
    } else if (server.startsWith("held")) {
        const Accepter accepter = server.endsWith("raw") ? Accepter::Raw : Accepter::Rfc2217;
        port = served.emplace(QStringList{"--status-rate", "10"}, accepter).server.port();
        // The monitor is a second client holding the line for up to 30 s, so the read below finds
        // the server's serial port in use.
        holder = testing::startStreaming({"monitor", "--port", served->name(), "--duration", "30"}, 1);
        QVERIFY(holder);
    } else if (server == "silent") {
        port = silent.emplace().port();
    } else if (server == "full") {
        QVERIFY(full.emplace().ok());
        port = full->port();
    } else {
        port = testing::SilentServer().port();  // closed again at once
    }
    // Only text with %1 is passed to arg, since QString::arg on text with no placeholder prints a
    // warning.
    const auto withPort = [port](const QString& text) { return text.contains("%1") ? text.arg(port) : text; };
    const OrvixctlRun run = orvixctl({"read", "--port", withPort(name)});
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(withPort(complaint).toUtf8()), run.err);
    QCOMPARE(run.out, QByteArray());
}

void OrvixctlNetworkTest::unknownHostName()
{
    // In a network namespace of its own, with no way out, so that looking the
    // name up sends nothing beyond this machine.
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    // Both the tool and the right to use it are checked: unshare -rn true fails where this user
    // cannot make the namespaces.
    if (unshare.isEmpty() || QProcess::execute(unshare, {"-rn", "true"}) != 0)
        QSKIP("no network namespace can be made here (unshare -rn)");
    QProcess process;
    process.start(unshare, {"-rn", QStringLiteral(ORVIXCTL), "read", "--port", "rfc2217://orvix-unit.invalid:2217"});
    // Exit 3 is the same cannot-open status as a refused connection; all of stderr is compared, so
    // nothing else may be printed.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 3);
    QCOMPARE(process.readAllStandardError(),
             QByteArray("orvixctl: cannot open rfc2217://orvix-unit.invalid:2217: the host name is not known. Check "
                        "the name, or give the server's IP address.\n"));
}

void OrvixctlNetworkTest::slowNetwork()
{
    // 150 ms each way: a reply comes 300 ms after its frame, past the read's
    // resend interval and at the write's, and the replies to the frames sent
    // again arrive during the next exchange, where its flush must drop them.
    ServedUnit served({"--status-rate", "0", "--scan-pace", "10"}, Accepter::Rfc2217);
    // orvixctl connects to the relay, which passes the bytes on to the served unit 150 ms late in
    // each direction.
    testing::DelayingRelay relay(served.server.port(), std::chrono::milliseconds(150));
    const QString port = QStringLiteral("rfc2217://127.0.0.1:%1").arg(relay.port());
    QTemporaryDir dir;
    // All three commands below log to this one path, so a check can only pass if each run starts
    // the log again rather than adding to it.
    const QString log = dir.filePath("line.log");
    // The disconnect notice waits 300 ms for its reply, the round trip itself:
    // the reply comes too late, and the port closes as after any notice left
    // unanswered. The unit has it all the same.
    const auto exchangesPassed = [&](QStringList exchanges) {
        // The log's exchange lines are compared with the expected names plus a final disconnect,
        // every one as passed.
        QStringList lines = exchangeLines(log);
        if (!lines.isEmpty() && lines.last() == "disconnect exchange no reply")
            lines.last() = "disconnect exchange passed";
        exchanges << "disconnect";
        for (QString& exchange : exchanges)
            exchange += " exchange passed";
        // An empty string means a match; on a mismatch the actual lines come back joined, so
        // QCOMPARE prints them.
        return lines == exchanges ? QString() : lines.join(", ");
    };

    QCOMPARE(orvixctl({"write", "--port", port, "--set", "phase=42", "--log", log}).exitCode, 0);
    QCOMPARE(exchangesPassed({"connect", "write settings", "read settings"}), QString());
    QCOMPARE(orvixctl({"reset", "--port", port, "--yes", "--log", log}).exitCode, 0);
    QCOMPARE(exchangesPassed({"connect", "factory reset"}), QString());
    OrvixctlProcess stopped({"scan", "--port", port, "--out", dir.filePath("stopped.txt"), "--log", log});
    QTest::qWait(1500);  // some points in
    // SIGINT stops the scan; 130 is 128 plus SIGINT's number 2, and the stop scan exchange must
    // still pass before the disconnect.
    stopped.signal(SIGINT);
    QCOMPARE(stopped.finish().exitCode, 130);
    QCOMPARE(exchangesPassed({"connect", "start scan", "stop scan"}), QString());
    // Every command's disconnect notice reached the unit, each sent until its limit.
    QString unitLog;
    // QTRY_VERIFY repeats the expression until it holds or times out; unitLog collects the unit's
    // log over the tries, and at least three matches are needed, one for each command above.
    QTRY_VERIFY((unitLog += QString::fromLatin1(served.unit.readLog())).count(QStringLiteral("249 replied")) >= 3);
}

QTEST_GUILESS_MAIN(OrvixctlNetworkTest)
#include "tst_orvixctl_network.moc"
