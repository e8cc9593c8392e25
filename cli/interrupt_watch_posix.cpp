#include "interrupt_watch.h"

#include <csignal>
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

InterruptWatch::InterruptWatch()
{
    if (::pipe(pipe_) != 0)
        return;
    for (const int fd : pipe_)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
    g_signalWrite = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &InterruptWatch::onSignalled);
    for (const int number : kWatched)
        handle(number, onSignal);
}

InterruptWatch::~InterruptWatch()
{
    for (const int number : kWatched)
        handle(number, SIG_DFL);
    g_signalWrite = -1;
    delete notifier_;
    for (const int fd : pipe_) {
        if (fd >= 0)
            ::close(fd);
    }
}

void InterruptWatch::onSignalled()
{
    char bytes[8];
    const ssize_t got = ::read(pipe_[0], bytes, sizeof bytes);
    if (got <= 0 || signal_ != 0)
        return;
    signal_ = static_cast<unsigned char>(bytes[0]);
    emit interrupt();
}

} // namespace orvix::cli
