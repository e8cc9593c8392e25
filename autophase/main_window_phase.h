#pragma once

class QWidget;

namespace orvix::autophase {

// Sets the main window's SYN mode (`Combo_zhuji`) and Phase (`hs_phase`)
// as a technician moving them would: the echo label follows. Nothing goes to
// the unit before "Save settings".
void setMainWindowPhase(QWidget& mainWindow, int syncMode, int phase);

} // namespace orvix::autophase
