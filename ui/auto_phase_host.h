#pragma once

#include "unit/frames.h"

namespace orvix::ui {

// The auto-phase window as the main console sees it: the "Auto phase" button
// opens it (or brings it to the front), the live monitor hands it every
// scan point, and the port's loss ends its scan.
class AutoPhaseHost {
public:
    virtual ~AutoPhaseHost() = default;
    virtual void openAutoPhase() = 0;
    // A block whose header is 0xFF 0xFF 0xF8.
    virtual void applyScanPoint(unit::Block block) = 0;
    // The port went away: a scan under way has ended with it.
    virtual void portLost() = 0;
};

} // namespace orvix::ui
