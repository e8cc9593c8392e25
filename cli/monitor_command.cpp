// monitor: every status frame the unit sends, as lines on stdout.

#include "commands.h"
#include "exit_status.h"
#include "interrupt_watch.h"
#include "monitor_lines.h"
#include "unit_frame_reader.h"
#include "unit_session.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cmath>

namespace orvix::cli {

int runMonitor(const Invocation& invocation, link::SerialPort& port, link::Sleeper& sleeper)
{
    InterruptWatch interrupts;
    UnitSession session(port, sleeper, unitPortName(invocation), invocation.logFile);
    if (const int status = session.open(); status != kDone)
        return status;

    QEventLoop loop;
    QElapsedTimer clock;
    UnitFrameReader reader;
    std::size_t frames = 0;
    bool readerGone = !writeOut(monitorHeading(invocation.format));
    std::string lines;
    session.onBytes([&](link::Block bytes) {
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        lines.clear();
        link::BlockReading reading = reader.feed(bytes, [&](link::Block frame) {
            if (const std::optional<link::StatusReading> status = link::decodeStatusFrame(frame)) {
                appendMonitorLine(lines, invocation.format, seconds, *status);
                ++frames;
            }
        });
        if (!lines.empty() && !writeOut(lines)) {
            readerGone = true;
            loop.quit();
        }
        return reading;
    });
    session.onPortLost([&loop] { loop.quit(); });
    QObject::connect(&interrupts, &InterruptWatch::interrupt, &loop, &QEventLoop::quit);
    QTimer duration;
    duration.setSingleShot(true);
    duration.setTimerType(Qt::PreciseTimer);
    QObject::connect(&duration, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (invocation.durationSeconds)
        duration.start(static_cast<int>(std::lround(*invocation.durationSeconds * 1000.0)));

    clock.start();
    if (!readerGone && !interrupts.interrupted() && !session.portLost())
        loop.exec();
    session.onBytes({});
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    std::fprintf(stderr, "orvixctl: %zu status frames in %.1f s (%.1f a second), %zu blocks not read as frames (%zu bytes)\n",
                 frames, seconds, seconds > 0 ? static_cast<double>(frames) / seconds : 0.0, reader.strayStretches(),
                 reader.strayBytes());
    if (session.portLost()) {
        std::fprintf(stderr, "orvixctl: the port %s was lost\n", unitPortName(invocation).c_str());
        return kPortLost;
    }
    return kDone;
}

} // namespace orvix::cli
