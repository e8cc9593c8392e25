#pragma once

#include "stale_check_rule.h"

#include <QTimer>

#include <functional>

namespace orvix::console {

// Runs StaleWatch on the window's clock with one single-shot timer, a child
// of `parent` named "staleCheck", and hands each change of staleness to `show`.
class StaleCheck {
public:
    using Now = std::function<StaleWatch::Clock::time_point()>;

    StaleCheck(Now now, QObject* parent, std::function<void(bool stale)> show);

    StaleWatch::Clock::time_point now() const { return now_(); }
    // Counting starts at `at`, when the port opened.
    void portOpened(StaleWatch::Clock::time_point at);
    void portClosed();
    void statusFrame();

private:
    void follow(const StaleWatch::Step& step);

    Now now_;
    std::function<void(bool)> show_;
    StaleWatch watch_;
    QTimer wake_;
};

} // namespace orvix::console
