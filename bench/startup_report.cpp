/*
 * Lets a program under start-up timing report its figures as name and value lines on stdout. An
 * event filter on the window catches the first paint, stamps it on the monotonic clock and prints
 * the window's size. A second later it prints the resident set and quits the application.
 */
#include "startup_report.h"

#include "process_stats.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace orvix::bench {

namespace {

constexpr int kIdleMs = 1000;

class FirstPaint final : public QObject {
public:
    // Parented to the window, so it is deleted with it; the filter is installed at once so the
    // first paint cannot be missed.
    explicit FirstPaint(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            const std::int64_t ns = monotonicNs();
            // Removed at the first paint, so later paints print nothing and start no further
            // timer.
            window_.removeEventFilter(this);
            std::printf("first_paint_ns %lld\nwindow_width %d\nwindow_height %d\n", static_cast<long long>(ns), window_.width(),
                        window_.height());
            // The second of idleness comes before the resident set is read, and the flush gets
            // every line to the reader before the quit.
            QTimer::singleShot(kIdleMs, [] {
                std::printf("idle_rss_kib %ld\n", rssKiB());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        // Returning false lets the paint reach the window.
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void reportStartup(QWidget& window)
{
    // The window owns the filter through its parent, so the bare new is not leaked.
    new FirstPaint(window);
}

void reportPortsListed()
{
    std::printf("ports_listed_ns %lld\n", static_cast<long long>(monotonicNs()));
}

} // namespace orvix::bench
