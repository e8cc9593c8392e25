/*
 * Builds the console's fixed-size main window from geometry given in twips and wires its parts
 * together. The settings panel and the connect button feed the front end, the front end and the
 * port feed the session, and the session's link feeds the connection, which is given this window.
 * Blocks that arrive between exchanges go to the live monitor. A lost port reaches the connection,
 * the monitor and the auto-phase window. Messages meant for idle times wait until no exchange runs
 * and no modal box is open.
 */
#include "main_window.h"

#include "alarm_status.h"
#include "ui/app_icon.h"
#include "ui/console_font.h"
#include "console_texts.h"
#include "control_help_texts.h"
#include "line_window.h"
#include "network_port_dialog.h"
#include "network_port_entries.h"
#include "preset_buttons.h"
#include "signal_indication.h"
#include "trendwindow/trend_file_dialogs.h"
#include "trendwindow/trend_texts.h"
#include "trendwindow/trend_window.h"
#include "ui/slim_list.h"
#include "ui/translated_text.h"
#include "ui/control_help.h"
#include "ui/reading_order.h"
#include "ui/twips_rect.h"
#include "ui/window_placement.h"
#include "ui/wrapping_button.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <chrono>

namespace orvix::console {

namespace {

// The window's inner size in twips, which ui::px turns into pixels for setFixedSize.
constexpr int kClientWidth = 7470;
constexpr int kClientHeight = 9015;

// Window positions in twips of the groups that others stand over.
constexpr int kSettingsLeft = 240;   // Frame4
constexpr int kSettingsTop = 4200;
constexpr int kShortcutsLeft = 120;  // Frame6, within Frame4
constexpr int kShortcutsTop = 2040;

constexpr const char* kResetQuestion = QT_TRANSLATE_NOOP("orvix", "Reset to factory settings?");

// While an exchange or a modal box runs, a message waits this long before it
// looks again.
constexpr std::chrono::milliseconds kIdleRetry{50};

// ui::describeControls matches kMainWindowHelp entries by object name, so renaming a control loses
// its help.
QGroupBox* addGroup(QWidget* parent, const char* name, const char* caption, const QRect& geometry)
{
    auto* group = new QGroupBox(ui::translated(caption), parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(geometry);
    return group;
}

QLabel* addLabel(QWidget* parent, const char* name, const char* text, const QRect& geometry)
{
    auto* label = new QLabel(ui::translated(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setWordWrap(true);
    return label;
}

template <typename Button = QPushButton>
Button* addButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry)
{
    auto* button = new Button(ui::translated(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// CustomizeWindowHint with only the title, system menu and close hints leaves the title bar
// without minimize and maximize buttons.
MainWindow::MainWindow(link::Port& port, ui::MessagePresenter& presenter, link::Sleeper& sleeper,
                       QtStaleCheck::Now now)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      port_(port),
      presenter_(presenter),
      sleeper_(sleeper),
      trendDialogs_(std::make_unique<trendwindow::QtTrendFileDialogs>())
{
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(ui::translated(text::kWindowTitle));
    setWindowIcon(ui::appIcon());
    setFont(ui::consoleFont());
    setFixedSize(ui::px(kClientWidth), ui::px(kClientHeight));
    // Centred after setFixedSize, so the final size is what gets centred.
    ui::centreOnScreen(*this);

    // Order matters: the panel and the connect button must exist before the front end below takes
    // them.
    buildPortGroup();
    buildSettingsGroups();
    buildCommandButtons();
    placeMonitor(std::move(now));

    frontEnd_ = std::make_unique<ConsoleFrontEnd>(*panel_, presenter_, *connectButton_);
    // The line's counters on the live monitor's clock.
    session_ = std::make_unique<session::UnitSession>(port_, *frontEnd_, sleeper_, [this] {
        // Converted to microseconds since the clock's epoch; monitor_ is read at each call, not
        // captured by value.
        return std::chrono::duration_cast<std::chrono::microseconds>(monitor_->now().time_since_epoch());
    });
    connection_ = std::make_unique<Connection>(port_, session_->link(), *this);
    // The monitor's reading of each block is returned to the session for the line's observers.
    session_->onBytes([this](unit::Block block) { return monitor_->read(block); });
    session_->onPortLost([this] {
        connection_->portLost();
        monitor_->portClosed();
        // The auto-phase window hears of the loss only if autoPhase_ has been set.
        if (autoPhase_)
            autoPhase_->portLost();
    });

    ui::describeControls(*this, kMainWindowHelp);
    // Tabs follow reading order once every control exists; load() comes last.
    ui::orderTabsByReading(*this);
    load();
}

MainWindow::~MainWindow()
{
    // The callbacks capture this, so they are cleared before the connection closes, and nothing
    // the close sets off calls back into this window.
    session_->onBytes({});
    session_->onPortLost({});
    connection_->closeOnExit();
}

void MainWindow::buildPortGroup()
{
    QGroupBox* group = addGroup(this, "Frame1", QT_TRANSLATE_NOOP("orvix", "Port initialization"), ui::twipsRect(240, 0, 6975, 855));
    addLabel(group, "Label4", QT_TRANSLATE_NOOP("orvix", "Port NUM:"), ui::twipsRect(240, 240, 1095, 255));

    portList_ = new ui::SlimList(group);
    portList_->setObjectName(QStringLiteral("Combo1Serial"));
    portList_->setGeometry(ui::twipsRect(1200, 240, 1335, 345));
    QPalette palette = portList_->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 192));
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 192));
    portList_->setPalette(palette);
    offerNetworkPorts(*portList_, askForNetworkPort);

    connectButton_ =
        addButton<ui::WrappingButton>(group, "CommandOpenCom", text::kButtonConnect,
                                      ui::twipsRect(2880, 240, 975, 375));
    connect(connectButton_, &QPushButton::clicked, this,
            [this] {
                const auto clicked = monitor_->now();  // the port opens at once, before the handshake
                connection_->toggle(portList_->currentText().toStdString());
                // Whether the toggle left the port open decides the next step. If it is open, the
                // stale check awaits status frames from the click; if it is closed, the check
                // stops.
                if (port_.isOpen())
                    monitor_->portOpened(clicked);
                else
                    monitor_->portClosed();
                frontEnd_->sayKeptValues();  // after the connection's texts
            });

    QLabel* statusCaption = addLabel(group, "Label3", QT_TRANSLATE_NOOP("orvix", "Connect status:"), ui::twipsRect(4560, 240, 735, 495));
    status_ = addLabel(group, "ComStatusLabel", text::kStatusAtStart, ui::twipsRect(5520, 360, 1335, 375));
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);
    // Both the caption and the status offer the Line window in their context menus.
    offerLineWindow({statusCaption, status_});
}

void MainWindow::buildSettingsGroups()
{
    QGroupBox* common = addGroup(this, "Frame2", QT_TRANSLATE_NOOP("orvix", "Common settings"), ui::twipsRect(240, 960, 3015, 3135));

    QGroupBox* sensitivity =
        addGroup(this, "Frame4", QT_TRANSLATE_NOOP("orvix", "Sensitivity settings"), ui::twipsRect(kSettingsLeft, kSettingsTop, 6975, 2895));
    constexpr const char* kChannelGroups[] = {"Frame41", "Frame42", "Frame43"};
    constexpr const char* kChannelCaptions[] = {QT_TRANSLATE_NOOP("orvix", "CH1 Sensitivity "),
                                                QT_TRANSLATE_NOOP("orvix", "CH2 Sensitivity "),
                                                QT_TRANSLATE_NOOP("orvix", "CH3 Sensitivity ")};
    constexpr int kChannelLefts[] = {360, 2640, 4920};
    std::array<QWidget*, unit::kChannelCount> channels{};
    // Channel groups are placed by their window positions in twips less the sensitivity group's
    // origin: CH1 at (360, 4440) stands at (120, 240) within it.
    for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch)
        channels[ch] = addGroup(sensitivity, kChannelGroups[ch], kChannelCaptions[ch],
                                ui::twipsRect(kChannelLefts[ch] - kSettingsLeft, 4440 - kSettingsTop, 2175, 1695));

    panel_ = std::make_unique<SettingsPanel>(common, channels);

    QGroupBox* shortcuts = addGroup(sensitivity, "Frame6", QT_TRANSLATE_NOOP("orvix", "Sensitivity shortcuts"),
                                    ui::twipsRect(kShortcutsLeft, kShortcutsTop, 6735, 735));
    QLabel* recommend = addLabel(shortcuts, "", QT_TRANSLATE_NOOP("orvix", "Recommend value:"), ui::twipsRect(120, 255, 1560, 315));
    recommend->setAlignment(Qt::AlignCenter);
    // leftTwips and the top 6480 are window positions; subtracting 360 and 6240 makes them
    // relative to the shortcuts group, so the top becomes 240.
    const int windowLeft = kSettingsLeft + kShortcutsLeft;
    const int windowTop = kSettingsTop + kShortcutsTop;
    for (std::size_t i = 0; i < unit::kPresets.size(); ++i) {
        const unit::Preset& preset = unit::kPresets[i];
        const PresetButton& place = kPresetButtons[i];
        // preset.name is copied into a std::string for a terminated c_str. The temporary lasts
        // until addButton returns, and addButton translates the text at once.
        QPushButton* button = addButton(shortcuts, place.name, std::string(preset.name).c_str(),
                                        ui::twipsRect(place.leftTwips - windowLeft, 6480 - windowTop, 855, 375));
        // The preset's values are copied into the lambda when it is connected.
        connect(button, &QPushButton::clicked, this, [this, values = preset.values] { panel_->applyPreset(values); });
        ui::describeControl(*button, {}, QString::fromStdString(presetHelp(preset)));
    }
}

void MainWindow::buildCommandButtons()
{
    constexpr int kTop = 7200;
    constexpr int kWidth = 1455;
    constexpr int kHeight = 495;
    connect(addButton(this, "cmd_load", QT_TRANSLATE_NOOP("orvix", "Read settings"), ui::twipsRect(480, kTop, kWidth, kHeight)),
            &QPushButton::clicked, this, [this] { session_->link().readSettings(); });
    connect(addButton(this, "cmd_save", QT_TRANSLATE_NOOP("orvix", "Save settings"), ui::twipsRect(2160, kTop, kWidth, kHeight)),
            &QPushButton::clicked, this, [this] { session_->link().writeSettings(); });
    connect(addButton(this, "cmd_reset", QT_TRANSLATE_NOOP("orvix", "Reset to factory"), ui::twipsRect(3840, kTop, kWidth, kHeight)),
            &QPushButton::clicked, this, [this] {
                // Only a confirmed question starts the factory reset; declining does nothing.
                if (presenter_.confirmDestructive(kResetQuestion))
                    session_->link().factoryReset();
            });
    connect(addButton(this, "Command6", QT_TRANSLATE_NOOP("orvix", "Auto phase"), ui::twipsRect(5520, kTop, kWidth, kHeight)),
            &QPushButton::clicked, this, [this] {
                // While autoPhase_ is null the button does nothing.
                if (autoPhase_)
                    autoPhase_->openAutoPhase();
            });
}

void MainWindow::placeMonitor(QtStaleCheck::Now now)
{
    // The monitor's bars and lamps are children of this window and are placed here in twips.
    monitor_ = std::make_unique<LiveMonitor>(this, std::move(now));
    monitor_->bars().setGeometry(ui::twipsRect(3600, 960, 3615, 3135));
    monitor_->lamps().setGeometry(ui::twipsRect(240, 7800, 6975, 1095));
    offerTrendWindow(&monitor_->bars());
}

namespace {

// An entry of the context menus of `from` that shows its key, which opens
// it from any of the console's windows: the window's own actions are
// taken by the auto-phase window, which stands over it disabled.
QAction* addWindowAction(QWidget& window, const QString& text, Qt::Key key, std::initializer_list<QWidget*> from)
{
    auto* action = new QAction(text, &window);
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::ApplicationShortcut);
    action->setShortcutVisibleInContextMenu(true);
    window.addAction(action);
    for (QWidget* widget : from) {
        widget->addAction(action);
        // ActionsContextMenu makes the widget's context menu list its actions, this one among
        // them.
        widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    return action;
}

} // namespace

void MainWindow::offerLineWindow(std::initializer_list<QWidget*> from)
{
    connect(addWindowAction(*this, ui::translated(QT_TRANSLATE_NOOP("orvix", "Line...")), Qt::Key_F2, from), &QAction::triggered, this,
            &MainWindow::openLineWindow);
}

void MainWindow::offerTrendWindow(QWidget* from)
{
    connect(addWindowAction(*this, ui::translated(trendwindow::trend_text::kMenuEntry), Qt::Key_F3, {from}),
            &QAction::triggered, this, &MainWindow::openTrendWindow);
}

void MainWindow::openTrendWindow()
{
    // Created on first use, parented to this window and kept; later calls only show it, raise it
    // and activate it.
    if (!trendWindow_) {
        // The trend window reads the monitor's clock, through monitor_ at each call.
        trendWindow_ = new trendwindow::TrendWindow(monitor_->trendRecording(), [this] { return monitor_->now(); }, *trendDialogs_,
                                       presenter_, this);
        ui::placeBesideOrOver(*trendWindow_, *this);
    }
    trendWindow_->show();
    trendWindow_->raise();
    trendWindow_->activateWindow();
}

void MainWindow::setTrendFileDialogs(std::unique_ptr<trendwindow::TrendFileDialogs> dialogs)
{
    trendDialogs_ = std::move(dialogs);
}

void MainWindow::openLineWindow()
{
    if (!lineWindow_) {
        lineWindow_ = new LineWindow(session_->counters(), this);
        lineWindow_->adjustSize();  // its size, before it is first shown, to place it by
        ui::placeBesideOrOver(*lineWindow_, *this);
    }
    lineWindow_->show();
    lineWindow_->raise();
    lineWindow_->activateWindow();
}

void MainWindow::load()
{
    // The lamps start dark (their idle colours) and the bars empty. The port
    // list comes with listPorts(): finding the ports need not hold up the window.
    connection_->setPortListReady(false);
    // A port left open from before is closed.
    if (port_.isOpen())
        port_.close();
    panel_->selectFirstEntries();
}

void MainWindow::listPorts(const std::vector<std::string>& entries)
{
    portList_->clear();
    for (const std::string& entry : entries)
        portList_->addItem(QString::fromStdString(entry));
    portList_->setCurrentIndex(0);
    // The list is marked ready only once its entries are in, so the connection never sees it half
    // filled.
    connection_->setPortListReady(true);
}

void MainWindow::showMessage(const std::string& text)
{
    presenter_.inform(text);
}

void MainWindow::setConnectButtonText(const std::string& text)
{
    // Texts arrive as untranslated source strings and are translated here.
    connectButton_->setText(ui::translated(text));
}

void MainWindow::setStatusText(const std::string& text)
{
    status_->setText(ui::translated(text));
}

void MainWindow::showMessageWhenIdle(const std::string& text)
{
    pendingMessages_.push_back(text);
    // Only the first queued message schedules a check, so one retry chain runs at a time however
    // many messages wait.
    if (pendingMessages_.size() == 1)
        QTimer::singleShot(0, this, &MainWindow::showPendingMessages);
}

void MainWindow::showPendingMessages()
{
    // With the link busy or a modal box open, the whole queue waits for the next retry.
    if (session_->link().busy() || QApplication::activeModalWidget()) {
        QTimer::singleShot(kIdleRetry, this, &MainWindow::showPendingMessages);
        return;
    }
    // The queue is emptied before any message is shown, so a message queued while a box is open
    // starts a new chain rather than being lost or shown twice.
    for (const std::string& text : std::exchange(pendingMessages_, {}))
        presenter_.inform(text);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Disabled, the window stands under the auto-phase window, whose "Back"
    // must lead to it working: like any disabled window it is not closed.
    if (!isEnabled()) {
        event->ignore();
        if (autoPhase_)
            autoPhase_->openAutoPhase();
        return;
    }
    // On an accepted close, the connection closes the port and the stale check stops before the
    // widget itself closes.
    connection_->closeOnExit();
    monitor_->portClosed();
    QWidget::closeEvent(event);
}

} // namespace orvix::console
