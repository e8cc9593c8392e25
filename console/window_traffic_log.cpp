/*
 * Ties a traffic log to the main window's device link for as long as this object lives. The
 * constructor makes the log a line observer and sends any stop to the window as an idle-time
 * message. The destructor unhooks the log, sends stop messages to stderr instead, then closes the
 * log.
 */
#include "window_traffic_log.h"

#include <QCoreApplication>

#include <cstdio>

namespace orvix::console {

WindowTrafficLog::WindowTrafficLog(MainWindow& window, std::unique_ptr<trace::LogSink> sink, const std::string& path,
                                   link::LineClock clock)
    : window_(window), path_(path), log_(std::move(sink), std::move(clock))
{
    log_.onStop([this](const std::string& why) { window_.showMessageWhenIdle(stopMessage(path_, why)); });
    window_.deviceLink().addLineObserver(log_);
}

WindowTrafficLog::~WindowTrafficLog()
{
    window_.deviceLink().removeLineObserver(log_);
    // Swapped in before close(), so a failure while the log writes out what waits goes to stderr
    // rather than to the window.
    log_.onStop([this](const std::string& why) {
        std::fprintf(stderr, "orvix-console: %s\n", stopMessage(path_, why).c_str());
    });
    log_.close();
}

std::string WindowTrafficLog::stopMessage(const std::string& path, const std::string& why)
{
    return QCoreApplication::translate("orvix", "The traffic log %1 stopped: %2. The console goes on without it.")
        .arg(QString::fromStdString(path), QString::fromStdString(why))
        .toStdString();
}

} // namespace orvix::console
