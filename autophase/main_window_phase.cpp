/*
 * Sets the main window's sync-mode combo box and phase scroll bar, found by object name. A control
 * that is not found is skipped.
 */
#include "main_window_phase.h"

#include <QComboBox>
#include <QScrollBar>

namespace orvix::autophase {

void setMainWindowPhase(QWidget& mainWindow, int syncMode, int phase)
{
    if (auto* mode = mainWindow.findChild<QComboBox*>(QStringLiteral("Combo_zhuji")))
        mode->setCurrentIndex(syncMode);
    if (auto* bar = mainWindow.findChild<QScrollBar*>(QStringLiteral("hs_phase")))
        bar->setValue(phase);
}

} // namespace orvix::autophase
