// orvixctl's interrupts on Windows: the console's events reach the watch as
// the POSIX signal whose exit status Linux gives (Ctrl-C 130), once; a
// second one, or one with no watch, is left to the system, which ends the
// program; closing the console waits until the command has finished.

#include "cli/console_events.h"
#include "cli/exit_status.h"
#include "cli/interrupt_watch.h"

#include <QSignalSpy>
#include <QTest>

#include <future>
#include <thread>

using namespace orvix::cli;

namespace {

// As the system calls it: on a thread of its own.
BOOL deliver(DWORD event)
{
    return std::async(std::launch::async, [event] { return consoleEventRoutine(event); }).get();
}

} // namespace

class TestConsoleEvents : public QObject {
    Q_OBJECT
private slots:
    void eventsAsSignals_data();
    void eventsAsSignals();
    void secondEventIsTheSystems();
    void noWatchNoTaking();
    void closingWaitsForTheCommand();
};

void TestConsoleEvents::eventsAsSignals_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");

    QTest::newRow("Ctrl-C") << int(CTRL_C_EVENT) << 130 << "INT";
    QTest::newRow("Ctrl-Break") << int(CTRL_BREAK_EVENT) << 130 << "INT";
}

void TestConsoleEvents::eventsAsSignals()
{
    QFETCH(int, event);
    QFETCH(int, status);
    QFETCH(QString, name);

    InterruptWatch watch;
    QSignalSpy told(&watch, &InterruptWatch::interrupt);
    QCOMPARE(deliver(static_cast<DWORD>(event)), TRUE);
    QVERIFY(!watch.interrupted());  // not before the event loop hands it over
    QVERIFY(told.wait());
    QVERIFY(watch.interrupted());
    QCOMPARE(signalledStatus(watch.signalNumber()), status);
    QCOMPARE(QString::fromStdString(watch.signalName()), name);
}

void TestConsoleEvents::secondEventIsTheSystems()
{
    InterruptWatch watch;
    QSignalSpy told(&watch, &InterruptWatch::interrupt);
    QCOMPARE(deliver(CTRL_C_EVENT), TRUE);
    QCOMPARE(deliver(CTRL_C_EVENT), FALSE);
    QVERIFY(told.wait());
    QTest::qWait(50);
    QCOMPARE(told.count(), 1);

    // A new watch (the next command) takes the next one again.
    InterruptWatch next;
    QCOMPARE(deliver(CTRL_BREAK_EVENT), TRUE);
}

void TestConsoleEvents::noWatchNoTaking()
{
    {
        InterruptWatch gone;
    }
    QCOMPARE(deliver(CTRL_C_EVENT), FALSE);
    InterruptWatch watch;
    QCOMPARE(deliver(0xFFFF), FALSE);  // no event it stands for
}

void TestConsoleEvents::closingWaitsForTheCommand()
{
    auto watch = std::make_unique<InterruptWatch>();
    QSignalSpy told(watch.get(), &InterruptWatch::interrupt);
    std::future<BOOL> routine =
        std::async(std::launch::async, [] { return consoleEventRoutine(CTRL_CLOSE_EVENT); });
    QVERIFY(told.wait());
    QCOMPARE(signalledStatus(watch->signalNumber()), 129);  // as SIGHUP: the terminal went away
    QCOMPARE(QString::fromStdString(watch->signalName()), QString("HUP"));
    QCOMPARE(routine.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    watch.reset();  // the command has finished
    QCOMPARE(routine.get(), TRUE);
}

QTEST_GUILESS_MAIN(TestConsoleEvents)
#include "tst_console_events.moc"
