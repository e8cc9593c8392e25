// monitor: every status frame the unit sends, as lines on stdout.

#include "commands.h"

#include "complaint.h"
#include "exit_status.h"
#include "standard_output.h"
#include "monitor_lines.h"
#include "unit/unit_frame_reader.h"
#include "command_session.h"

#include "trace/line_counters.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cmath>

namespace orvix::cli {

namespace {

// The link's counters under the summary line, indented as its details.
void printLineCounts(const trace::LineCounts& counts)
{
    // Prints each newline-ended piece with two leading spaces. For "a\nb\n", at=0 finds end=1 and
    // prints "  a", then at=2 finds end=3 and prints "  b", and at=4 ends the loop.
    const std::string text = trace::lineCountsText(counts);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(end - at), text.c_str() + at);
        at = end + 1;
    }
}

} // namespace

int runMonitor(const Invocation& invocation, link::Port& port, link::Sleeper& sleeper)
{
    // Opens the unit's port under its resolved name, logging traffic to --log's file when one is
    // given.
    CommandSession session(port, sleeper, unitPortName(invocation), invocation.logFile);
    InterruptWatch& interrupts = session.interrupts();

    QEventLoop loop;
    QElapsedTimer clock;
    unit::UnitFrameReader reader;
    std::size_t frames = 0;
    // Set when a write to stdout fails, which ends the loop. The command still ends with kDone
    // unless the port was lost.
    bool readerGone = false;
    // Until the heading is out, lines only accumulate, so the CSV heading always comes first.
    bool headingOut = false;
    std::string lines;
    // Set before connecting: the frames around the connect's reply are shown
    // too, once the heading is out.
    session.onBytes([&](unit::Block bytes) {
        // Times count from clock.start below, just before the connect.
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        // Only frames that decode as a status reading make a line and count. The reading goes back
        // to the session.
        unit::BlockReading reading = reader.feed(bytes, [&](unit::Block frame) {
            if (const std::optional<unit::StatusReading> status = unit::decodeStatusFrame(frame)) {
                appendMonitorLine(lines, invocation.format, seconds, *status);
                ++frames;
            }
        });
        if (headingOut && !lines.empty()) {
            if (!writeOut(lines)) {
                readerGone = true;
                loop.quit();
            }
            lines.clear();
        }
        return reading;
    });
    clock.start();
    // A failed open returns its status before any heading is written.
    if (const int status = session.open(); status != kDone)
        return status;
    // The heading and the lines gathered during the connect go out in one write.
    readerGone = !writeOut(monitorHeading(invocation.format) + lines);
    headingOut = true;
    lines.clear();
    // Set after the open, so a loss during the connect is caught by the portLost() test below
    // instead.
    session.onPortLost([&loop] { loop.quit(); });
    QObject::connect(&interrupts, &InterruptWatch::interrupt, &loop, &QEventLoop::quit);
    QTimer duration;
    duration.setSingleShot(true);
    duration.setTimerType(Qt::PreciseTimer);
    QObject::connect(&duration, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (invocation.durationSeconds)
        duration.start(static_cast<int>(std::lround(*invocation.durationSeconds * 1000.0)));

    // Any of these may already have happened, and a quit() made before exec starts has no effect
    // on it.
    if (!readerGone && !interrupts.interrupted() && !session.portLost())
        loop.exec();
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    // The summary and the counters under it stop here, before the disconnect,
    // so that both count the frames shown, and only those.
    session.onBytes({});
    const auto tenths = [](double value) { return QString::number(value, 'f', 1).toStdString(); };
    complain(said(QT_TRANSLATE_NOOP("orvixctl", "%1 status frames in %2 s (%3 a second), %4 bytes not read as a frame"),
                  {std::to_string(frames), tenths(seconds), tenths(seconds > 0 ? static_cast<double>(frames) / seconds : 0.0),
                   std::to_string(reader.strayBytes())}));
    printLineCounts(session.counters().snapshot());
    if (session.portLost()) {
        complain(said(QT_TRANSLATE_NOOP("orvixctl", "the port %1 was lost"), {unitPortName(invocation)}));
        // A lost port still gets its summary and counters above before the kPortLost exit.
        return kPortLost;
    }
    return kDone;
}

} // namespace orvix::cli
