#pragma once

#include "main_window.h"

#include "trace/traffic_log.h"

#include <memory>
#include <string>

namespace orvix::console {

// The console's `--log FILE`: a traffic log on the window's link for as long
// as this lives. A disk that fails stops the log with one message, shown once
// the window is idle; the console goes on. Failing only as the log closes, it
// is told on stderr, as the window is gone by then.
class WindowTrafficLog {
public:
    WindowTrafficLog(MainWindow& window, std::unique_ptr<trace::LogSink> sink, const std::string& path,
                     link::LineClock clock = link::steadyLineTime);
    // Takes the log off the link and writes out what waits.
    ~WindowTrafficLog();
    WindowTrafficLog(const WindowTrafficLog&) = delete;
    WindowTrafficLog& operator=(const WindowTrafficLog&) = delete;

    // "The traffic log PATH stopped: WHY. The console goes on without it."
    static std::string stopMessage(const std::string& path, const std::string& why);

private:
    MainWindow& window_;
    std::string path_;
    trace::TrafficLog log_;
};

} // namespace orvix::console
