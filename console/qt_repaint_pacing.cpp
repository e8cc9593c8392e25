#include "qt_repaint_pacing.h"

#include <algorithm>

namespace orvix::console {

PacedRepaint::PacedRepaint(std::function<void()> draw) : draw_(std::move(draw))
{
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake_, &QTimer::timeout, &wake_,
                     [this] { follow(pacing_.wokeUp(RepaintPacing::Clock::now())); });
}

void PacedRepaint::changed()
{
    follow(pacing_.changed(RepaintPacing::Clock::now()));
}

void PacedRepaint::follow(RepaintPacing::Action action)
{
    switch (action) {
    case RepaintPacing::Action::Draw:
        wake_.stop();
        draw_();
        break;
    case RepaintPacing::Action::WakeAt: {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(pacing_.wakeAt() - RepaintPacing::Clock::now());
        wake_.start(std::max(wait, std::chrono::milliseconds{0}));
        break;
    }
    case RepaintPacing::Action::Nothing:
        break;
    }
}

} // namespace orvix::console
