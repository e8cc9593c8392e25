#pragma once

#include "autophase/auto_phase_controller.h"
#include "console/connect_progress.h"
#include "console/console_texts.h"
#include "ui/event_loop_sleeper.h"
#include "console/main_window.h"
#include "console/port_list.h"
#include "link/port_by_name.h"
#include "tests/support/chosen_files.h"
#include "tests/support/find_control.h"
#include "tests/support/forwarding_port.h"
#include "tests/support/monitor_state.h"
#include "tests/support/recording_presenter.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvix::testing {

// The program's port, seen from outside: every event it raises and every
// frame written through it, passed on unchanged.
class WatchedPort final : public ForwardingPort {
public:
    using ForwardingPort::ForwardingPort;

    void write(std::span<const std::uint8_t> bytes) override
    {
        if (isOpen() && bytes.size() > 3)
            writtenCodes.push_back(bytes[3]);
        ForwardingPort::write(bytes);
    }

    // Frames written with this command code.
    long written(unit::CommandCode code) const
    {
        return std::count(writtenCodes.begin(), writtenCodes.end(), static_cast<std::uint8_t>(code));
    }
    long count(link::PortEvent event) const { return std::count(events.begin(), events.end(), event); }

    std::vector<link::PortEvent> events;
    std::vector<std::uint8_t> writtenCodes;

private:
    void onEvent(link::PortEvent event) override
    {
        events.push_back(event);
        ForwardingPort::onEvent(event);
    }
};

// The console as the program puts it together, on the program's port (serial
// or network by the name) and event loop, shown on the offscreen platform.
// The port list is built from `names` the way the program builds it from the
// ports named on its command line: by trying each, and listing each;
// messages are recorded.
struct PtyConsole {
    explicit PtyConsole(const std::vector<std::string>& names)
        : window(port, presenter, sleeper)
    {
        window.listPorts(console::buildPortList(names, console::probeBy(port), names));
        window.setAutoPhaseHost(&autoPhase);
        window.show();
    }

    template <typename T>
    T& child(const char* name)
    {
        return control<T>(window, name);
    }

    void click(const char* name) { child<QAbstractButton>(name).click(); }
    QString buttonText() { return child<QAbstractButton>("CommandOpenCom").text(); }
    QString statusText() { return child<QLabel>("ComStatusLabel").text(); }
    QStringList messages() const
    {
        QStringList texts;
        for (const std::string& text : presenter.informed)
            texts << QString::fromStdString(text);
        return texts;
    }

    // Connects as a technician would: a handshake reply that loses to a
    // status frame leaves the port open, so the next click disconnects and
    // the one after tries again. False if no try passed.
    bool connectToUnit()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            click("CommandOpenCom");
            if (statusText() == QLatin1String(console::text::kStatusConnected))
                return true;
            if (port.isOpen())
                click("CommandOpenCom");
        }
        return false;
    }

    // The six bars' levels: CH1..CH3 signal, then CH1..CH3 noise.
    std::array<int, 6> barLevels()
    {
        std::array<int, 6> levels{};
        const char* names[] = {"ch1_s", "ch2_s", "ch3_s", "ch1_n", "ch2_n", "ch3_n"};
        for (std::size_t i = 0; i < levels.size(); ++i)
            levels[i] = barLevel(window, names[i]);
        return levels;
    }

    std::vector<std::string> portEntries()
    {
        std::vector<std::string> entries;
        const QComboBox& list = child<QComboBox>("Combo1Serial");
        for (int i = 0; i < list.count(); ++i)
            entries.push_back(list.itemText(i).toStdString());
        return entries;
    }
    void selectPort(const std::string& entry)
    {
        child<QComboBox>("Combo1Serial").setCurrentText(QString::fromStdString(entry));
    }

    console::ConnectProgress connectWait;
    link::PortByName serial{connectWait};
    WatchedPort port{serial};
    ui::EventLoopSleeper sleeper;
    RecordingPresenter presenter;
    ChosenFiles dialogs;
    console::MainWindow window;
    autophase::AutoPhaseController autoPhase{{window.deviceLink(), sleeper, presenter, dialogs, window, window.phaseSetter()}};
};

} // namespace orvix::testing
