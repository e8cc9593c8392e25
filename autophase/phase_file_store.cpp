#include "phase_file_store.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <fstream>
#include <sstream>

namespace orvix::autophase {

std::optional<QString> savePhaseFile(const PhaseTable& table, const QString& path)
{
    std::ostringstream text;
    writePhaseFile(table, text);
    const std::string bytes = std::move(text).str();

    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly)
        && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size())
        && file.commit();
    if (saved)
        return std::nullopt;
    return QStringLiteral("Could not save %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
}

std::optional<LoadOutcome> loadPhaseFile(PhaseTable& table, const QString& path)
{
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!in)
        return std::nullopt;
    return readPhaseFile(in, table);
}

} // namespace orvix::autophase
