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
    // A scan point as the live monitor decoded it.
    virtual void applyScanPoint(const unit::ScanPoint& point) = 0;
    // The port went away: a scan under way has ended with it.
    virtual void portLost() = 0;
};

} // namespace orvix::ui
