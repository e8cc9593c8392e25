// The console's --log on a FIFO that nobody reads: refused at start with
// status 2, as any log file that cannot be written, instead of a console
// that never opens its window.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#ifndef ORVIX_CONSOLE
#error "ORVIX_CONSOLE must name the orvix-console executable"
#endif

class ConsoleLogPipeTest : public QObject {
    Q_OBJECT
private slots:
    void fifoWithoutReaderIsRefused();
};

void ConsoleLogPipeTest::fifoWithoutReaderIsRefused()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("line.log");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess console;
    console.start(QStringLiteral(ORVIX_CONSOLE), {"--simulate", "--log", fifo});
    const bool ended = console.waitForFinished(20000);
    if (!ended) {
        console.kill();
        console.waitForFinished();
    }
    QVERIFY2(ended, "the console waited on the FIFO");
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    QCOMPARE(console.exitCode(), 2);
    // Qt may note its environment first; ours is the last line.
    const QList<QByteArray> lines = console.readAllStandardError().trimmed().split('\n');
    QCOMPARE(lines.last(), ("orvix-console: cannot write the traffic log " + fifo + ": a pipe that nobody reads").toUtf8());
}

QTEST_GUILESS_MAIN(ConsoleLogPipeTest)
#include "tst_console_log_pipe.moc"
