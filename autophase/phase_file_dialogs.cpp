/*
 * The platform's file dialogs for the phase table and the plot image. An empty path from a dialog
 * becomes no value, which callers treat as cancelled.
 */
#include "phase_file_dialogs.h"

#include "ui/file_filters.h"

#include <QFileDialog>

namespace orvix::autophase {

namespace {

// A filter entry that is a bare pattern shows as just that pattern.
const QString kPhaseData = QString::fromLatin1(kPhaseDataFilter);
const QString kCsv = QString::fromLatin1(ui::kCsvFilter);

// The Qt dialogs return an empty path when cancelled.
std::optional<QString> chosen(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

std::optional<SaveTarget> QtPhaseFileDialogs::chooseSaveFile(QWidget* parent)
{
    // The save dialog starts on the phase data filter. The filter the user leaves selected sets
    // the format, and a path typed with another extension does not change it.
    QString selected = kPhaseData;
    const std::optional<QString> path =
        chosen(QFileDialog::getSaveFileName(parent, {}, {}, kPhaseData + QStringLiteral(";;") + kCsv, &selected,
                                            QFileDialog::DontConfirmOverwrite));
    if (!path)
        return std::nullopt;
    // Any filter other than the CSV one is saved as phase data.
    return SaveTarget{*path, selected == kCsv ? SaveFormat::Csv : SaveFormat::PhaseData};
}

std::optional<QString> QtPhaseFileDialogs::chooseOpenFile(QWidget* parent)
{
    QString selected = kPhaseData;
    // Only the phase data filter is offered. Loading does not read CSV.
    return chosen(QFileDialog::getOpenFileName(parent, {}, {}, kPhaseData, &selected));
}

std::optional<QString> QtPhaseFileDialogs::chooseImageFile(QWidget* parent)
{
    // The picture filter is passed without a selected-filter argument, so no filter choice is read
    // back.
    return chosen(QFileDialog::getSaveFileName(parent, {}, {}, QString::fromLatin1(ui::kPictureFilter)));
}

} // namespace orvix::autophase
