#include "auto_phase_controller.h"

namespace orvix::autophase {

AutoPhaseController::AutoPhaseController(const AutoPhaseLinks& links) : links_(links) {}

AutoPhaseController::~AutoPhaseController() = default;

void AutoPhaseController::openAutoPhase()
{
    Form2& form = load();
    form.show();
    form.raise();
    form.activateWindow();
    links_.mainWindow.setEnabled(false);
}

void AutoPhaseController::applyScanPoint(link::Block block)
{
    load().applyScanPoint(block);
}

Form2& AutoPhaseController::load()
{
    if (!form_) {
        form_ = std::make_unique<Form2>(links_);
        QObject::connect(form_.get(), &Form2::closed, form_.get(), [this] { unload(); });
    }
    return *form_;
}

// Called from the window's own close event, so it is deleted once that is done.
void AutoPhaseController::unload()
{
    form_.release()->deleteLater();
}

} // namespace orvix::autophase
