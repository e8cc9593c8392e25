#include "interrupt_watch.h"

#include "console_events.h"

#include <QMetaObject>

#include <mutex>

namespace orvix::cli {

namespace {

// The POSIX numbers, so that the exit status (128 + the number) is the same
// on both systems; Windows' C library has no SIGHUP.
constexpr int kHangUp = 1;
constexpr int kInterrupt = 2;
constexpr int kTerminate = 15;

int signalFor(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: return kInterrupt;
    case CTRL_CLOSE_EVENT: return kHangUp;
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: return kTerminate;
    default: return 0;
    }
}

std::mutex g_mutex;
InterruptWatch* g_watch = nullptr;  // under g_mutex, like the two below
bool g_taken = false;
HANDLE g_gone = nullptr;  // set when the watch goes

} // namespace

// The routine reaches the watch through here, on the watch's own thread.
struct InterruptWatch::SystemPart {
    static void post(InterruptWatch* watch, int number)
    {
        // Dropped if the watch goes before the event loop delivers it.
        QMetaObject::invokeMethod(watch, [watch, number] { watch->take(number); }, Qt::QueuedConnection);
    }
};

BOOL WINAPI consoleEventRoutine(DWORD event)
{
    const int number = signalFor(event);
    HANDLE gone = nullptr;
    {
        const std::lock_guard lock(g_mutex);
        if (number == 0 || g_watch == nullptr || g_taken)
            return FALSE;
        g_taken = true;
        gone = g_gone;
        InterruptWatch::SystemPart::post(g_watch, number);
    }
    if (number != kInterrupt)
        ::WaitForSingleObject(gone, INFINITE);  // the system gives it a few seconds at most
    return TRUE;
}

InterruptWatch::InterruptWatch() : system_(std::make_unique<SystemPart>())
{
    {
        const std::lock_guard lock(g_mutex);
        g_watch = this;
        g_taken = false;
        if (g_gone != nullptr)
            ::CloseHandle(g_gone);
        g_gone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    ::SetConsoleCtrlHandler(consoleEventRoutine, TRUE);
}

InterruptWatch::~InterruptWatch()
{
    ::SetConsoleCtrlHandler(consoleEventRoutine, FALSE);
    const std::lock_guard lock(g_mutex);
    g_watch = nullptr;
    ::SetEvent(g_gone);
}

std::string InterruptWatch::signalName() const
{
    switch (signal_) {
    case kHangUp: return "HUP";
    case kInterrupt: return "INT";
    case kTerminate: return "TERM";
    default: return std::to_string(signal_);
    }
}

} // namespace orvix::cli
