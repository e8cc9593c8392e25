// orvix-unit-sim: an Orvix unit on a pseudo-terminal, for trying the console
// (its --port option, or the end-to-end tests) without hardware.

#include "outgoing_queue.h"
#include "pty_pair.h"
#include "unit_engine.h"
#include "unit_options.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace {

using namespace orvix;
using sim::Millis;

// Written only by the signal handler and read by serve's loop; a volatile sig_atomic_t is the type
// a handler may safely store to.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

// Blocks SIGTERM and SIGINT except inside ppoll, so a stop can never slip in
// between the check of the flag and the wait. Returns the mask for ppoll.
sigset_t catchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    sigset_t previous;
    // The two signals stay blocked from here on. The returned mask is the old one with both
    // removed, so ppoll unblocks them only while it waits, and a stop then makes ppoll fail with
    // EINTR.
    sigprocmask(SIG_BLOCK, &stops, &previous);
    sigdelset(&previous, SIGTERM);
    sigdelset(&previous, SIGINT);
    return previous;
}

// One line per console frame handled, with the record the unit then holds.
void logHandled(const sim::UnitEngine::Handled& handled)
{
    const unit::SettingsRecord& r = handled.settings;
    // Prints the command code, whether it was replied to, the record's six fields, then three
    // numbers per channel, all on one line.
    std::fprintf(stderr, "%d %s record %d %d %d %d %d %d", handled.code, handled.replied ? "replied" : "dropped",
                 r.antennaMode, r.syncMode, r.tagBandwidth, r.phase, r.rxDelay, r.alarmTime);
    for (const unit::ChannelSensitivity& ch : r.channels)
        std::fprintf(stderr, " %d %d %d", ch.threshold, ch.filter, ch.snr);
    std::fprintf(stderr, "\n");
}

int serve(const sim::UnitOptions& options)
{
    sim::PtyPair pty;
    if (!pty.isOpen()) {
        std::fprintf(stderr, "orvix-unit-sim: %s\n", pty.error().c_str());
        return 1;
    }
    // The path is flushed at once, because stdout is fully buffered when it is a pipe and a reader
    // needs the path before anything else.
    std::printf("%s\n", pty.slavePath().c_str());
    std::fflush(stdout);

    const sigset_t waitMask = catchStopSignals();
    const auto start = std::chrono::steady_clock::now();
    const auto now = [start] {
        return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - start);
    };

    sim::UnitEngine engine(options, now());
    engine.onHandled = logHandled;
    sim::OutgoingQueue outgoing;
    std::uint8_t buffer[1024];

    while (!stopRequested) {
        // POLLOUT is requested only while bytes wait to be written; otherwise a writable master
        // would wake ppoll at once on every pass.
        pollfd pfd{pty.master(), static_cast<short>(POLLIN | (outgoing.empty() ? 0 : POLLOUT)), 0};
        timespec wait{};
        const std::optional<Millis> due = engine.nextDue();
        // The engine's next due time becomes ppoll's timeout: 1250 ms left gives 1 s and 250000000
        // ns. With nothing due the timeout is null, and ppoll waits for input or a signal.
        if (due) {
            const Millis left = std::max(*due - now(), Millis{0});
            wait.tv_sec = static_cast<time_t>(left.count() / 1000);
            wait.tv_nsec = static_cast<long>(left.count() % 1000) * 1000000L;
        }
        // EINTR is how a stop signal arrives; the loop finishes its pass and the while test then
        // ends it.
        if (ppoll(&pfd, 1, due ? &wait : nullptr, &waitMask) < 0 && errno != EINTR) {
            std::perror("orvix-unit-sim: ppoll");
            return 1;
        }

        if (pfd.revents & POLLIN) {
            const ssize_t got = ::read(pty.master(), buffer, sizeof buffer);
            if (got > 0)
                outgoing.push(engine.feed({buffer, static_cast<std::size_t>(got)}, now()));
        }
        // Runs the unit's timeline even when no input came in, for example when ppoll timed out
        // for a status frame.
        outgoing.push(engine.advance(now()));
        if (engine.hungUp()) {
            std::fprintf(stderr, "hung up\n");
            pty.hangUp();
            return 0;
        }
        // Any failure reported by flush ends the program with status 1.
        if (!outgoing.flush(pty.master())) {
            std::perror("orvix-unit-sim: write");
            return 1;
        }
    }
    // Reached only by a stop signal; the hang-up path returns before this report.
    if (outgoing.dropped() > 0)
        std::fprintf(stderr, "%zu bytes dropped: nobody was reading\n", outgoing.dropped());
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // The program name is left out, as parseUnitOptions expects.
    const auto parsed = sim::parseUnitOptions({argv + 1, argv + argc});
    if (std::holds_alternative<sim::ShowHelp>(parsed)) {
        std::fputs(sim::unitOptionsHelp(argv[0]).c_str(), stdout);
        return 0;
    }
    if (std::holds_alternative<sim::ShowVersion>(parsed)) {
        std::puts("orvix-unit-sim " ORVIX_VERSION);
        return 0;
    }
    // Exit status 2 marks a bad command line. Help and version exit 0, and serve returns 1 on an
    // I/O failure.
    if (const auto* complaint = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", argv[0], complaint->c_str(), argv[0]);
        return 2;
    }
    return serve(std::get<sim::UnitOptions>(parsed));
}
