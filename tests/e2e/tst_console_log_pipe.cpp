// The console's --log on a FIFO. One that nobody reads is refused at start
// with status 2, as any log file that cannot be written, instead of a console
// that never opens its window. One whose reader quits while the line runs
// stops the log with a message, and the console goes on.

#include "ui/twips_rect.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef ORVIX_CONSOLE
#error "ORVIX_CONSOLE must name the orvix-console executable"
#endif

namespace {

// xdotool ARGS, given twenty seconds; its exit status, or -1.
int xdotool(const QStringList& args)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), args);
    if (!tool.waitForFinished(20000)) {
        tool.kill();
        tool.waitForFinished();
        return -1;
    }
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

// The console's windows on the screen: the main window, and a message box has the same title.
int consoleWindowsShown()
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^Orvix debugger"});
    tool.waitForFinished(10000);
    return static_cast<int>(tool.readAllStandardOutput().count('\n'));
}

// Bytes from `fd` (non-blocking) until there are some, for at most ten seconds.
QByteArray readSome(int fd)
{
    QElapsedTimer waited;
    waited.start();
    char block[4096];
    while (waited.elapsed() < 10000) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n > 0)
            return QByteArray(block, static_cast<qsizetype>(n));
    }
    return {};
}

} // namespace

class ConsoleLogPipeTest : public QObject {
    Q_OBJECT
private slots:
    void fifoWithoutReaderIsRefused();
    void readerThatQuitsStopsOnlyTheLog();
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

// A pipe whose reader has gone would end the program by a signal at the
// log's next write; the write fails instead, and the log says so.
void ConsoleLogPipeTest::readerThatQuitsStopsOnlyTheLog()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("line.log");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Our end first, so that the console finds a reader.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);

    QProcess console;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());  // no remembered ports of the machine's
    console.setProcessEnvironment(environment);
    console.start(QStringLiteral(ORVIX_CONSOLE), {"--simulate", "--log", fifo});
    QVERIFY(console.waitForStarted());

    // "Connect", in the window: the port group's corner (240, 0) plus the
    // button's place in it (2880, 240), 975 x 375 twips; the simulated unit
    // is the selected port.
    const QPoint connect = orvix::ui::twipsRect(240 + 2880, 0 + 240, 975, 375).center();
    const int clicked = xdotool({"search", "--sync", "--onlyvisible", "--name", "^Orvix debugger", "mousemove",
                                 "--window", "%1", QString::number(connect.x()), QString::number(connect.y()),
                                 "click", "1"});
    QCOMPARE(clicked, 0);
    const QByteArray logged = readSome(reader);
    ::close(reader);
    QVERIFY2(!logged.isEmpty(), "the console logged nothing after Connect");

    // The next write finds no reader: the message box comes, the console stays.
    QTRY_VERIFY_WITH_TIMEOUT(console.state() != QProcess::Running || consoleWindowsShown() == 2, 10000);
    QVERIFY2(console.state() == QProcess::Running, "the console ended when the log's reader quit");
    QCOMPARE(consoleWindowsShown(), 2);
    QTest::qWait(500);
    QCOMPARE(console.state(), QProcess::Running);
    console.kill();
    console.waitForFinished();
}

QTEST_GUILESS_MAIN(ConsoleLogPipeTest)
#include "tst_console_log_pipe.moc"
