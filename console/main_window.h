#pragma once

#include "ui/auto_phase_host.h"
#include "connection.h"
#include "console_front_end.h"
#include "ui/message_presenter.h"
#include "settings_panel.h"
#include "live_monitor.h"

#include "link/device_link.h"
#include "link/port.h"
#include "link/sleeper.h"
#include "session/unit_session.h"

#include <QWidget>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace orvix::trendwindow {
class TrendFileDialogs;
class TrendWindow;
} // namespace orvix::trendwindow

namespace orvix::console {

class LineWindow;

// The console's main window: the port group, settings panel, presets and
// command buttons, with the live monitor's bars and lamps placed among them.
// It holds the session with the unit for the whole run.
class MainWindow final : public QWidget, public ConnectionOutlet {
    Q_OBJECT
public:
    // `now` tells the live monitor when its data grows old.
    MainWindow(link::Port& port, ui::MessagePresenter& presenter, link::Sleeper& sleeper,
               QtStaleCheck::Now now = LiveMonitor::Clock::now);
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
    void setAutoPhaseHost(ui::AutoPhaseHost* host)
    {
        autoPhase_ = host;
        monitor_->setAutoPhaseHost(host);
    }
    // The "Line" window with the link's counters, made on first use (F2, or
    // "Line..." on the connect status).
    void openLineWindow();
    // The "Trend" window on the recording of every status frame since the
    // first connect, made on first use (F3, or "Trend..." on the bars).
    void openTrendWindow();
    const LiveMonitor& liveMonitor() const { return *monitor_; }
    // The Trend window's file dialogs; the platform's until then.
    void setTrendFileDialogs(std::unique_ptr<trendwindow::TrendFileDialogs> dialogs);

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
    void placeMonitor(QtStaleCheck::Now now);
    void offerTrendWindow(QWidget* from);
    void load();

    void showPendingMessages();

    link::Port& port_;
    ui::MessagePresenter& presenter_;
    link::Sleeper& sleeper_;

    std::unique_ptr<SettingsPanel> panel_;
    // Before the session, whose counters go by its clock.
    std::unique_ptr<LiveMonitor> monitor_;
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
    std::unique_ptr<trendwindow::TrendFileDialogs> trendDialogs_;
    trendwindow::TrendWindow* trendWindow_ = nullptr;
};

} // namespace orvix::console
