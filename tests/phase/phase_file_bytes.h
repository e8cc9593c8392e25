#pragma once

// The phase data file's bytes: as the writer makes them, and as they lie on disk.

#include "phase/phase_file.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sstream>

namespace orvix::testing {

inline QByteArray written(const phase::PhaseTable& table)
{
    std::ostringstream out;
    phase::writePhaseFile(table, out);
    return QByteArray::fromStdString(out.str());
}

inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace orvix::testing
