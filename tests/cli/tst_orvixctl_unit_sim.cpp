// orvixctl against orvix-unit-sim over a pseudo-terminal: what a script
// does, every whole frame of a stream, Ctrl-C, and the unit's faults with
// their exit statuses.

#include "orvixctl_process.h"
#include "tests/support/unit_sim_process.h"

#include "phase/phase_file.h"
#include "phase/phase_file_store.h"
#include "phase/phase_table_text.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <sstream>

using namespace orvix;
using testing::orvixctl;
using testing::orvixctlConnected;
using testing::OrvixctlProcess;
using testing::OrvixctlRun;
using testing::UnitSimProcess;

namespace {

// Exchanges pass at the first try without status frames in between; those
// are the exchanges' own tests' business.
const QStringList kNoStatus = {"--status-rate", "0"};

QString portOf(const UnitSimProcess& unit)
{
    return QString::fromStdString(unit.path());
}

// The codes of the console frames the unit handled, in order.
QList<int> handledCodes(const QByteArray& log)
{
    QList<int> codes;
    const QRegularExpression line(QStringLiteral("^(\\d+) (replied|dropped) record"),
                                  QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromLatin1(log)); it.hasNext();)
        codes.append(it.next().captured(1).toInt());
    return codes;
}

// Everything the unit has logged so far; readLog() gives only what is new.
class UnitLog {
public:
    explicit UnitLog(UnitSimProcess& unit) : unit_(unit) {}
    QList<int> codes()
    {
        text_ += unit_.readLog();
        return handledCodes(text_);
    }

private:
    UnitSimProcess& unit_;
    QByteArray text_;
};

} // namespace

class TestOrvixctlUnitSim : public QObject {
    Q_OBJECT
private slots:
    void scriptRoundTrip();
    void everyCommandEndsWithTheDisconnectNotice();
    void scanWritesTheConsolesFile();
    void scanOfACutLineEndsWithItsLastPoint();
    void signalStopsTheScanOnTheUnit_data();
    void signalStopsTheScanOnTheUnit();
    void signalMidExchangeStillDisconnects_data();
    void signalMidExchangeStillDisconnects();
    void monitorReadsEveryWholeFrame_data();
    void monitorReadsEveryWholeFrame();
    void monitorStopsOnSigterm();
    void replyBehindAStatusFrame_data();
    void replyBehindAStatusFrame();
    void faults_data();
    void faults();
};

void TestOrvixctlUnitSim::scriptRoundTrip()
{
    UnitSimProcess unit(kNoStatus);
    QVERIFY(!unit.path().empty());
    QTemporaryDir dir;
    const QString saved = dir.filePath("a.json");

    // read --json > a.json
    const OrvixctlRun read = orvixctl({"read", "--json"}, portOf(unit));
    QCOMPARE(read.exitCode, 0);
    QJsonObject settings = QJsonDocument::fromJson(read.out).object();
    QCOMPARE(settings.size(), 15);

    // edit, write --from a.json
    settings["antenna_mode"] = "RXTXRX";
    settings["rx_delay"] = 800;
    settings["ch3_snr"] = 42;
    {
        QFile file(saved);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(settings).toJson());
    }
    const OrvixctlRun write = orvixctl({"write", "--port", portOf(unit), "--from", saved});
    QCOMPARE(write.err, QByteArray());
    QCOMPARE(write.exitCode, 0);
    QCOMPARE(write.outLines(),
             QStringList({"antenna_mode TCTCTC -> RXTXRX", "rx_delay 0 -> 800", "ch3_snr 85 -> 42"}));

    // read
    const OrvixctlRun again = orvixctl({"read", "--port", portOf(unit)});
    QCOMPARE(again.exitCode, 0);
    QVERIFY(again.outLines().contains("antenna_mode RXTXRX"));
    QVERIFY(again.outLines().contains("rx_delay 800"));
    QVERIFY(again.outLines().contains("ch3_snr 42"));
    QVERIFY(again.outLines().contains("ch2_snr 85"));
}

void TestOrvixctlUnitSim::everyCommandEndsWithTheDisconnectNotice()
{
    UnitSimProcess unit(kNoStatus);
    QCOMPARE(orvixctl({"read", "--port", portOf(unit)}).exitCode, 0);
    QCOMPARE(orvixctl({"write", "--port", portOf(unit), "--set", "phase=3"}).exitCode, 0);
    QCOMPARE(orvixctl({"reset", "--port", portOf(unit), "--yes"}).exitCode, 0);
    QCOMPARE(orvixctl({"reset", "--port", portOf(unit)}).exitCode, 2);  // no terminal, no --yes: nothing sent
    UnitLog log(unit);
    QTRY_COMPARE(log.codes(), QList<int>({254, 254, 249,        // read
                                          254, 253, 254, 249,   // write, read back
                                          254, 251, 249}));     // reset
}

void TestOrvixctlUnitSim::scanWritesTheConsolesFile()
{
    UnitSimProcess unit({"--status-rate", "0", "--scan-pace", "2"});
    QTemporaryDir dir;
    const QString out = dir.filePath("scan.txt");
    const OrvixctlRun run = orvixctl({"scan", "--port", portOf(unit), "--out", out});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.outLines().size(), 2);

    phase::PhaseTable table;
    QCOMPARE(phase::loadPhaseFile(table, out), std::optional(phase::LoadOutcome::Loaded));
    std::ostringstream saved;
    phase::writePhaseFile(table, saved);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray::fromStdString(saved.str()));
    QCOMPARE(phase::tableText(table, 400, 0), std::string("1T SYNC 199"));
    QVERIFY(!phase::tableText(table, 400, 3).empty());
    UnitLog log(unit);
    QTRY_COMPARE(log.codes(), QList<int>({254, 248, 249}));
}

void TestOrvixctlUnitSim::scanOfACutLineEndsWithItsLastPoint()
{
    // The last point's rest, cut from its start, is fewer than 15 bytes: it
    // must be read all the same, or the scan waits for it in vain.
    UnitSimProcess unit({"--status-rate", "0", "--scan-pace", "2", "--chunked"});
    const OrvixctlRun run = orvixctl({"scan", "--port", portOf(unit)});
    QVERIFY2(run.exitCode == 0, run.err);
    QCOMPARE(run.outLines().size(), 2);
}

void TestOrvixctlUnitSim::signalStopsTheScanOnTheUnit_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl-C") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SSH session dropped") << SIGHUP;
}

void TestOrvixctlUnitSim::signalStopsTheScanOnTheUnit()
{
    QFETCH(int, signal);
    UnitSimProcess unit({"--status-rate", "0", "--scan-pace", "50"});
    QTemporaryDir dir;
    const QString out = dir.filePath("scan.txt");
    OrvixctlProcess scan({"scan", "--port", portOf(unit), "--out", out});
    UnitLog log(unit);
    QTRY_VERIFY(log.codes().contains(248));
    QTest::qWait(800);  // some points in
    scan.signal(signal);
    const OrvixctlRun run = scan.finish();
    QCOMPARE(run.exitCode, 128 + signal);
    QVERIFY2(run.err.contains("scan stopped after"), run.err);
    QVERIFY(!QFile::exists(out));
    QTRY_COMPARE(log.codes(), QList<int>({254, 248, 247, 249}));
}

void TestOrvixctlUnitSim::signalMidExchangeStillDisconnects_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("signal");
    QTest::newRow("read, Ctrl-C") << QStringList{"read"} << SIGINT;
    QTest::newRow("read, SIGTERM") << QStringList{"read", "--json"} << SIGTERM;
    QTest::newRow("write, SIGHUP") << QStringList{"write", "--set", "phase=3"} << SIGHUP;
    QTest::newRow("reset, SIGTERM") << QStringList{"reset", "--yes"} << SIGTERM;
}

// The signal comes as soon as orvixctl can take it, which is while it
// connects or runs its first exchange (the unit answers late, so that a
// command is not over before the signal lands): that exchange finishes, the
// rest is left, and the disconnect, the log and the port's release still happen.
void TestOrvixctlUnitSim::signalMidExchangeStillDisconnects()
{
    QFETCH(QStringList, command);
    QFETCH(int, signal);
    UnitSimProcess unit(kNoStatus + QStringList{"--reply-delay", "60"});
    QTemporaryDir dir;
    const QString logFile = dir.filePath("traffic.log");
    OrvixctlProcess process(command + QStringList{"--port", portOf(unit), "--log", logFile});
    QVERIFY(QTest::qWaitFor([&] { return process.catches(signal) || !process.running(); }, 10000));
    process.signal(signal);
    const OrvixctlRun run = process.finish();
    QCOMPARE(run.exitCode, 128 + signal);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains("orvixctl: stopped by SIG"), run.err);

    UnitLog log(unit);
    QTRY_VERIFY(log.codes().endsWith(249));
    QCOMPARE(log.codes().first(), 254);
    QFile traffic(logFile);
    QVERIFY(traffic.open(QIODevice::ReadOnly));
    const QByteArray logged = traffic.readAll();
    QVERIFY2(logged.contains("disconnect"), logged);
    // The port is free again: no lock file stayed behind.
    QCOMPARE(orvixctl({"read", "--port", portOf(unit)}).exitCode, 0);
    const QString lockName = "LCK.." + portOf(unit).mid(5).replace('/', '_');
    for (const char* folder : {"/var/lock", "/run/lock", "/tmp"})
        QVERIFY2(!QFile::exists(QString::fromLatin1(folder) + '/' + lockName), folder);
}

void TestOrvixctlUnitSim::monitorReadsEveryWholeFrame_data()
{
    QTest::addColumn<QStringList>("unitOptions");
    QTest::newRow("whole frames") << QStringList{"--status-rate", "50"};
    QTest::newRow("frames in small chunks") << QStringList{"--status-rate", "50", "--chunked"};
}

void TestOrvixctlUnitSim::monitorReadsEveryWholeFrame()
{
    QFETCH(QStringList, unitOptions);
    UnitSimProcess unit(unitOptions);
    const auto monitor = testing::startStreaming(
        {"monitor", "--port", portOf(unit), "--duration", "2", "--format", "csv"}, 3);
    QVERIFY(monitor);
    // A unit held up sends the frames it owes in one burst: a reader of the
    // first frame of each block would lose most of them.
    unit.freeze();
    QTest::qWait(400);
    unit.resume();
    const OrvixctlRun run = monitor->finish();
    QCOMPARE(run.exitCode, 0);
    QStringList lines = run.outLines();
    lines.removeFirst();
    for (const QString& line : lines)
        QCOMPARE(line.count(u','), 9);
    const QRegularExpression summary(QStringLiteral("orvixctl: (\\d+) status frames in ([\\d.]+) s \\([\\d.]+ a "
                                                    "second\\), (\\d+) bytes not read as a frame"));
    const QRegularExpressionMatch match = summary.match(QString::fromUtf8(run.err));
    QVERIFY2(match.hasMatch(), run.err);
    QCOMPARE(match.captured(1).toInt(), lines.size());
    const double expected = 50 * match.captured(2).toDouble();
    QVERIFY2(std::abs(lines.size() - expected) <= 3, qPrintable(QStringLiteral("%1 frames").arg(lines.size())));
    // The frames around the connect's reply are read as frames too; its
    // flush may cut a frame, whose tail then comes ahead of the reply and
    // leaves less than a frame's worth of it unread.
    QVERIFY2(match.captured(3).toInt() < 15, run.err);
    // The link's counters agree: every status frame it read was printed.
    const QRegularExpressionMatch counted =
        QRegularExpression(QStringLiteral("^  Status frames: (\\d+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(run.err));
    QVERIFY2(counted.hasMatch(), run.err);
    QCOMPARE(counted.captured(1).toInt(), lines.size());
}

void TestOrvixctlUnitSim::monitorStopsOnSigterm()
{
    UnitSimProcess unit({"--status-rate", "50", "--garbage"});
    const auto monitor = testing::startStreaming({"monitor", "--port", portOf(unit), "--format", "json"}, 20);
    QVERIFY(monitor);
    monitor->signal(SIGTERM);
    const OrvixctlRun run = monitor->finish();
    QCOMPARE(run.exitCode, 0);
    for (const QByteArray& line : run.out.split('\n')) {
        if (!line.isEmpty())
            QCOMPARE(QJsonDocument::fromJson(line).object().size(), 10);
    }
    // The garbage was skipped, and the summary and the counters under it say so alike.
    const QRegularExpressionMatch stray =
        QRegularExpression(QStringLiteral("(\\d+) bytes not read as a frame\n(?:.*\n)*  Not read as a frame: (\\d+) bytes?"))
            .match(QString::fromUtf8(run.err));
    QVERIFY2(stray.hasMatch(), run.err);
    QVERIFY2(stray.captured(1).toInt() > 0, run.err);
    QCOMPARE(stray.captured(1), stray.captured(2));
    UnitLog log(unit);
    QTRY_VERIFY(log.codes().endsWith(249));
}

void TestOrvixctlUnitSim::replyBehindAStatusFrame_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QList<int>>("codes");  // each handled once: no reply failed its test
    QTest::addColumn<int>("outLines");

    QTest::newRow("read") << QStringList{"read"} << QList<int>{254, 254, 249} << 15;
    QTest::newRow("write, read back") << QStringList{"write", "--set", "phase=7"} << QList<int>{254, 253, 254, 249}
                                      << 1;
    QTest::newRow("reset") << QStringList{"reset", "--yes"} << QList<int>{254, 251, 249} << 15;
    QTest::newRow("scan") << QStringList{"scan", "--out", "scan.txt"} << QList<int>{254, 248, 249} << 2;
    // The frame ahead of the connect's reply is shown; the summary comes
    // before the disconnect, whose frames are only logged.
    QTest::newRow("monitor") << QStringList{"monitor", "--duration", "0.2", "--format", "csv"}
                             << QList<int>{254, 249} << 1 + 1;
}

void TestOrvixctlUnitSim::replyBehindAStatusFrame()
{
    QFETCH(QStringList, command);
    QFETCH(QList<int>, codes);
    QFETCH(int, outLines);
    UnitSimProcess unit({"--status-rate", "0", "--scan-pace", "2", "--status-before-reply"});
    QTemporaryDir dir;
    const QString logPath = dir.filePath("line.log");
    if (const qsizetype out = command.indexOf("scan.txt"); out >= 0)
        command[out] = dir.filePath(command[out]);

    const OrvixctlRun run = orvixctl(command + QStringList{"--port", portOf(unit), "--log", logPath});

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.outLines().size(), outLines);
    UnitLog unitLog(unit);
    QTRY_COMPARE(unitLog.codes(), codes);
    // Every status frame reached the traffic log as one, each ahead of a passing reply.
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromLatin1(log.readAll());
    QCOMPARE(lines.count(QStringLiteral(" status frame")), codes.size());
    QCOMPARE(lines.count(QStringLiteral("reply passed")), codes.size());
    QVERIFY2(!lines.contains(QStringLiteral("reply failed")), qPrintable(lines));
}

void TestOrvixctlUnitSim::faults_data()
{
    QTest::addColumn<QStringList>("unitOptions");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("complaint");
    QTest::addColumn<QList<int>>("handled");
    QTest::newRow("silent") << QStringList{"--silent"} << QStringList{"read"} << 1
                            << "orvixctl: no response to the connect exchange after 1 attempt" << QList<int>{};
    QTest::newRow("replies dropped")
        << QStringList{"--status-rate", "0", "--drop-replies", "1"} << QStringList{"read"} << 1
        << "orvixctl: no response to the connect exchange" << QList<int>(21, 254);
    // Status frames are the stream's, not a reply that failed its test.
    QTest::newRow("status frames but no reply")
        << QStringList{"--status-rate", "100", "--drop-replies", "1"} << QStringList{"read"} << 1
        << "orvixctl: no response to the connect exchange after 1 attempt" << QList<int>(21, 254);
    QTest::newRow("hang-up while monitoring")
        << QStringList{"--status-rate", "0", "--hangup-after", "1"} << QStringList{"monitor"} << 4
        << "\norvixctl: the port " << QList<int>{254};
    QTest::newRow("hang-up while scanning")
        << QStringList{"--status-rate", "0", "--scan-pace", "50", "--hangup-after", "1.5"} << QStringList{"scan"} << 4
        << "orvixctl: the port " << QList<int>{254, 248};
}

void TestOrvixctlUnitSim::faults()
{
    QFETCH(QStringList, unitOptions);
    QFETCH(QStringList, command);
    QFETCH(int, exitCode);
    QFETCH(QString, complaint);
    QFETCH(QList<int>, handled);
    UnitSimProcess unit(unitOptions);
    const OrvixctlRun run = orvixctl(command, portOf(unit));
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(complaint.toUtf8()), run.err);
    // A connect that failed has closed the port; nothing more was sent.
    UnitLog log(unit);
    QTRY_COMPARE(log.codes(), handled);
}

QTEST_GUILESS_MAIN(TestOrvixctlUnitSim)
#include "tst_orvixctl_unit_sim.moc"
