#include "interrupt_watch.h"

#include <QSocketNotifier>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orvix::cli {

namespace {

constexpr int kWatched[] = {SIGINT, SIGTERM, SIGHUP};

int g_signalWrite = -1;  // the handler may touch nothing else

void onSignal(int number)
{
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(g_signalWrite, &byte, 1);
}

// SA_RESETHAND: the next one takes the default action, so a second Ctrl-C
// ends the program at once.
void handle(int number, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(number, &action, nullptr);
}

} // namespace

// The handler writes the signal's number into a pipe that the event loop
// watches: the one thing a handler may safely do.
struct InterruptWatch::SystemPart {
    int pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
};

InterruptWatch::InterruptWatch() : system_(std::make_unique<SystemPart>())
{
    int* pipe = system_->pipe;
    if (::pipe(pipe) != 0)
        return;
    for (int i = 0; i < 2; ++i)
        ::fcntl(pipe[i], F_SETFD, FD_CLOEXEC);
    ::fcntl(pipe[1], F_SETFL, O_NONBLOCK);
    g_signalWrite = pipe[1];
    system_->notifier = std::make_unique<QSocketNotifier>(pipe[0], QSocketNotifier::Read);
    connect(system_->notifier.get(), &QSocketNotifier::activated, this, [this, pipe] {
        char bytes[8];
        const ssize_t got = ::read(pipe[0], bytes, sizeof bytes);
        if (got > 0)
            take(static_cast<unsigned char>(bytes[0]));
    });
    for (const int number : kWatched)
        handle(number, onSignal);
}

InterruptWatch::~InterruptWatch()
{
    for (const int number : kWatched)
        handle(number, SIG_DFL);
    g_signalWrite = -1;
    system_->notifier.reset();
    for (int i = 0; i < 2; ++i) {
        if (system_->pipe[i] >= 0)
            ::close(system_->pipe[i]);
    }
}

std::string InterruptWatch::signalName() const
{
    const char* name = ::sigabbrev_np(signal_);
    return name ? name : std::to_string(signal_);
}

} // namespace orvix::cli
