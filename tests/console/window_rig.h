#pragma once

#include "tests/support/scripted_replies.h"

#include "console/main_window.h"
#include "tests/support/fake_port.h"
#include "tests/support/find_control.h"
#include "tests/support/recording_presenter.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>
#include <QtGlobal>

#include <string>
#include <vector>

namespace orvix::testing {

// The main window on a fake port and clock, with a scripted unit behind it.
// The live monitor's data grows old on the same clock.
struct WindowRig {
    explicit WindowRig(std::vector<std::string> entries = {"ttyUSB0"})
        : window(port, presenter, sleeper, [this] { return console::StaleCheckRule::Clock::time_point{} + port.now; })
    {
        window.listPorts(entries);
    }

    template <typename T>
    T& child(const char* name)
    {
        return control<T>(window, name);
    }

    void click(const char* name) { child<QAbstractButton>(name).click(); }

    // Connects to a unit that answers every command.
    void connectToUnit()
    {
        unit.answerEverything();
        click("CommandOpenCom");
        if (!port.isOpen())
            qFatal("the fake unit did not connect");
    }

    // The live monitor's one wake-up, armed for when its data would grow old.
    QTimer& staleCheck() { return child<QTimer>("staleCheck"); }

    // Moves the clock to `time` and runs the stale check as the event loop
    // does when its time has come, without waiting for it. False when none
    // is armed.
    [[nodiscard]] bool checkStaleAt(milliseconds time)
    {
        QTimer& check = staleCheck();
        if (!check.isActive())
            return false;
        port.advanceTo(time);
        QTimerEvent event(check.timerId());
        QCoreApplication::sendEvent(&check, &event);
        return true;
    }

    FakePort port;
    FakeSleeper sleeper{port};
    ScriptedUnit unit{port};
    RecordingPresenter presenter;
    console::MainWindow window;
};

} // namespace orvix::testing
