/*
 * Drives StaleCheckRule with one single-shot timer: port events and status frames reach the rule
 * with the current time, and follow() arms the timer at the deadline the rule returns and passes
 * any change of staleness to `show`.
 */
#include "qt_stale_check.h"

#include <algorithm>

namespace orvix::console {

QtStaleCheck::QtStaleCheck(Now now, QObject* parent, std::function<void(bool)> show)
    : now_(std::move(now)), show_(std::move(show))
{
    wake_.setParent(parent);
    wake_.setObjectName(QStringLiteral("staleCheck"));
    wake_.setSingleShot(true);
    // A coarse timer may come early, and only to be armed again.
    wake_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake_, &QTimer::timeout, &wake_, [this] { follow(watch_.wokeUp(now_())); });
}

void QtStaleCheck::portOpened(StaleCheckRule::Clock::time_point at)
{
    follow(watch_.opened(at));
}

void QtStaleCheck::portClosed()
{
    // The rule forgets its armed wake-up on close, so the timer is stopped here to match.
    wake_.stop();
    follow(watch_.closed());
}

void QtStaleCheck::statusFrame()
{
    follow(watch_.statusFrame(now_()));
}

void QtStaleCheck::follow(const StaleCheckRule::Step& step)
{
    if (step.wakeAt) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*step.wakeAt - now_());
        wake_.start(std::max(wait, std::chrono::milliseconds{0}));
    }
    if (step.show)
        show_(*step.show);
}

} // namespace orvix::console
