/*
 * Wraps the platform's file dialogs so that each chooser returns an optional path. Both save
 * choosers use QFileDialog::DontConfirmOverwrite, so the dialog never asks about replacing a file.
 */
#include "trend_file_dialogs.h"

#include "ui/file_filters.h"

#include <QFileDialog>

namespace orvix::trendwindow {

namespace {

// QFileDialog returns an empty string when the user cancels, so an empty path becomes no choice.
std::optional<QString> chosen(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

std::optional<QString> QtTrendFileDialogs::chooseDataToSave(QWidget* parent)
{
    return chosen(QFileDialog::getSaveFileName(parent, {}, {}, QString::fromLatin1(ui::kCsvFilter), nullptr,
                                               QFileDialog::DontConfirmOverwrite));
}

std::optional<QString> QtTrendFileDialogs::chooseDataToOpen(QWidget* parent)
{
    return chosen(QFileDialog::getOpenFileName(parent, {}, {}, QString::fromLatin1(ui::kCsvFilter)));
}

std::optional<QString> QtTrendFileDialogs::choosePictureToSave(QWidget* parent)
{
    return chosen(QFileDialog::getSaveFileName(parent, {}, {}, QString::fromLatin1(ui::kPictureFilter), nullptr,
                                               QFileDialog::DontConfirmOverwrite));
}

} // namespace orvix::trendwindow
