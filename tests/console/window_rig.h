#pragma once

#include "scripted_unit.h"

#include "console/main_window.h"
#include "tests/support/fake_serial_port.h"
#include "tests/support/find_control.h"
#include "tests/support/recording_presenter.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QtGlobal>

#include <string>
#include <vector>

namespace orvix::testing {

// The main window on a fake port and clock, with a scripted unit behind it.
struct WindowRig {
    explicit WindowRig(std::vector<std::string> entries = {"ttyUSB0"})
        : window(port, presenter, sleeper)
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

    FakeSerialPort port;
    FakeSleeper sleeper{port};
    ScriptedUnit unit{port};
    RecordingPresenter presenter;
    console::MainWindow window;
};

} // namespace orvix::testing
