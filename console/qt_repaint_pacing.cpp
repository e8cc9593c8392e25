/*
 * Connects RepaintPacingRule to one single-shot precise QTimer: each change or timeout asks the
 * rule for an action, and follow() draws, arms the timer or does nothing.
 */
#include "qt_repaint_pacing.h"

#include <algorithm>

namespace orvix::console {

QtRepaintPacing::QtRepaintPacing(std::function<void()> draw) : draw_(std::move(draw))
{
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake_, &QTimer::timeout, &wake_,
                     [this] { follow(pacing_.wokeUp(RepaintPacingRule::Clock::now())); });
}

void QtRepaintPacing::changed()
{
    follow(pacing_.changed(RepaintPacingRule::Clock::now()));
}

void QtRepaintPacing::follow(RepaintPacingRule::Action action)
{
    switch (action) {
    case RepaintPacingRule::Action::Draw:
        wake_.stop();
        draw_();
        break;
    case RepaintPacingRule::Action::WakeAt: {
        // The wait is rounded up to whole milliseconds so the timer never fires before wakeAt(); a
        // time already past gives zero, and the timer fires at once.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(pacing_.wakeAt() - RepaintPacingRule::Clock::now());
        wake_.start(std::max(wait, std::chrono::milliseconds{0}));
        break;
    }
    case RepaintPacingRule::Action::Nothing:
        break;
    }
}

} // namespace orvix::console
