#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace orvix::testing {

// A window's control by its object name; a missing one ends the test run at once,
// since every later step would only fail more obscurely.
template <typename T>
T& control(const QObject& root, const char* name)
{
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return *found;
}

} // namespace orvix::testing
