#pragma once

#include "autophase/auto_phase_controller.h"
#include "link/device_link.h"
#include "phase/phase_table_text.h"
#include "tests/support/chosen_files.h"
#include "tests/support/fake_port.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/recording_presenter.h"
#include "tests/support/unit_frames.h"
#include "ui/phase_setter.h"

#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace orvix::testing {

// The auto-phase window beside a stand-in main window, on a connected port
// without a unit. Scan points reach the controller the way the live monitor
// passes them: read from whole blocks, once 15 bytes are waiting.
struct AutoPhaseRig {
    FakePort port;
    FakeSleeper sleeper{port};
    RecordingFrontEnd frontEnd;
    link::DeviceLink deviceLink{port, frontEnd, sleeper};
    RecordingPresenter presenter;
    ChosenFiles dialogs;
    QWidget mainWindow;
    // Its "SYN mode:" and "Phase:": the phase plot's own suite sets the real ones.
    struct : ui::PhaseSetter {
        void setSyncModeAndPhase(int, int) override {}
    } phaseSetter;
    autophase::AutoPhaseController controller{{deviceLink, sleeper, presenter, dialogs, mainWindow, phaseSetter}};

    AutoPhaseRig()
    {
        port.open("ttyTEST");
        port.setReceiveThreshold(link::kReceiveThreshold);
        port.setEventHandler([this](link::PortEvent event) {
            if (event != link::PortEvent::BytesReceived)
                return;
            if (const std::optional<unit::ScanPoint> point = unit::decodeScanPoint(port.readAll()))
                controller.applyScanPoint(*point);
        });
        mainWindow.show();
    }

    autophase::AutoPhaseWindow& window() { return *controller.window(); }
    QPushButton& button(const char* name) { return *window().findChild<QPushButton*>(name); }
    std::string cell(int row, int column) { return phase::tableText(window().table(), row, column); }

    // "Scan all phase", "Stop scan", "open data", "Save data", "Back": 1 enabled, 0 not.
    QString buttonStates()
    {
        QString states;
        for (const char* name : {"Command1", "Command5", "Command2", "Command3", "Command4"})
            states += button(name).isEnabled() ? '1' : '0';
        return states;
    }

    // The unit acknowledges each frame with this code 100 ms after it.
    void acknowledge(unit::CommandCode code)
    {
        port.onWrite = [this, code](std::span<const std::uint8_t> frame) {
            if (frame[3] == unit::toByte(code))
                port.deliverAfter(std::chrono::milliseconds{100}, acknowledgement(code));
        };
    }
};

inline const QString kIdle = QStringLiteral("10111");
inline const QString kBusy = QStringLiteral("01000");

} // namespace orvix::testing
