#include "command_line.h"
#include "link/port_scan.h"

#include "autophase/auto_phase_controller.h"
#include "autophase/phase_file_dialogs.h"
#include "console/connect_progress.h"
#include "ui/event_loop_sleeper.h"
#include "console/console_texts.h"
#include "console/main_window.h"
#include "ui/translated_text.h"
#include "translations/qt_translators.h"
#include "ui/message_box_presenter.h"
#include "console/port_list.h"
#include "console/remembered_ports.h"
#include "console/window_traffic_log.h"
#include "files/broken_pipes.h"
#include "trace/log_sink.h"
#include "link/port_by_name.h"
#include "sim/simulated_port.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

using namespace orvix;

namespace {

// The console's one port, for the whole run: serial or network by the name;
// with --simulate it also reaches the simulated unit.
std::unique_ptr<link::Port> makePort(const app::Options& options, link::ConnectWait& wait)
{
    auto port = std::make_unique<link::PortByName>(wait);
    if (options.simulate)
        sim::offerSimulatedUnit(*port, options.simulatedUnit);
    return port;
}

// The port list's entries: every candidate name tried with the console's
// port; the ones asked for on the command line stay whatever the try says;
// the network ports opened last time at the end.
std::vector<std::string> portEntries(std::vector<std::string> names, const app::Options& options,
                                     link::Port& port)
{
    if (options.simulate)
        names.insert(names.begin(), sim::kSimulatedPortName);
    return console::withRemembered(console::buildPortList(names, console::probeBy(port), options.ports),
                                   console::rememberedNetworkPorts());
}

// --log's file, opened before anything is shown: one that cannot be written
// ends the program with status 2, as a usage error does.
std::unique_ptr<trace::LogFile> openLogOrExit(const std::string& path)
{
    std::string error;
    std::unique_ptr<trace::LogFile> file = trace::LogFile::open(path, error);
    if (!file) {
        const QString complaint = QCoreApplication::translate("orvix", "cannot write the traffic log %1: %2")
                                      .arg(QString::fromStdString(path), QString::fromStdString(error));
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(complaint));
        std::exit(2);
    }
    return file;
}

} // namespace

int main(int argc, char* argv[])
{
    // A --log FIFO or a saved file's pipe whose reader quits is reported, not fatal.
    files::failWritesToBrokenPipes();
    QApplication::setApplicationName(QStringLiteral("orvix-console"));
    QApplication::setApplicationVersion(QStringLiteral(ORVIX_VERSION));
    app::answerHelpAndVersion(argc, argv);

    QApplication application(argc, argv);
    translations::speak(application, translations::chosenLanguage(argc, argv));
    const app::Options options = app::parseCommandLine(application);
    std::unique_ptr<trace::LogFile> logFile = options.logFile ? openLogOrExit(*options.logFile) : nullptr;
    link::PortScan portScan(options.ports);

    console::ConnectProgress connectWait;
    const std::unique_ptr<link::Port> port = makePort(options, connectWait);
    ui::EventLoopSleeper sleeper;
    ui::MessageBoxPresenter presenter(ui::translated(console::text::kWindowTitle));
    console::MainWindow window(*port, presenter, sleeper);
    QApplication::setWindowIcon(window.windowIcon());  // drawn once, for every window and message
    autophase::QtPhaseFileDialogs phaseFileDialogs;
    autophase::AutoPhaseController autoPhase(
        {window.deviceLink(), sleeper, presenter, phaseFileDialogs, window, window.phaseSetter()});
    window.setAutoPhaseHost(&autoPhase);
    console::NetworkPortMemory networkPortMemory;
    window.deviceLink().addLineObserver(networkPortMemory);
    std::optional<console::WindowTrafficLog> trafficLog;
    if (logFile)
        trafficLog.emplace(window, std::move(logFile), *options.logFile);
    portScan.whenFound([&](const std::vector<std::string>& names) {
        window.listPorts(portEntries(names, options, *port));
    });
    window.show();
    return QApplication::exec();
}
