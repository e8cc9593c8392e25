#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <vector>

namespace orvix::bench {

// How late the event loop gets round to a timer: a precise single-shot timer
// re-armed on every shot, each shot noting how far past its due time it ran.
class LatenessProbe final : public QObject {
public:
    explicit LatenessProbe(std::chrono::milliseconds interval);

    void start();
    void stop() { timer_.stop(); }
    const std::vector<double>& latenessMs() const { return latenessMs_; }
    // "lateness_p50_ms", "lateness_p99_ms" and "lateness_shots" on standard output.
    void print() const;

private:
    void arm();
    void shot();

    std::chrono::milliseconds interval_;
    QTimer timer_;
    std::int64_t dueNs_ = 0;
    std::vector<double> latenessMs_;
};

} // namespace orvix::bench
