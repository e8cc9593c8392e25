#pragma once

#include "stale_check_rule.h"

#include <QTimer>

#include <functional>

namespace orvix::console {

// Runs StaleCheckRule on the window's clock with one single-shot timer, a child
// of `parent` named "staleCheck", and hands each change of staleness to `show`.
class QtStaleCheck {
public:
    using Now = std::function<StaleCheckRule::Clock::time_point()>;

    QtStaleCheck(Now now, QObject* parent, std::function<void(bool stale)> show);

    StaleCheckRule::Clock::time_point now() const { return now_(); }
    // Counting starts at `at`, when the port opened.
    void portOpened(StaleCheckRule::Clock::time_point at);
    void portClosed();
    void statusFrame();

private:
    void follow(const StaleCheckRule::Step& step);

    Now now_;
    std::function<void(bool)> show_;
    StaleCheckRule watch_;
    QTimer wake_;
};

} // namespace orvix::console
