// orvixctl --log against orvix-unit-sim over a pseudo-terminal: the log's
// lines for a whole command, a disk that fills up, a file that cannot be written.

#include "orvixctl_process.h"
#include "tests/support/unit_sim_process.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvix;
using testing::orvixctl;
using testing::OrvixctlRun;
using testing::UnitSimProcess;

namespace {

QString portOf(const UnitSimProcess& unit)
{
    return QString::fromStdString(unit.path());
}

QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

qsizetype countMatching(const QStringList& lines, const QString& pattern)
{
    const QRegularExpression expression(pattern);
    return std::count_if(lines.begin(), lines.end(), [&](const QString& line) { return expression.match(line).hasMatch(); });
}

const QString kHexFrame = QStringLiteral("(?:[0-9A-F]{2} )");

} // namespace

class TestOrvixctlTrafficLog : public QObject {
    Q_OBJECT
private slots:
    void monitorLogsEveryWriteAndRead();
    void fullDiskIsToldOnceAndTheCommandGoesOn_data();
    void fullDiskIsToldOnceAndTheCommandGoesOn();
    void unwritableLogIsRefusedBeforeAnythingIsSent();
    void stalledLogPipeDoesNotHoldTheExit();
};

void TestOrvixctlTrafficLog::monitorLogsEveryWriteAndRead()
{
    UnitSimProcess unit({"--status-rate", "50"});
    QTemporaryDir dir;
    const QString logPath = dir.filePath("line.log");
    const OrvixctlRun run =
        testing::orvixctlConnected({"monitor", "--port", portOf(unit), "--duration", "1", "--log", logPath});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = linesOf(logPath);
    QVERIFY(!lines.isEmpty());

    // Every line is a stamp, a direction and the rest; the stamps never go back.
    const QRegularExpression shape(QStringLiteral("^(\\d+) (out|in|--) (.+)$"));
    long long previous = 0;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = shape.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        QVERIFY2(match.captured(1).toLongLong() >= previous, qPrintable(line));
        previous = match.captured(1).toLongLong();
    }
    QCOMPARE(lines.first(), lines.first().section(u' ', 0, 0) + " -- open " + portOf(unit));
    // The handshake is sent until the reply is in: once, unless the machine is slow.
    QVERIFY(countMatching(lines, "^\\d+ out FF FF FF FE " + kHexFrame + "{20}00 read settings$") >= 1);
    // A status frame may come in the same read as a reply.
    QCOMPARE(countMatching(lines, "^\\d+ in FF FF FE " + kHexFrame + "{21,}reply passed"), 1);
    QCOMPARE(countMatching(lines, "^\\d+ -- connect exchange passed$"), 1);
    QVERIFY(countMatching(lines, "^\\d+ out FF FF FF F9 " + kHexFrame + "{20}00 disconnect$") >= 1);
    // Between its flush and the reply a status frame may land, failing the reply's test.
    QCOMPARE(countMatching(lines, "^\\d+ -- disconnect exchange (passed|failed)$"), 1);
    QVERIFY(lines.last().endsWith(" -- close"));

    // As many status frames in the log as the monitor counted while it watched, that is before
    // the disconnect went out: one may still come in the same read as the disconnect's reply.
    const QRegularExpressionMatch summary =
        QRegularExpression("orvixctl: (\\d+) status frames").match(QString::fromUtf8(run.err));
    QVERIFY2(summary.hasMatch(), run.err);
    QVERIFY(summary.captured(1).toInt() > 20);
    const qsizetype disconnectSent = lines.indexOf(QRegularExpression("^\\d+ out FF FF FF F9 .* disconnect$"));
    QVERIFY(disconnectSent > 0);
    const QString watched = lines.mid(0, disconnectSent).join(u'\n');
    QCOMPARE(watched.count(QRegularExpression("status frame")), summary.captured(1).toInt());
    QVERIFY(countMatching(lines, "^\\d+ in FF FF FA " + kHexFrame + "{11}[0-9A-F]{2} status frame$") > 0);
}

void TestOrvixctlTrafficLog::fullDiskIsToldOnceAndTheCommandGoesOn_data()
{
    QTest::addColumn<QStringList>("unitOptions");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("outLines");
    // Over in well under a second: the log fails as it closes.
    QTest::newRow("read") << QStringList{"--status-rate", "0"} << QStringList{"read"} << 15;
    // Status frames for over two seconds: it fails while the stream goes on.
    QTest::newRow("monitor") << QStringList{"--status-rate", "20"}
                             << QStringList{"monitor", "--duration", "2.5", "--format", "csv"} << -1;
}

void TestOrvixctlTrafficLog::fullDiskIsToldOnceAndTheCommandGoesOn()
{
    QFETCH(QStringList, unitOptions);
    QFETCH(QStringList, command);
    QFETCH(int, outLines);
    UnitSimProcess unit(unitOptions);
    const OrvixctlRun run =
        testing::orvixctlConnected(command + QStringList{"--port", portOf(unit), "--log", "/dev/full"});
    QCOMPARE(run.exitCode, 0);
    const QByteArray told = "orvixctl: the traffic log /dev/full stopped: No space left on device; the rest goes "
                            "unlogged\n";
    QVERIFY2(run.err.startsWith(told) || run.err.contains("\n" + told), run.err);
    QCOMPARE(run.err.count("traffic log"), 1);
    if (outLines >= 0)
        QCOMPARE(run.outLines().size(), outLines);
    else
        QVERIFY2(run.outLines().size() > 30, run.out);  // a heading and about 50 frames
}

void TestOrvixctlTrafficLog::unwritableLogIsRefusedBeforeAnythingIsSent()
{
    UnitSimProcess unit({"--status-rate", "0"});
    const OrvixctlRun run = orvixctl({"read", "--port", portOf(unit), "--log", "/nonexistent-directory/line.log"});
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.err, QByteArray("orvixctl: cannot write the traffic log /nonexistent-directory/line.log: No such "
                                 "file or directory\n"));
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(unit.readLog(), QByteArray());
}

// --log FIFO whose reader opened it and never reads: the command still ends
// at once after the last line's deadline, disconnected, telling what was lost.
void TestOrvixctlTrafficLog::stalledLogPipeDoesNotHoldTheExit()
{
    UnitSimProcess unit({"--status-rate", "200"});
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("line.log"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    ::fcntl(reader, F_SETPIPE_SZ, 4096);  // a second of the stream fills it
    const OrvixctlRun run = testing::orvixctlConnected(
        {"monitor", "--port", portOf(unit), "--duration", "1", "--log", QString::fromLocal8Bit(fifo)});
    ::close(reader);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("stopped: it took nothing in the 2.0 s given at the end; [1-9]\\d* lines "
                                               "not written"))
                 .match(QString::fromUtf8(run.err))
                 .hasMatch(),
             run.err);
    // The disconnect went out before the log's wait.
    QByteArray handled;
    QTRY_VERIFY(QRegularExpression(QStringLiteral("^249 replied"), QRegularExpression::MultilineOption)
                    .match(QString::fromLatin1(handled += unit.readLog()))
                    .hasMatch());
}

QTEST_GUILESS_MAIN(TestOrvixctlTrafficLog)
#include "tst_orvixctl_traffic_log.moc"
