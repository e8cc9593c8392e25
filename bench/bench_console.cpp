// The console as the program builds it (port, sleeper, main window), shown on
// the platform the benchmark chose (offscreen or an X server) and driven by it:
//   orvix-bench-console startup             first paint, port list filled and
//                                           idle resident set
//   orvix-bench-console live PORT SECONDS LOG [TRAFFIC_LOG | --trend]
//                                           connects, then for SECONDS notes
//                                           CPU time, every block read and every
//                                           paint of the bars (into LOG); with
//                                           TRAFFIC_LOG, as with --log; with
//                                           --trend, the Trend window open on
//                                           its one-minute span
//   orvix-bench-console flood PORT SECONDS  connects, then notes CPU time, the
//                                           event loop's lateness and the
//                                           resident set before and after
//   orvix-bench-console silent PORT         connects once and quits

#include "lateness_report.h"
#include "process_stats.h"
#include "startup_report.h"
#include "tapped_port.h"

#include "link/port_names.h"
#include "link/port_scan.h"
#include "ui/event_loop_sleeper.h"
#include "console/main_window.h"
#include "ui/message_box_presenter.h"
#include "ui/message_presenter.h"
#include "console/port_list.h"
#include "console/window_traffic_log.h"
#include "link/qt_serial_port.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <optional>

using namespace orvix;
using namespace orvix::bench;

namespace {

// Counts the messages instead of showing them, so that none waits for a click.
class CountingPresenter final : public ui::MessagePresenter {
public:
    void inform(const std::string&) override { ++messages; }
    bool confirm(const std::string&) override
    {
        ++messages;
        return true;
    }
    bool confirmDestructive(const std::string& text) override { return confirm(text); }
    std::size_t messages = 0;
};

// Notes when the bars' levels paint: the one widget that draws the six bar
// boxes. What changed paints in one pass, so a pass's paint of that widget is
// when a frame's levels show.
class PaintStamps final : public QObject {
public:
    // A minute of paints, set aside and touched so that noting costs little.
    PaintStamps()
    {
        stamps.resize(60 * 400);
        stamps.clear();
    }
    void watch(QWidget& bar) { bar.installEventFilter(this); }
    std::vector<std::int64_t> stamps;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            stamps.push_back(monotonicNs());
        return false;
    }
};

void writeLiveLog(const std::string& path, const TappedPort& port, const PaintStamps& paints)
{
    std::ofstream out(path);
    static constexpr char kHex[] = "0123456789abcdef";
    for (const TappedPort::Read& read : port.reads()) {
        out << "r " << read.ns << ' ';
        for (std::uint8_t byte : port.bytesOf(read))
            out << kHex[byte >> 4] << kHex[byte & 0xF];
        out << '\n';
    }
    for (std::int64_t ns : paints.stamps)
        out << "p " << ns << '\n';
}

int runStartup(link::Port& port)
{
    ui::EventLoopSleeper sleeper;
    ui::MessageBoxPresenter presenter(QStringLiteral("Orvix debugger V1.0"));
    link::PortScan portScan({});
    console::MainWindow window(port, presenter, sleeper);
    portScan.whenFound([&](const std::vector<std::string>& names) {
        window.listPorts(console::buildPortList(names, console::probeBy(port)));
        reportPortsListed();
    });
    reportStartup(window);
    window.show();
    return QApplication::exec();
}

int runConnected(const QStringList& args, link::QtSerialPort& qtPort)
{
    const QString mode = args[1];
    const std::string portName = args[2].toStdString();
    const int seconds = args.size() > 3 ? args[3].toInt() : 0;

    TappedPort port(qtPort);
    ui::EventLoopSleeper sleeper;
    CountingPresenter presenter;
    console::MainWindow window(port, presenter, sleeper);
    window.listPorts(console::buildPortList(link::portNames({portName}), console::probeBy(port)));
    window.show();

    auto* connectButton = window.findChild<QPushButton*>(QStringLiteral("CommandOpenCom"));
    if (connectButton == nullptr) {
        std::fprintf(stderr, "the main window has no connect button\n");
        return 1;
    }
    const bool trend = args.size() > 5 && args[5] == QLatin1String("--trend");
    std::optional<console::WindowTrafficLog> trafficLog;
    if (args.size() > 5 && !trend) {
        std::string error;
        const std::string path = args[5].toStdString();
        std::unique_ptr<trace::LogFile> file = trace::LogFile::open(path, error);
        if (!file) {
            std::fprintf(stderr, "cannot write the traffic log %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        trafficLog.emplace(window, std::move(file), path);
    }
    PaintStamps paints;
    if (auto* bars = window.findChild<QWidget*>(QStringLiteral("barsView")))
        paints.watch(*bars);
    PaintStamps trendPaints;  // how often the trend's plot is drawn
    EventLoopWatch probe;
    long rssBefore = 0;
    double cpuBefore = 0;
    bool openAtEnd = false;  // quitting closes the window, and with it the port

    QTimer::singleShot(0, [&] {
        rssBefore = rssKiB();
        connectButton->click();  // the connect exchange runs to its end in here
        if (mode == QLatin1String("silent")) {
            QApplication::quit();
            return;
        }
        paints.stamps.clear();
        if (trend) {
            window.openTrendWindow();
            if (auto* chart = window.findChild<QWidget*>(QStringLiteral("trendChart")))
                trendPaints.watch(*static_cast<QAbstractScrollArea*>(chart)->viewport());
        }
        // A flood's blocks would pile up in the tap and pass for the console's own growth.
        if (mode == QLatin1String("flood"))
            probe.start();
        else
            port.record(true);
        cpuBefore = cpuSeconds();
        QTimer::singleShot(seconds * 1000, [&] {
            openAtEnd = port.isOpen();
            QApplication::quit();
        });
    });
    QApplication::exec();

    if (mode == QLatin1String("silent")) {
        std::printf("messages %zu\n", presenter.messages);
        return 0;
    }
    std::printf("cpu_s %.4f\nreads %zu\nlargest_read %zu\nconnected %d\ntrend_paints %zu\n", cpuSeconds() - cpuBefore,
                port.reads().size(), port.largestRead(), openAtEnd ? 1 : 0, trendPaints.stamps.size());
    if (mode == QLatin1String("flood")) {
        printLateness(probe);
        std::printf("rss_before_kib %ld\nrss_after_kib %ld\n", rssBefore, rssKiB());
    } else {
        writeLiveLog(args[4].toStdString(), port, paints);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    link::QtSerialPort port;
    if (args.size() == 2 && args[1] == QLatin1String("startup"))
        return runStartup(port);
    const bool live = (args.size() == 5 || args.size() == 6) && args[1] == QLatin1String("live");
    const bool flood = args.size() == 4 && args[1] == QLatin1String("flood");
    const bool silent = args.size() == 3 && args[1] == QLatin1String("silent");
    if (!live && !flood && !silent) {
        std::fprintf(stderr, "usage: orvix-bench-console startup | live PORT SECONDS LOG [TRAFFIC_LOG | --trend]"
                             " | flood PORT SECONDS"
                             " | silent PORT\n");
        return 2;
    }
    return runConnected(args, port);
}
