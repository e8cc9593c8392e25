/*
 * Measures how late the event loop handles a precise single-shot timer. Each shot notes how many
 * milliseconds past its due time it ran and then re-arms; start clears earlier results.
 */
#include "lateness_probe.h"

#include "percentile.h"
#include "process_stats.h"

#include <cstdio>

namespace orvix::bench {

LatenessProbe::LatenessProbe(std::chrono::milliseconds interval) : interval_(interval)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &LatenessProbe::shot);
}

void LatenessProbe::start()
{
    latenessMs_.clear();
    arm();
}

void LatenessProbe::arm()
{
    // The due time is taken just before starting the timer, so lateness is measured from when the
    // shot should have run.
    dueNs_ = monotonicNs() + std::chrono::nanoseconds(interval_).count();
    timer_.start(interval_);
}

void LatenessProbe::shot()
{
    latenessMs_.push_back(static_cast<double>(monotonicNs() - dueNs_) / 1e6);
    arm();
}

void LatenessProbe::print() const
{
    std::printf("lateness_p50_ms %.3f\nlateness_p99_ms %.3f\nlateness_shots %zu\n", percentile(latenessMs_, 50),
                percentile(latenessMs_, 99), latenessMs_.size());
}

} // namespace orvix::bench
