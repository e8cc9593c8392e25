#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace orvix::bench {

// A precise timer on the window's thread: how late each shot comes shows
// whether the event loop is still getting round to everything. Each shot
// may also look at something (the bars, the port) through `onShot`.
class EventLoopWatch {
public:
    static constexpr std::chrono::milliseconds kInterval{10};

    EventLoopWatch()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { shot(); });
    }

    void start()
    {
        latenessMs_.clear();
        running_ = true;
        arm();
    }
    void stop()
    {
        running_ = false;
        timer_.stop();
    }

    // Lateness in milliseconds at the given fraction (0..1) of the shots.
    double latenessAt(double fraction) const
    {
        if (latenessMs_.empty())
            return 0.0;
        std::vector<double> sorted = latenessMs_;
        std::sort(sorted.begin(), sorted.end());
        const auto at = static_cast<std::size_t>(fraction * double(sorted.size() - 1));
        return sorted[at];
    }
    std::size_t shots() const { return latenessMs_.size(); }

    std::function<void()> onShot;

private:
    // Each shot is re-armed from when it ran, so lateness is measured against
    // its own due time and the work in onShot never counts against the next.
    void arm()
    {
        clock_.start();
        timer_.start(kInterval);
    }

    void shot()
    {
        const double sinceArmed = double(clock_.nsecsElapsed()) / 1e6;
        latenessMs_.push_back(std::max(0.0, sinceArmed - double(kInterval.count())));
        if (onShot)
            onShot();
        if (running_)
            arm();
    }

    QTimer timer_;
    QElapsedTimer clock_;
    bool running_ = false;
    std::vector<double> latenessMs_;
};

} // namespace orvix::bench
