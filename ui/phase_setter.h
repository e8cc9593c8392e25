#pragma once

namespace orvix::ui {

// The main window's "SYN mode:" and "Phase:" as the auto-phase side sets them
// ("Use this phase" on the phase plot): as a technician moving the two
// controls would, the echo label following. Nothing goes to the unit before
// "Save settings".
class PhaseSetter {
public:
    virtual ~PhaseSetter() = default;
    // `syncMode`: 0 for 2T SYNC, 1 for 1T SYNC; `phase` 0..199.
    virtual void setSyncModeAndPhase(int syncMode, int phase) = 0;
};

} // namespace orvix::ui
