#pragma once

#include "ui/auto_phase_host.h"
#include "auto_phase_window.h"

#include <memory>

namespace orvix::autophase {

// The auto-phase window's lifecycle: not loaded, loaded and hidden, loaded
// and shown. "Auto phase" and the first scan point load it; closing it from
// the title bar unloads it, so the next use starts with a fresh table.
class AutoPhaseController final : public ui::AutoPhaseHost {
public:
    explicit AutoPhaseController(const AutoPhaseContext& context);
    ~AutoPhaseController() override;

    // Shows the window (not modal) in front and disables the main window meanwhile.
    void openAutoPhase() override;
    // Loads the window hidden when the point finds it unloaded.
    void applyScanPoint(const unit::ScanPoint& point) override;
    // The window, if loaded, goes idle with the rows scanned so far, so that
    // they can be saved at once.
    void portLost() override;

    // Nothing while unloaded.
    AutoPhaseWindow* window() const { return window_.get(); }

private:
    AutoPhaseWindow& load();
    void unload();

    AutoPhaseContext context_;
    std::unique_ptr<AutoPhaseWindow> window_;
};

} // namespace orvix::autophase
