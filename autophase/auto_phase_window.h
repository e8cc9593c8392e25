#pragma once

#include "unit/frames.h"
#include "phase/phase_table.h"
#include "phase_table_model.h"

#include <QWidget>

#include <memory>

class QPushButton;

namespace orvix::link {
class DeviceLink;
class Sleeper;
} // namespace orvix::link

namespace orvix::ui {
class MessagePresenter;
class PhaseSetter;
} // namespace orvix::ui

namespace orvix::autophase {

class PhaseFileDialogs;
class PhasePlotWindow;

// What the auto-phase window works with, all owned elsewhere.
struct AutoPhaseContext {
    link::DeviceLink& deviceLink;
    link::Sleeper& sleeper;
    ui::MessagePresenter& presenter;
    PhaseFileDialogs& dialogs;
    QWidget& mainWindow;
    // The main window's "SYN mode:" and "Phase:", which the phase plot sets.
    ui::PhaseSetter& phaseSetter;
};

// The auto-phase window: runs the scan on the unit, shows the phase table as
// the points arrive, and saves and loads it. Constructing it is loading it.
class AutoPhaseWindow final : public QWidget {
    Q_OBJECT
public:
    explicit AutoPhaseWindow(const AutoPhaseContext& context);
    ~AutoPhaseWindow() override;

    void applyScanPoint(const unit::ScanPoint& point);
    void showScanIdle();
    void showScanBusy();

    const phase::PhaseTable& table() const { return table_; }
    // Nothing until "Phase plot" first opens it.
    PhasePlotWindow* plot() const { return plot_.get(); }

signals:
    // Closed from the title bar: the window is to be unloaded.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void scanAllPhase();
    void stopScan();
    void openData();
    void saveData();
    void back();
    void showPlot();

    AutoPhaseContext context_;
    phase::PhaseTable table_;
    // The model and the plot follow the table: declared after it, they let go of it first.
    PhaseTableModel model_{table_};
    std::unique_ptr<PhasePlotWindow> plot_;
    QPushButton* scanAll_ = nullptr;
    QPushButton* stopScan_ = nullptr;
    QPushButton* openData_ = nullptr;
    QPushButton* saveData_ = nullptr;
    QPushButton* back_ = nullptr;
};

} // namespace orvix::autophase
