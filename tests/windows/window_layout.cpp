// orvix-window-layout DIR: the console's main window as --simulate sets it up,
// connected to the simulated unit and shown once its status frames reach the
// bars, written to DIR as main-window.png and main-window.layout: a line per
// named control, "NAME CLASS X Y WIDTH HEIGHT" in the window's coordinates,
// sorted. The controls' places are fixed, so two systems must write the same
// layout; the picture is for a person to look at.

#include "tests/support/monitor_state.h"
#include "tests/support/recording_presenter.h"

#include "console/main_window.h"
#include "console/port_list.h"
#include "link/core_connect_wait.h"
#include "sim/simulated_port.h"
#include "ui/event_loop_sleeper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStringList>
#include <QTest>

#include <cstdio>

using namespace orvix;

namespace {

// Qt's own inner widgets (scroll bars' and combo boxes' parts) are named qt_*.
QStringList layoutLines(const QWidget& window)
{
    QStringList lines;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !control->isVisibleTo(&window))
            continue;
        const QPoint at = control->mapTo(&window, QPoint(0, 0));
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(name, QLatin1String(control->metaObject()->className()))
                     .arg(at.x())
                     .arg(at.y())
                     .arg(control->width())
                     .arg(control->height());
    }
    lines.sort();
    return lines;
}

int fail(const char* what)
{
    std::fprintf(stderr, "orvix-window-layout: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2)
        return fail("usage: orvix-window-layout DIR");
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral(".")))
        return fail("cannot make the output folder");

    link::CoreConnectWait connectWait;
    link::PortByName port(connectWait);
    sim::offerSimulatedUnit(port);
    ui::EventLoopSleeper sleeper;
    testing::RecordingPresenter presenter;
    console::MainWindow window(port, presenter, sleeper);
    window.listPorts(console::buildPortList({sim::kSimulatedPortName}, console::probeBy(port)));
    window.show();

    testing::control<QAbstractButton>(window, "CommandOpenCom").click();
    if (testing::control<QLabel>(window, "ComStatusLabel").text() != QLatin1String("Connected"))
        return fail("the simulated unit did not connect");
    if (!QTest::qWaitFor([&] { return testing::barLevel(window, "ch1_n") > 0; }, 10000))
        return fail("no status frame reached the bars");

    if (!window.grab().save(dir.filePath(QStringLiteral("main-window.png"))))
        return fail("cannot write main-window.png");
    QFile layout(dir.filePath(QStringLiteral("main-window.layout")));
    if (!layout.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail("cannot write main-window.layout");
    layout.write((layoutLines(window).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return layout.error() == QFile::NoError ? 0 : fail("cannot write main-window.layout");
}
