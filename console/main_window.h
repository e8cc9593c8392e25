#pragma once

#include "ui/auto_phase_host.h"
#include "connection.h"
#include "console_front_end.h"
#include "ui/message_presenter.h"
#include "settings_panel.h"
#include "qt_stale_check.h"

#include "link/device_link.h"
#include "link/serial_port.h"
#include "link/sleeper.h"
#include "session/unit_session.h"
#include "trend/clock_text.h"
#include "trend/recording.h"

#include <QWidget>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace orvix::console {

class AlarmStatus;
class LineWindow;
struct MonitorReading;
class QtRepaintPacing;
class SignalIndication;
class TrendFileDialogs;
class TrendWindow;

// The console's main window: settings panel, presets, command buttons, the
// port group, and the live monitor's bars and lamps. It owns the link to the
// unit for the whole run.
class MainWindow final : public QWidget, public ConnectionOutlet {
    Q_OBJECT
public:
    // `now` tells the live monitor when its data grows old.
    MainWindow(link::SerialPort& port, ui::MessagePresenter& presenter, link::Sleeper& sleeper,
               QtStaleCheck::Now now = StaleCheckRule::Clock::now);
    ~MainWindow() override;

    // Fills the port list with these entries, in order, and selects its first entry. The list
    // stays empty until then, so nothing can be connected before it is in; "Connect" says so.
    void listPorts(const std::vector<std::string>& entries);

    link::DeviceLink& deviceLink() { return session_->link(); }
    // The settings record as the panel shows it.
    unit::SettingsRecord currentSettings() const { return panel_->currentSettings(); }
    // "SYN mode:" and "Phase:", as "Use this phase" on the phase plot sets them.
    ui::PhaseSetter& phaseSetter() { return *panel_; }
    // The auto-phase window: opened by "Auto phase", fed every scan point.
    void setAutoPhaseHost(ui::AutoPhaseHost* host) { autoPhase_ = host; }
    // The "Line" window with the link's counters, made on first use (F2, or
    // "Line..." on the connect status).
    void openLineWindow();
    // The "Trend" window on the recording of every status frame since the
    // first connect, made on first use (F3, or "Trend..." on the bars).
    void openTrendWindow();
    const trend::Recording& trendRecording() const { return trendRecording_; }
    // The Trend window's file dialogs; the platform's until then.
    void setTrendFileDialogs(std::unique_ptr<TrendFileDialogs> dialogs);

    void showMessage(const std::string& text) override;
    void setConnectButtonText(const std::string& text) override;
    void setStatusText(const std::string& text) override;
    void showMessageWhenIdle(const std::string& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPortGroup();
    void buildSettingsGroups();
    void buildCommandButtons();
    void offerLineWindow(std::initializer_list<QWidget*> from);
    void offerTrendWindow(QWidget* from);
    void load();

    unit::BlockReading receive(unit::Block block);
    void showReading(const MonitorReading& reading, unit::Block block);
    void showPendingMessages();

    link::SerialPort& port_;
    ui::MessagePresenter& presenter_;
    link::Sleeper& sleeper_;

    std::unique_ptr<SettingsPanel> panel_;
    SignalIndication* signal_ = nullptr;
    AlarmStatus* alarms_ = nullptr;
    std::unique_ptr<QtRepaintPacing> repaint_;
    std::unique_ptr<QtStaleCheck> stale_;
    QComboBox* portList_ = nullptr;
    QPushButton* connectButton_ = nullptr;
    QLabel* status_ = nullptr;
    ui::AutoPhaseHost* autoPhase_ = nullptr;
    std::vector<std::string> pendingMessages_;
    // Made once the panel and the connect button they use are built.
    std::unique_ptr<ConsoleFrontEnd> frontEnd_;
    std::unique_ptr<session::UnitSession> session_;
    std::unique_ptr<Connection> connection_;
    LineWindow* lineWindow_ = nullptr;
    // Kept from the first status frame on, whether or not its window is open.
    trend::Recording trendRecording_{trend::localTimeOfDay};
    std::unique_ptr<TrendFileDialogs> trendDialogs_;
    TrendWindow* trendWindow_ = nullptr;
};

} // namespace orvix::console
