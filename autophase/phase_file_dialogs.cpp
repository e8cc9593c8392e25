#include "phase_file_dialogs.h"

#include <QFileDialog>

namespace orvix::autophase {

namespace {

// Description and pattern are both "*.txt".
const QString kFilter = QStringLiteral("*.txt (*.txt)");

std::optional<QString> chosen(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

std::optional<QString> QtPhaseFileDialogs::chooseSaveFile(QWidget* parent)
{
    return chosen(QFileDialog::getSaveFileName(parent, {}, {}, kFilter, nullptr,
                                               QFileDialog::DontConfirmOverwrite));
}

std::optional<QString> QtPhaseFileDialogs::chooseOpenFile(QWidget* parent)
{
    QString selected = kFilter;
    return chosen(QFileDialog::getOpenFileName(parent, {}, {}, kFilter, &selected));
}

} // namespace orvix::autophase
