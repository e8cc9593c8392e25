/*
 * Shows the phase table as one PhasePlotPanel per sync mode, stacked vertically, above a line for
 * the choice, three buttons and a notice. As a table observer, rowsChanged marks the affected
 * modes stale and starts a single-shot timer. refresh then redraws only the stale panels and
 * recomputes every mode's quietest phase. The choice is the clicked phase, or else the
 * lowest-scoring quietest phase, and showChoice draws it on its own mode's panel. compareWithFile
 * loads a second table into compared_ and draws it as the Compared layer, and savePicture renders
 * the panels to a PNG.
 */
#include "phase_plot_window.h"

#include "ui/translated_text.h"

#include "ui/console_font.h"
#include "ui/message_presenter.h"
#include "ui/phase_setter.h"
#include "phase_file_dialogs.h"
#include "phase/phase_analysis.h"
#include "phase/phase_file_store.h"
#include "phase_plot_panel.h"
#include "phase/phase_plot_series.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace orvix::autophase {

namespace {

// Painting a panel costs far more than entering a point, and a scan brings
// 40 points a second: redrawn ten times a second, the plot still looks live.
constexpr std::chrono::milliseconds kRedrawInterval{100};

// A saved picture's longest side, in pixels: 8192 x 8192 is 256 MB drawn.
constexpr int kPictureSideCap = 8192;

// Whether any value cell of the table holds a noise value.
bool holdsAnyValue(const phase::PhaseTable& table)
{
    // Starting at kFirstValueRow and column 1 skips the heading row and the label column.
    for (int row = phase::kFirstValueRow; row < phase::kTableRows; ++row) {
        for (int column = 1; column < phase::kTableColumns; ++column) {
            if (table.cell(row, column).noise())
                return true;
        }
    }
    return false;
}

QString modeName(int syncMode)
{
    const std::string_view name = unit::kSyncModeNames[static_cast<std::size_t>(syncMode)];
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

PhasePlotWindow::PhasePlotWindow(const PhasePlotContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context)
{
    setObjectName(QStringLiteral("PhasePlot"));
    setWindowTitle(ui::translated(QT_TRANSLATE_NOOP("orvix", "Phase plot")));
    setFont(ui::consoleFont());
    resize(960, 760);  // as large as the screen allows: where it opens makes it fit
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    plots_ = new QWidget(this);
    auto* plotLayout = new QVBoxLayout(plots_);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    // mode is captured by value, so each panel's clicks report its own mode.
    for (int mode = 0; mode < phase::kSyncModes; ++mode) {
        auto* panel = new PhasePlotPanel(mode, plots_);
        panel->setObjectName(QStringLiteral("PlotPanel%1").arg(mode));
        connect(panel, &PhasePlotPanel::phaseClicked, this, [this, mode](int phase) { choose({mode, phase}); });
        plotLayout->addWidget(panel);
        panels_[static_cast<std::size_t>(mode)] = panel;
    }

    choiceText_ = new QLabel(this);
    choiceText_->setObjectName(QStringLiteral("ChosenPhase"));
    // Creates a button with a translated caption and an object name, and wires its clicks to a
    // member action.
    const auto button = [this](const char* name, const char* caption, void (PhasePlotWindow::*action)()) {
        auto* b = new QPushButton(ui::translated(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    useChoice_ = button("UsePhase", QT_TRANSLATE_NOOP("orvix", "Use this phase"), &PhasePlotWindow::useChoice);
    QPushButton* compare = button("CompareFile", QT_TRANSLATE_NOOP("orvix", "Compare with file..."), &PhasePlotWindow::compareWithFile);
    QPushButton* picture = button("SavePicture", QT_TRANSLATE_NOOP("orvix", "Save picture..."), &PhasePlotWindow::savePicture);
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("Notice"));
    notice_->setWordWrap(true);

    auto* controls = new QHBoxLayout;
    controls->addWidget(choiceText_, 1);
    controls->addWidget(useChoice_);
    controls->addWidget(compare);
    controls->addWidget(picture);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plots_, 1);
    layout->addLayout(controls);
    layout->addWidget(notice_);

    // Single-shot, so it fires once per start; rowsChanged starts it again for later changes.
    refresh_.setSingleShot(true);
    refresh_.setInterval(kRedrawInterval);
    connect(&refresh_, &QTimer::timeout, this, &PhasePlotWindow::refresh);
    // Registered here and removed in the destructor, so no notice reaches a destroyed window.
    context_.table.addObserver(*this);

    // Every mode starts stale, so the first refresh draws whatever the table already holds.
    stale_.fill(true);
    refresh();
}

PhasePlotWindow::~PhasePlotWindow()
{
    context_.table.removeObserver(*this);
}

void PhasePlotWindow::rowsChanged(int first, int last)
{
    // Heading rows draw nothing. If only they changed, first ends up past last.
    first = std::max(first, phase::kFirstValueRow);
    if (first > last)
        return;  // the headings: nothing drawn
    const int firstMode = phase::rowPlace(first).syncMode;
    const int lastMode = phase::rowPlace(last).syncMode;
    // Every mode from the first changed row's to the last's is marked.
    for (int mode = firstMode; mode <= lastMode; ++mode)
        stale_[static_cast<std::size_t>(mode)] = true;
    // A running timer is not restarted, so a steady stream of changes is redrawn 100 ms after its
    // first change rather than postponed: at 40 points a second, about four points per redraw.
    if (!refresh_.isActive())
        refresh_.start();
}

void PhasePlotWindow::refresh()
{
    // Stopped in case refresh was called directly, as the constructor does, so a pending timeout
    // does not redraw again.
    refresh_.stop();
    // Computed for all modes, stale or not, and stored in quietest_ for choice().
    const std::array<std::optional<phase::QuietPhase>, phase::kSyncModes> quietest =
        phase::quietestPhases(context_.table);
    for (int mode = 0; mode < phase::kSyncModes; ++mode) {
        const auto m = static_cast<std::size_t>(mode);
        if (!stale_[m])
            continue;
        stale_[m] = false;
        panels_[m]->showLines(PhasePlotPanel::Layer::Current, context_.table);
        panels_[m]->showQuietest(PhasePlotPanel::Layer::Current, quietest[m]);
    }
    quietest_ = quietest;
    showChoice();
}

// A clicked phase always wins. Otherwise the lowest score wins, and because of the strict
// comparison an equal score keeps the earlier mode.
std::optional<PhaseChoice> PhasePlotWindow::choice() const
{
    if (clicked_)
        return clicked_;
    std::optional<PhaseChoice> best;
    double bestScore = 0.0;
    for (int mode = 0; mode < phase::kSyncModes; ++mode) {
        const std::optional<phase::QuietPhase>& quiet = quietest_[static_cast<std::size_t>(mode)];
        if (quiet && (!best || quiet->score < bestScore)) {
            best = PhaseChoice{mode, quiet->phase};
            bestScore = quiet->score;
        }
    }
    return best;
}

void PhasePlotWindow::choose(const PhaseChoice& choice)
{
    clicked_ = choice;
    showChoice();
}

// Every panel is updated, so the line disappears from the mode that no longer holds the choice.
void PhasePlotWindow::showChoice()
{
    const std::optional<PhaseChoice> chosen = choice();
    for (int mode = 0; mode < phase::kSyncModes; ++mode) {
        panels_[static_cast<std::size_t>(mode)]->showChosen(
            chosen && chosen->syncMode == mode ? std::optional<int>(chosen->phase) : std::nullopt);
    }
    choiceText_->setText(chosen ? QCoreApplication::translate("orvix", "Chosen: %1, phase %2").arg(modeName(chosen->syncMode)).arg(chosen->phase)
                                : QCoreApplication::translate("orvix", "Chosen: none, no sync mode has a complete row"));
    // Without a choice there is nothing to hand to the main window.
    useChoice_->setEnabled(chosen.has_value());
}

void PhasePlotWindow::useChoice()
{
    // The choice is recomputed rather than taken from the label, so it matches the current table.
    const std::optional<PhaseChoice> chosen = choice();
    if (!chosen)
        return;
    context_.phaseSetter.setSyncModeAndPhase(chosen->syncMode, chosen->phase);
    notice_->setText(QCoreApplication::translate("orvix", "The main window's SYN mode is now %1 and its Phase %2; "
                                                         "\"Save settings\" there writes them to the unit.")
                         .arg(modeName(chosen->syncMode))
                         .arg(chosen->phase));
}

void PhasePlotWindow::compareWithFile()
{
    // A cancelled dialog leaves the current comparison as it is.
    const std::optional<QString> path = context_.dialogs.chooseOpenFile(this);
    if (!path)
        return;
    // The same loader and rules as "open data", into a table of its own.
    auto compared = std::make_unique<phase::PhaseTable>();
    compared->initialise();
    const std::optional<phase::LoadOutcome> outcome = phase::loadPhaseFile(*compared, *path);
    // No outcome means nothing to draw and nothing more said here.
    if (!outcome)
        return;
    // An empty file, or one with no value at all, would draw nothing and say
    // nothing: it is as wrong a file as one without the heading.
    if (outcome == phase::LoadOutcome::WrongFile || !holdsAnyValue(*compared)) {
        context_.presenter.inform(phase::kWrongFile);
        return;
    }
    compared_ = std::move(compared);
    const std::array<std::optional<phase::QuietPhase>, phase::kSyncModes> quietest = phase::quietestPhases(*compared_);
    // Every mode's compared layer is redrawn; stale_ concerns only the current table.
    for (int mode = 0; mode < phase::kSyncModes; ++mode) {
        const auto m = static_cast<std::size_t>(mode);
        panels_[m]->showLines(PhasePlotPanel::Layer::Compared, *compared_);
        panels_[m]->showQuietest(PhasePlotPanel::Layer::Compared, quietest[m]);
    }
    notice_->setText(QCoreApplication::translate("orvix", "Dashed: %1").arg(QDir::toNativeSeparators(*path)));
}

void PhasePlotWindow::savePicture()
{
    const std::optional<QString> path = context_.dialogs.chooseImageFile(this);
    if (!path)
        return;
    // A window stretched over several screens would make a picture of
    // gigabytes and freeze the window while it is drawn: past the cap it is
    // drawn scaled down, which costs no more than a picture at the cap.
    const QSize size = plots_->size();
    // Sizes within the cap are kept. Example: 9000 x 3000 scales to 8192 wide, about 2730 high,
    // keeping the aspect ratio.
    const QSize capped = size.boundedTo(QSize(kPictureSideCap, kPictureSideCap)) == size
                             ? size
                             : size.scaled(kPictureSideCap, kPictureSideCap, Qt::KeepAspectRatio);
    QPixmap picture(capped);
    // Filled with the window colour first, so any area the render leaves unpainted is not left
    // undefined.
    picture.fill(plots_->palette().window().color());
    {
        QPainter painter(&picture);
        // The factors are 1 when no scaling was needed.
        painter.scale(static_cast<qreal>(capped.width()) / size.width(),
                      static_cast<qreal>(capped.height()) / size.height());
        plots_->render(&painter);
    }
    if (!picture.save(*path, "PNG")) {
        context_.presenter.inform(QCoreApplication::translate("orvix", "Could not save %1").arg(QDir::toNativeSeparators(*path)).toStdString());
        return;
    }
    // The notice mentions the picture only when it was scaled down.
    if (capped != size)
        notice_->setText(QCoreApplication::translate("orvix", "The picture was scaled down to %1 x %2 pixels (at most %3 a side).")
                             .arg(capped.width())
                             .arg(capped.height())
                             .arg(kPictureSideCap));
}

} // namespace orvix::autophase
