#pragma once

#include "phase/phase_analysis.h"
#include "phase/phase_table.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace orvix::ui {
class MessagePresenter;
class PhaseSetter;
}

namespace orvix::autophase {

class PhaseFileDialogs;
class PhasePlotPanel;

// What the plot window works with, all owned elsewhere.
struct PhasePlotContext {
    // Followed through its change notices.
    const phase::PhaseTable& table;
    PhaseFileDialogs& dialogs;
    ui::MessagePresenter& presenter;
    // The main window's SYN mode and Phase, which "Use this phase" sets.
    ui::PhaseSetter& phaseSetter;
};

// A phase in one sync mode (0: 2T SYNC, 1: 1T SYNC).
struct PhaseChoice {
    int syncMode = 0;
    int phase = 0;

    friend bool operator==(const PhaseChoice&, const PhaseChoice&) = default;
};

// "Phase plot": the phase table's noise against phase, one panel per sync
// mode, following the table as a scan fills it or a file loads into it. It
// marks each mode's quietest phase, offers the chosen one to the main
// window, draws a second file for comparison, and saves itself as a picture.
class PhasePlotWindow final : public QWidget, private phase::PhaseTableObserver {
    Q_OBJECT
public:
    PhasePlotWindow(const PhasePlotContext& context, QWidget* parent);
    ~PhasePlotWindow() override;

    // The clicked phase, else the quieter mode's quietest; nothing before any complete row.
    std::optional<PhaseChoice> choice() const;
    void choose(const PhaseChoice& choice);

    void useChoice();
    void compareWithFile();
    void savePicture();

    PhasePlotPanel& panel(int syncMode) const { return *panels_[static_cast<std::size_t>(syncMode)]; }
    // The panels together, as the picture shows them.
    QWidget& plots() const { return *plots_; }

private:
    void rowsChanged(int first, int last) override;
    void refresh();
    void showChoice();

    PhasePlotContext context_;
    QWidget* plots_ = nullptr;
    std::array<PhasePlotPanel*, phase::kSyncModes> panels_{};
    QLabel* choiceText_ = nullptr;
    QLabel* notice_ = nullptr;
    QPushButton* useChoice_ = nullptr;

    std::array<bool, phase::kSyncModes> stale_{};
    QTimer refresh_;  // one redraw for all the rows changed meanwhile
    std::array<std::optional<phase::QuietPhase>, phase::kSyncModes> quietest_{};
    std::optional<PhaseChoice> clicked_;
    std::unique_ptr<phase::PhaseTable> compared_;
};

} // namespace orvix::autophase
