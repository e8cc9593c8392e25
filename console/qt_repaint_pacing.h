#pragma once

#include "repaint_pacing_rule.h"

#include <QTimer>

#include <functional>

namespace orvix::console {

// Draws the live indications as RepaintPacingRule says. The owner stores new
// levels and lamp states as they come, then calls changed(); `draw` asks for
// the repaint of what changed since it last ran.
class QtRepaintPacing {
public:
    explicit QtRepaintPacing(std::function<void()> draw);

    void changed();

private:
    void follow(RepaintPacingRule::Action action);

    std::function<void()> draw_;
    RepaintPacingRule pacing_;
    QTimer wake_;
};

} // namespace orvix::console
