/*
 * The auto-phase window: a phase table view and six buttons placed at fixed twip positions. The
 * scan buttons switch between idle and busy as points arrive, and the data buttons save or load
 * the table through the dialogs in the context. scanAllPhase and stopScan send commands to the
 * unit. Each incoming point goes through applyScanPoint into the table, which the model and the
 * plot both read. Closing from the title bar emits closed, so the owner can unload it.
 */
#include "auto_phase_window.h"

#include "ui/translated_text.h"

#include "ui/console_font.h"
#include "ui/control_help.h"
#include "ui/reading_order.h"
#include "ui/window_placement.h"
#include "ui/message_presenter.h"
#include "ui/twips.h"
#include "link/device_link.h"
#include "link/sleeper.h"
#include "phase/phase_csv.h"
#include "phase_file_dialogs.h"
#include "phase/phase_file_store.h"
#include "phase_plot_window.h"
#include "phase_table_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <array>
#include <sstream>

namespace orvix::autophase {

using ui::px;

namespace {

// All positions are in twips, and px turns each one into pixels. The table spans 120 to 4815
// across, and the buttons span 5160 to 6375, inside the 6555 width.
constexpr int kClientWidthTwips = 6555;
constexpr int kClientHeightTwips = 7125;
constexpr int kTableLeftTwips = 120;
constexpr int kTableTopTwips = 120;
constexpr int kTableWidthTwips = 4695;
constexpr int kTableHeightTwips = 6855;
// Button tops step by 840 from 960 to 5160, with a height of 495. The last button ends at 5655,
// well inside the 7125 height.
constexpr int kButtonLeftTwips = 5160;
constexpr int kButtonWidthTwips = 1215;
constexpr int kButtonHeightTwips = 495;
// How long stopScan waits after telling the unit to stop, before it sets the buttons idle.
constexpr std::chrono::milliseconds kStopSettle{200};
constexpr const char* kTitle = QT_TRANSLATE_NOOP("orvix", "Auto phase");
constexpr const char* kScanAllPhase = QT_TRANSLATE_NOOP("orvix", "Scan all phase");

// Keyed by object name, so each entry matches a control named in the constructor. The plot
// button's entry has no name of its own.
const std::array<ui::ControlHelp, 7> kHelp = {{
    {"grid", QT_TRANSLATE_NOOP("orvix", "Phase table"),
     QT_TRANSLATE_NOOP("orvix", "Each channel's noise at each phase of both sync modes; the arrow keys move in it, Tab leaves it")},
    {"CommandPhasePlot", nullptr, QT_TRANSLATE_NOOP("orvix", "Draw the table as noise against phase, and pick a phase for the main window")},
    {"Command1", nullptr, QT_TRANSLATE_NOOP("orvix", "Scan the 400 points (200 phases in each sync mode) into the table")},
    {"Command5", nullptr, QT_TRANSLATE_NOOP("orvix", "Stop the scan on the unit")},
    {"Command2", nullptr, QT_TRANSLATE_NOOP("orvix", "Load a phase data file into the table")},
    {"Command3", nullptr, QT_TRANSLATE_NOOP("orvix", "Save the table as a phase data file or as CSV")},
    {"Command4", nullptr, QT_TRANSLATE_NOOP("orvix", "Back to the main window (Esc)")},
}};

// How far a scan has come, in the title, as the window has no free room:
// the points the table holds ("data error" included) of the 400.
QString scanTitle(const phase::PhaseTable& table)
{
    // A row counts when its column-1 cell differs from a default cell. With 37 such rows the title
    // reads "Auto phase - 37/400 points".
    int rows = 0;
    for (int row = phase::kFirstValueRow; row < phase::kTableRows; ++row)
        rows += table.cell(row, 1) == phase::PhaseCell{} ? 0 : 1;
    return QCoreApplication::translate("orvix", "%1 - %2/%3 points")
        .arg(ui::translated(kTitle))
        .arg(rows)
        .arg(phase::kTableRows - phase::kFirstValueRow);
}

void centreOnScreen(QWidget& window, const QWidget& mainWindow)
{
    // Uses the main window's screen, or the primary screen if it has none. With no screen at all,
    // the window keeps its position.
    const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), window.size());
    // Uses the available geometry, so the window is centred in the area left free by taskbars and
    // docks, not over them.
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

// Returns nothing on success, or the failure message. The CSV is built in memory first and then
// written through the same byte-saving path as the phase data file.
std::optional<QString> saveTable(const phase::PhaseTable& table, const SaveTarget& target)
{
    if (target.format == SaveFormat::PhaseData)
        return phase::savePhaseFile(table, target.path);
    std::ostringstream csv;
    phase::writePhaseCsv(table, csv);
    return phase::saveFileBytes(std::move(csv).str(), target.path);
}

} // namespace

AutoPhaseWindow::AutoPhaseWindow(const AutoPhaseContext& context) : context_(context)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(ui::translated(kTitle));
    // CustomizeWindowHint with only a title and a close button leaves no minimise or maximise
    // buttons. setFixedSize below blocks resizing as well.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(px(kClientWidthTwips), px(kClientHeightTwips));
    setWindowIcon(context_.mainWindow.windowIcon());
    centreOnScreen(*this, context_.mainWindow);
    setFont(ui::consoleFont());

    // The view reads through model_, so it shows table_ as the table changes.
    auto* view = new PhaseTableView(model_, this);
    view->setObjectName(QStringLiteral("grid"));
    view->setGeometry(px(kTableLeftTwips), px(kTableTopTwips), px(kTableWidthTwips), px(kTableHeightTwips));

    // Each button is parented to this window, which deletes it. The caption is a source string,
    // translated when the button is made.
    const auto button = [this](const char* name, const char* caption, int topTwips,
                               void (AutoPhaseWindow::*action)()) {
        auto* b = new QPushButton(ui::translated(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(px(kButtonLeftTwips), px(topTwips), px(kButtonWidthTwips), px(kButtonHeightTwips));
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    scanAll_ = button("Command1", kScanAllPhase, 1800, &AutoPhaseWindow::scanAllPhase);
    stopScan_ = button("Command5", QT_TRANSLATE_NOOP("orvix", "Stop scan"), 2640, &AutoPhaseWindow::stopScan);
    openData_ = button("Command2", QT_TRANSLATE_NOOP("orvix", "open data"), 3480, &AutoPhaseWindow::openData);
    saveData_ = button("Command3", QT_TRANSLATE_NOOP("orvix", "Save data"), 4320, &AutoPhaseWindow::saveData);
    back_ = button("Command4", QT_TRANSLATE_NOOP("orvix", "Back"), 5160, &AutoPhaseWindow::back);
    // Not one of the buttons the scan state switches: the plot is most use during a scan.
    button("CommandPhasePlot", QT_TRANSLATE_NOOP("orvix", "Phase plot"), 960, &AutoPhaseWindow::showPlot);

    // Escape is "Back", and does nothing while a scan keeps "Back" disabled.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, back_, &QPushButton::click);
    // The main window's keys (F2, F3) work here too, where it stands disabled.
    addActions(context_.mainWindow.actions());
    // Runs after every control has its object name, since kHelp finds the controls by name.
    ui::describeControls(*this, kHelp);
    // Runs after all controls exist, so the tab order covers every one of them.
    ui::orderTabsByReading(*this);

    table_.initialise();
    // A new window starts idle, with the scan buttons enabled. A window created by an arriving
    // point turns busy at once in applyScanPoint.
    showScanIdle();
}

AutoPhaseWindow::~AutoPhaseWindow() = default;

void AutoPhaseWindow::applyScanPoint(const unit::ScanPoint& point)
{
    const phase::ScanNotice notice = table_.applyScanPoint(point);
    setWindowTitle(scanTitle(table_));
    // Each point turns the buttons busy, including a point that arrives after Stop scan. Only the
    // point that completes the table sets them back to idle.
    showScanBusy();
    if (notice == phase::ScanNotice::Complete)
        showScanIdle();
}

void AutoPhaseWindow::showScanIdle()
{
    scanAll_->setEnabled(true);
    stopScan_->setEnabled(false);
    openData_->setEnabled(true);
    saveData_->setEnabled(true);
    back_->setEnabled(true);
}

void AutoPhaseWindow::showScanBusy()
{
    scanAll_->setEnabled(false);
    stopScan_->setEnabled(true);
    openData_->setEnabled(false);
    saveData_->setEnabled(false);
    back_->setEnabled(false);
}

void AutoPhaseWindow::scanAllPhase()
{
    // The title then shows 0 points. The buttons stay idle until the first point arrives and
    // applyScanPoint turns them busy.
    table_.clear();
    setWindowTitle(scanTitle(table_));
    scanAll_->setText(ui::translated(kScanAllPhase));
    context_.deviceLink.startScan();
}

void AutoPhaseWindow::stopScan()
{
    context_.deviceLink.stopScan();
    // Gives the unit time to stop before the buttons go idle; a point that
    // still arrives after this turns them busy again.
    context_.sleeper.sleep(kStopSettle);
    showScanIdle();
}

void AutoPhaseWindow::saveData()
{
    // Nothing happens if the dialog is cancelled, and the table is left as it was.
    const std::optional<SaveTarget> target = context_.dialogs.chooseSaveFile(this);
    if (!target)
        return;
    // Redraws the window where the dialog covered it, before the save blocks the event loop.
    repaint();
    if (const std::optional<QString> failure = saveTable(table_, *target)) {
        context_.presenter.inform(failure->toStdString());
        return;
    }
    // Reached only when the save succeeded. A failure is shown, and the table's top row stays as
    // it was.
    table_.setTopRow(phase::kFirstValueRow);
}

void AutoPhaseWindow::openData()
{
    const std::optional<QString> path = context_.dialogs.chooseOpenFile(this);
    if (!path)
        return;
    repaint();
    // No outcome means the file could not be opened, and then nothing is shown. On EndedEarly the
    // rows read so far stay in the table, and no message is given.
    const std::optional<phase::LoadOutcome> outcome = phase::loadPhaseFile(table_, *path);
    if (outcome == phase::LoadOutcome::Loaded) {
        table_.setTopRow(phase::kFirstValueRow);
        // The title drops the point count a scan put there.
        setWindowTitle(ui::translated(kTitle));
    }
    else if (outcome == phase::LoadOutcome::WrongFile)
        context_.presenter.inform(phase::kWrongFile);
}

void AutoPhaseWindow::back()
{
    // The window is only hidden, so its table and its plot survive until it is closed from the
    // title bar.
    context_.mainWindow.show();
    context_.mainWindow.setEnabled(true);
    hide();
}

void AutoPhaseWindow::showPlot()
{
    // Built once and placed beside this window only then. Later calls show it where the user left
    // it.
    if (!plot_) {
        plot_ = std::make_unique<PhasePlotWindow>(
            PhasePlotContext{table_, context_.dialogs, context_.presenter, context_.phaseSetter}, this);
        ui::placeBesideOrOver(*plot_, *this);
    }
    plot_->show();
    plot_->raise();
    plot_->activateWindow();
}

void AutoPhaseWindow::closeEvent(QCloseEvent* event)
{
    back();
    // back runs first to re-enable the main window. closed is emitted last, and the owner defers
    // the delete until this handler has returned.
    event->accept();
    emit closed();
}

} // namespace orvix::autophase
