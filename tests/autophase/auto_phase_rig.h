#pragma once

#include "autophase/auto_phase_controller.h"
#include "autophase/phase_file_dialogs.h"
#include "console/message_presenter.h"
#include "link/exchanges.h"
#include "tests/support/fake_serial_port.h"

#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace orvix::testing {

// What the exchanges show, as "ok: text" and "ok-cancel: text".
class RecordingOutlet final : public link::ExchangeOutlet {
public:
    QStringList messages;

    void showMessage(const std::string& text) override { messages << "ok: " + QString::fromStdString(text); }
    void askOkCancel(const std::string& text) override { messages << "ok-cancel: " + QString::fromStdString(text); }
    link::SettingsRecord currentSettings() const override { return {}; }
    void applySettings(const link::SettingsRecord&) override {}
    void setConnectButtonText(const std::string&) override {}
    void setConnectButtonEnabled(bool) override {}
    void setStatusText(const std::string&) override {}
};

class RecordingPresenter final : public console::MessagePresenter {
public:
    QStringList informed;

    void inform(const std::string& text) override { informed << QString::fromStdString(text); }
    bool confirm(const std::string& text) override
    {
        informed << QString::fromStdString(text);
        return true;
    }
};

// The technician's choice in the next dialogs; nothing is a cancel.
class ScriptedDialogs final : public autophase::PhaseFileDialogs {
public:
    std::optional<QString> savePath;
    std::optional<QString> openPath;
    autophase::SaveFormat saveFormat = autophase::SaveFormat::PhaseData;
    std::optional<QString> imagePath;

    std::optional<autophase::SaveTarget> chooseSaveFile(QWidget*) override
    {
        if (!savePath)
            return std::nullopt;
        return autophase::SaveTarget{*savePath, saveFormat};
    }
    std::optional<QString> chooseOpenFile(QWidget*) override { return openPath; }
    std::optional<QString> chooseImageFile(QWidget*) override { return imagePath; }
};

// The auto-phase window beside a stand-in main window, on a connected port
// without a unit. Scan points reach the controller the way the live monitor
// passes them: whole blocks, once 15 bytes are waiting.
struct AutoPhaseRig {
    FakeSerialPort port;
    FakeSleeper sleeper{port};
    RecordingOutlet outlet;
    link::DeviceLink deviceLink{port, outlet, sleeper};
    RecordingPresenter presenter;
    ScriptedDialogs dialogs;
    QWidget mainWindow;
    autophase::AutoPhaseController controller{{deviceLink, sleeper, presenter, dialogs, mainWindow}};

    AutoPhaseRig()
    {
        port.open("ttyTEST");
        port.setReceiveThreshold(link::kReceiveThreshold);
        port.setEventHandler([this](link::PortEvent event) {
            if (event != link::PortEvent::BytesReceived)
                return;
            const std::vector<std::uint8_t> block = port.readAll();
            if (link::hasHeader(block, link::CommandCode::StartScan))
                controller.applyScanPoint(block);
        });
        mainWindow.show();
    }

    autophase::Form2& window() { return *controller.window(); }
    QPushButton& button(const char* name) { return *window().findChild<QPushButton*>(name); }
    std::string cell(int row, int column) { return window().table().text(row, column); }

    // "Scan all phase", "Stop scan", "open data", "Save data", "Back": 1 enabled, 0 not.
    QString buttonStates()
    {
        QString states;
        for (const char* name : {"Command1", "Command5", "Command2", "Command3", "Command4"})
            states += button(name).isEnabled() ? '1' : '0';
        return states;
    }

    // The unit acknowledges each frame with this code 100 ms after it:
    // FF FF code 01, padded to the 24 bytes of a reply.
    void acknowledge(std::uint8_t code)
    {
        port.onWrite = [this, code](std::span<const std::uint8_t> frame) {
            if (frame[3] != code)
                return;
            std::vector<std::uint8_t> ack(link::kReplySize, 0x00);
            ack[0] = ack[1] = 0xFF;
            ack[2] = code;
            ack[3] = 0x01;
            port.deliverAfter(std::chrono::milliseconds{100}, ack);
        };
    }
};

inline const QString kIdle = QStringLiteral("10111");
inline const QString kBusy = QStringLiteral("01000");

} // namespace orvix::testing
