#pragma once

#include "tests/console/recording_presenter.h"

#include "autophase/auto_phase_controller.h"
#include "autophase/phase_file_dialogs.h"
#include "console/event_loop_sleeper.h"
#include "console/main_window.h"
#include "link/qt_serial_port.h"

#include <QAbstractButton>
#include <QProcess>
#include <QStringList>
#include <QtGlobal>

#include <memory>

namespace orvix::testing {

// The console as the program builds it (real serial port, event-loop waits,
// the auto-phase window behind "Auto phase"), with messages recorded, facing
// orvix-unit-sim on a pseudo-terminal.
class ConsoleRig {
public:
    explicit ConsoleRig(const QStringList& unitArgs)
    {
        unit_.start(QStringLiteral(ORVIX_UNIT_SIM), unitArgs);
        if (!unit_.waitForStarted() || !unit_.waitForReadyRead(5000))
            qFatal("orvix-unit-sim did not start");
        const std::string path = QString::fromLocal8Bit(unit_.readLine()).trimmed().toStdString();
        window_ = std::make_unique<console::MainWindow>(port_, [path] { return std::vector<std::string>{path}; },
                                                        presenter, sleeper_);
        autoPhase_ = std::make_unique<autophase::AutoPhaseController>(
            autophase::AutoPhaseLinks{window_->deviceLink(), sleeper_, presenter, dialogs_, *window_});
        window_->setAutoPhaseHost(autoPhase_.get());
        window_->show();
    }

    ~ConsoleRig()
    {
        autoPhase_.reset();
        window_.reset();
        unit_.terminate();
        unit_.waitForFinished(5000);
    }

    template <typename T>
    T& child(const char* name)
    {
        T* found = window_->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return *found;
    }
    void click(const char* name) { child<QAbstractButton>(name).click(); }

    // The auto-phase window, opened from the main window.
    autophase::Form2& autoPhaseWindow()
    {
        if (!autoPhase_->window())
            click("Command6");
        return *autoPhase_->window();
    }
    void clickAutoPhase(const char* name)
    {
        autoPhaseWindow().findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    }
    // "Scan all phase", "Stop scan", "open data", "Save data", "Back": 1 enabled, 0 not.
    QString autoPhaseButtons()
    {
        QString states;
        for (const char* name : {"Command1", "Command5", "Command2", "Command3", "Command4"})
            states += autoPhaseWindow().findChild<QAbstractButton*>(QString::fromLatin1(name))->isEnabled() ? '1'
                                                                                                          : '0';
        return states;
    }

    // What the unit has logged on standard error: one line per command handled,
    // "<code> replied|dropped record <the 15 settings it then holds>".
    QStringList unitLog()
    {
        log_ += QString::fromLocal8Bit(unit_.readAllStandardError());
        return log_.split('\n', Qt::SkipEmptyParts);
    }

    link::QtSerialPort& port() { return port_; }

    RecordingPresenter presenter;

private:
    QProcess unit_;
    QString log_;
    link::QtSerialPort port_;
    console::EventLoopSleeper sleeper_;
    autophase::QtPhaseFileDialogs dialogs_;  // the tests save and load no files
    std::unique_ptr<console::MainWindow> window_;
    std::unique_ptr<autophase::AutoPhaseController> autoPhase_;
};

} // namespace orvix::testing
