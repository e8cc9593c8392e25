#include "phase_file_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fstream>
#include <sstream>

namespace orvix::autophase {

namespace {

// Unbuffered, so that a short write shows here: a buffered one would only
// fail in the flush inside commit(), which does not report it. The write
// after a short one fails with the cause.
bool writeAll(QFileDevice& file, const std::string& bytes)
{
    const char* next = bytes.data();
    qint64 left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = file.write(next, left);
        if (written <= 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

} // namespace

std::optional<QString> savePhaseFile(const PhaseTable& table, const QString& path)
{
    std::ostringstream text;
    writePhaseFile(table, text);
    return saveFileBytes(std::move(text).str(), path);
}

std::optional<QString> saveFileBytes(const std::string& bytes, const QString& path)
{
    const auto failed = [&path](const QFileDevice& file) {
        return QStringLiteral("Could not save %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    };

    // A device or a pipe is written as it is: renaming a new file over it
    // would replace the node itself, and it holds no old file to keep.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile device(path);
        if (device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && writeAll(device, bytes))
            return std::nullopt;
        return failed(device);
    }

    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && writeAll(file, bytes) && file.commit())
        return std::nullopt;
    return failed(file);
}

std::optional<LoadOutcome> loadPhaseFile(PhaseTable& table, const QString& path)
{
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!in)
        return std::nullopt;
    // The stream buffer throws when reading fails (a folder opens, then cannot
    // be read; a disk gives up): what was read stays, as with a short file.
    try {
        return readPhaseFile(in, table);
    } catch (const std::ios_base::failure&) {
        return LoadOutcome::EndedEarly;
    }
}

} // namespace orvix::autophase
