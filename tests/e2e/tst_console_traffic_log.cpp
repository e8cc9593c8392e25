// The console's --log on its built-in simulated unit: what the log holds
// after a session, and a disk that fills up while the console runs.

#include "tests/support/monitor_state.h"
#include "tests/support/recording_presenter.h"

#include "console/console_texts.h"
#include "ui/event_loop_sleeper.h"
#include "console/main_window.h"
#include "console/port_list.h"
#include "console/window_traffic_log.h"
#include "link/core_connect_wait.h"
#include "sim/simulated_port.h"

#include <QAbstractButton>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <optional>

using namespace orvix;

namespace {

// The console as --simulate builds it, its list holding the simulated unit.
struct SimulatedConsole {
    // Members are built in declaration order: the port needs connectWait, and the window needs the
    // port, presenter and sleeper built above it.
    link::CoreConnectWait connectWait;
    link::PortByName port{connectWait};
    ui::EventLoopSleeper sleeper;
    testing::RecordingPresenter presenter;
    console::MainWindow window{port, presenter, sleeper};

    SimulatedConsole()
    {
        // The simulated unit must be offered to the port before the port list probes it by name.
        sim::offerSimulatedUnit(port);
        window.listPorts(console::buildPortList({sim::kSimulatedPortName}, console::probeBy(port)));
        window.show();
    }
    void click(const char* name) { window.findChild<QAbstractButton*>(name)->click(); }
    // Status frames have reached the bars.
    bool streaming() const { return testing::barLevel(window, "ch3_n") > 0; }
};

// Returns null after printing the path and the error text, so the test's QVERIFY only shows that
// the open failed, while the reason is in the warning.
std::unique_ptr<trace::LogFile> openLog(const std::string& path)
{
    std::string error;
    std::unique_ptr<trace::LogFile> file = trace::LogFile::open(path, error);
    if (!file)
        qWarning("%s: %s", path.c_str(), error.c_str());
    return file;
}

} // namespace

class ConsoleTrafficLogTest : public QObject {
    Q_OBJECT

private slots:
    void logHoldsTheSession()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("line.log").toStdString();
        SimulatedConsole console;
        {
            std::unique_ptr<trace::LogFile> file = openLog(path);
            QVERIFY(file);
            console::WindowTrafficLog log(console.window, std::move(file), path);
            console.click("CommandOpenCom");
            // Waits for the first status frame, so the log holds incoming frames before Load and
            // Disconnect are sent.
            QTRY_VERIFY(console.streaming());
            console.click("cmd_load");
            console.click("CommandOpenCom");
        }
        // Taken off the link: the console goes on without it.
        console.click("CommandOpenCom");
        QVERIFY(console.port.isOpen());
        console.click("CommandOpenCom");

        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Empty lines, such as the one after the last newline, are dropped, so first() and last()
        // are real log lines.
        const QStringList lines = QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        const auto has = [&](const QString& pattern) {
            const QRegularExpression expression(pattern);
            return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return expression.match(l).hasMatch(); });
        };
        QVERIFY2(lines.first().endsWith(" -- open Simulated unit"), qPrintable(lines.first()));
        // Every line starts with a decimal time stamp; outgoing frames are shown as hex bytes
        // followed by the name of the exchange.
        QVERIFY(has("^\\d+ out FF FF FF FE( 00){21} read settings$"));
        QVERIFY(has("^\\d+ -- connect exchange passed$"));
        QVERIFY(has("^\\d+ in FF FF FA( [0-9A-F]{2}){12} status frame"));
        QVERIFY(has("^\\d+ -- read settings exchange passed$"));
        QVERIFY(has("^\\d+ out FF FF FF F9( 00){21} disconnect$"));
        QVERIFY2(lines.last().endsWith(" -- close"), qPrintable(lines.last()));
        // Exactly one "open" line: the later reconnect after the log was taken off added none.
        QCOMPARE(lines.filter(" -- open ").size(), 1);  // nothing after the log was taken off
    }

    void fullDiskIsToldOnceAndTheConsoleGoesOn()
    {
        SimulatedConsole console;
        // The log's clock, held at 0 microseconds so that no lines are due and nothing is written
        // yet.
        std::atomic<long long> micros{0};
        // Opening /dev/full works, but on Linux every write to it fails with "No space left on
        // device".
        std::unique_ptr<trace::LogFile> full = openLog("/dev/full");
        QVERIFY(full);
        console::WindowTrafficLog log(console.window, std::move(full), "/dev/full",
                                      [&micros] { return std::chrono::microseconds{micros.load()}; });
        console.click("CommandOpenCom");
        QTRY_VERIFY(console.streaming());
        QCOMPARE(console.presenter.informed, std::vector<std::string>{});  // nothing was due yet

        // Moving the clock to two seconds makes buffered lines due; the failed write is reported
        // on the next status frame, hence the QTRY below.
        micros = 2'000'000;  // the lines are due: the write fails, and the next status frame tells
        const std::string stopped = console::WindowTrafficLog::stopMessage("/dev/full", "No space left on device");
        QCOMPARE(QString::fromStdString(stopped), "The traffic log /dev/full stopped: No space left on device. The console goes on without it.");
        QTRY_COMPARE(console.presenter.informed, std::vector<std::string>{stopped});

        console.click("cmd_load");
        console.click("CommandOpenCom");
        // After the stop, Load and Disconnect add only kReadOk: the log failure is reported once,
        // and later traffic causes no more messages.
        QCOMPARE(console.presenter.informed, (std::vector<std::string>{stopped, console::text::kReadOk}));
    }
};

QTEST_MAIN(ConsoleTrafficLogTest)
#include "tst_console_traffic_log.moc"
