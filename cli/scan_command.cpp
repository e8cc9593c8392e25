// scan: a full phase scan into the console's phase table, its files and the
// quietest phase of each sync mode.

#include "commands.h"

#include "complaint.h"
#include "exit_status.h"
#include "output_targets.h"
#include "progress_bar.h"
#include "standard_output.h"
#include "unit/unit_frame_reader.h"
#include "command_session.h"

#include "phase/phase_analysis.h"
#include "phase/phase_csv.h"
#include "phase/phase_file_store.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

#include <chrono>
#include <sstream>

namespace orvix::cli {

namespace {

constexpr int kScanPoints = unit::kScanPointsPerScan;
// A scan whose points stop coming for this long has stopped on the unit's side.
constexpr std::chrono::milliseconds kStallLimit{5000};
constexpr std::chrono::milliseconds kProgressInterval{100};

// The progress line, redrawn in place on stderr while it is a terminal, as
// wide as the terminal is at each redraw.
class Progress {
public:
    Progress() : shown_(isTerminal(stderr)) {}

    void draw(int points, std::chrono::milliseconds elapsed)
    {
        if (!shown_)
            return;
        const int columns = terminalColumns(stderr);
        std::string line = progressLine(points, kScanPoints, elapsed, columns);
        const std::size_t length = line.size();
        // Covers a longer line drawn before, as far as it still fits.
        line.resize(std::clamp(drawn_, length, static_cast<std::size_t>(std::max(columns - 1, 0))), ' ');
        drawn_ = length;
        std::fprintf(stderr, "\r%s", line.c_str());
        std::fflush(stderr);
    }
    void end()
    {
        if (shown_ && drawn_ > 0)
            std::fputs("\n", stderr);
        drawn_ = 0;
    }

private:
    bool shown_;
    std::size_t drawn_ = 0;
};

std::string quietestLines(const phase::PhaseTable& table)
{
    const auto quietest = phase::quietestPhases(table);
    std::string text;
    for (int mode = 0; mode < phase::kSyncModes; ++mode) {
        const std::optional<phase::QuietPhase>& quiet = quietest[static_cast<std::size_t>(mode)];
        const std::string name(unit::kSyncModeNames[static_cast<std::size_t>(mode)]);
        if (!quiet) {
            text += name + " quietest phase: none (no complete row)\n";
            continue;
        }
        char line[160];
        std::snprintf(line, sizeof line, "%s quietest phase: %d (noise %d %d %d, score %.1f)\n", name.c_str(),
                      quiet->phase, quiet->noise[0], quiet->noise[1], quiet->noise[2], quiet->score);
        text += line;
    }
    return text;
}

// One file's text, to its file (replaced whole once written) or to stdout;
// false, with a complaint, if it could not be written.
bool writeTarget(const OutputTarget& target, const std::string& text)
{
    if (target.standardOutput)
        return writeOut(text);
    if (const std::optional<QString> error = phase::saveFileBytes(text, QString::fromStdString(target.path))) {
        complain(error->toStdString());
        return false;
    }
    return true;
}

// The files asked for; false if one could not be written.
bool writeFiles(const ScanOutputs& outputs, const phase::PhaseTable& table)
{
    bool written = true;
    if (outputs.phaseFile) {
        std::ostringstream text;
        phase::writePhaseFile(table, text);
        written = writeTarget(*outputs.phaseFile, text.str()) && written;
    }
    if (outputs.csv) {
        std::ostringstream text;
        phase::writePhaseCsv(table, text);
        written = writeTarget(*outputs.csv, text.str()) && written;
    }
    return written;
}

} // namespace

int runScan(const Invocation& invocation, link::Port& port, link::Sleeper& sleeper)
{
    const CheckedOutputs checked = checkScanOutputs(invocation);
    if (checked.status != kDone) {
        complain(said(checked.complaint));
        return checked.status;
    }
    CommandSession session(port, sleeper, unitPortName(invocation), invocation.logFile);
    InterruptWatch& interrupts = session.interrupts();
    if (const int status = session.open(); status != kDone)
        return status;
    if (const std::optional<int> stopped = session.interruptedStatus())
        return *stopped;  // during the connect exchange: no scan started

    phase::PhaseTable table;
    table.initialise();
    unit::UnitFrameReader reader;
    Progress progress;
    QElapsedTimer clock;
    QEventLoop loop;
    QTimer stall;
    stall.setSingleShot(true);
    QObject::connect(&stall, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer redraw;
    int points = 0;
    bool complete = false;
    const auto elapsed = [&clock] { return std::chrono::milliseconds{clock.elapsed()}; };

    session.onBytes([&](unit::Block bytes) {
        return reader.feed(bytes, [&](unit::Block frame) {
            const std::optional<unit::ScanPoint> point = unit::decodeScanPoint(frame);
            if (!point || complete)
                return;
            ++points;
            stall.start(kStallLimit);
            if (table.applyScanPoint(*point) == phase::ScanNotice::Complete) {
                complete = true;
                loop.quit();
            }
        });
    });
    session.onPortLost([&loop] { loop.quit(); });
    QObject::connect(&interrupts, &InterruptWatch::interrupt, &loop, &QEventLoop::quit);
    QObject::connect(&redraw, &QTimer::timeout, [&] { progress.draw(points, elapsed()); });

    if (const int status = session.startScan(); status != kDone)
        return status;
    clock.start();
    stall.start(kStallLimit);
    redraw.start(kProgressInterval);
    progress.draw(points, elapsed());
    if (!interrupts.interrupted() && !session.portLost())
        loop.exec();
    redraw.stop();
    progress.draw(points, elapsed());
    progress.end();
    session.onBytes({});

    if (session.portLost()) {
        complain(said(QT_TRANSLATE_NOOP("orvixctl", "the port %1 was lost during the scan, after %2 points"),
                      {unitPortName(invocation), std::to_string(points)}));
        return kPortLost;
    }
    if (!complete) {
        const bool interrupted = interrupts.interrupted();
        if (!interrupted)
            complain(said(QT_TRANSLATE_NOOP("orvixctl", "the scan stopped coming after %1 of %2 points"),
                          {std::to_string(points), std::to_string(kScanPoints)}));
        const int stopped = session.stopScan();
        if (stopped != kDone)
            return stopped;
        if (!interrupted)
            return kUnitFailed;
        const int status = *session.interruptedStatus();
        complain(said(QT_TRANSLATE_NOOP("orvixctl", "scan stopped after %1 points; no file written"), {std::to_string(points)}));
        return status;
    }
    session.close();
    const bool written = writeFiles(checked.outputs, table);
    // Beside a file on stdout, the summary goes to stderr rather than into it.
    if (checked.outputs.anyOnStandardOutput())
        std::fputs(quietestLines(table).c_str(), stderr);
    else
        writeOut(quietestLines(table));
    return written ? kDone : kUnitFailed;
}

} // namespace orvix::cli
