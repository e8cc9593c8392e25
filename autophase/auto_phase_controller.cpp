/*
 * Creates the auto-phase window on first use and destroys it when it is closed from the title bar.
 * The window's closed signal leads back to unload.
 */
#include "auto_phase_controller.h"

namespace orvix::autophase {

AutoPhaseController::AutoPhaseController(const AutoPhaseContext& context) : context_(context) {}

AutoPhaseController::~AutoPhaseController() = default;

void AutoPhaseController::openAutoPhase()
{
    AutoPhaseWindow& form = load();
    form.show();
    form.raise();
    form.activateWindow();
    context_.mainWindow.setEnabled(false);
}

void AutoPhaseController::applyScanPoint(const unit::ScanPoint& point)
{
    load().applyScanPoint(point);
}

void AutoPhaseController::portLost()
{
    if (window_)
        window_->showScanIdle();
}

AutoPhaseWindow& AutoPhaseController::load()
{
    if (!window_) {
        window_ = std::make_unique<AutoPhaseWindow>(context_);
        // The window itself is the connection's context, so the connection ends when the window is
        // deleted.
        QObject::connect(window_.get(), &AutoPhaseWindow::closed, window_.get(), [this] { unload(); });
    }
    return *window_;
}

// Called from the window's own close event, so it is deleted once that is done.
void AutoPhaseController::unload()
{
    // release() empties window_ at once, so the next load builds a fresh window. deleteLater
    // defers the delete until the window's closeEvent has returned.
    window_.release()->deleteLater();
}

} // namespace orvix::autophase
