#pragma once

#include "repaint_pacing_rule.h"

#include <QTimer>

#include <functional>

namespace orvix::console {

// Draws the live indications as RepaintPacing says. The owner stores new
// levels and lamp states as they come, then calls changed(); `draw` asks for
// the repaint of what changed since it last ran.
class PacedRepaint {
public:
    explicit PacedRepaint(std::function<void()> draw);

    void changed();

private:
    void follow(RepaintPacing::Action action);

    std::function<void()> draw_;
    RepaintPacing pacing_;
    QTimer wake_;
};

} // namespace orvix::console
