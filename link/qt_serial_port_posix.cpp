#include "qt_serial_port.h"
#include "qt_serial_port_system.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <limits>
#include <optional>

#include <signal.h>
#include <sys/stat.h>

namespace orvix::link {

namespace {

// The device node QSerialPort opens for a name: a path as given, a bare name
// under /dev. Looking the name up among the listed ports instead would miss
// the nodes that list leaves out, pseudo-terminals among them.
QString systemLocation(const std::string& name)
{
    const QString qname = QString::fromStdString(name);
    if (qname.startsWith(u'/') || qname.startsWith(u"./") || qname.startsWith(u"../"))
        return qname;
    return QStringLiteral("/dev/") + qname;
}

// The device itself behind a name: QSerialPort names its lock file after
// the port name, so every name of one device (a /dev/serial/by-id link, a
// path through other links) must come to the same one to share that lock.
// This also keeps a long path from making a lock file name too long.
QString deviceOf(const std::string& name)
{
    const QString device = QFileInfo(systemLocation(name)).canonicalFilePath();
    return device.isEmpty() ? QString::fromStdString(name) : device;
}

// The lock file QSerialPort keeps for a device - QLockFile's "LCK..NAME", NAME
// the device's path under /dev with '/' as '_', in the first of the usual lock
// folders that holds one - when the process it names no longer exists.
std::optional<QString> staleLockFile(const QString& device)
{
    QString portName = device;
    if (portName.startsWith(QLatin1String("/dev/")))
        portName.remove(0, 5);
    portName.replace(u'/', u'_');
    for (const char* folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp", "/var/tmp",
                               "/var/lock/lockdev", "/run/lock"}) {
        QFile lock(QString::fromLatin1(folder) + QLatin1String("/LCK..") + portName);
        if (!lock.open(QIODevice::ReadOnly))
            continue;
        bool number = false;
        const qlonglong pid = lock.readLine().trimmed().toLongLong(&number);
        if (number && pid > 0 && pid <= std::numeric_limits<pid_t>::max() && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
            errno == ESRCH)
            return QFileInfo(lock).canonicalFilePath();
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

OpenStatus classifyOpenFailure(QSerialPort::SerialPortError error, const std::string& name)
{
    // Qt says "in use" for a folder, and "unsupported" for a file, a pipe or
    // a device that is no terminal.
    struct stat status {};
    const bool exists = ::stat(QFile::encodeName(systemLocation(name)).constData(), &status) == 0;
    if ((exists && !S_ISCHR(status.st_mode)) || error == QSerialPort::UnsupportedOperationError)
        return OpenStatus::NotASerialPort;
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return OpenStatus::NoSuchPort;
    case QSerialPort::PermissionError: {
        const QFileInfo node(systemLocation(name));
        if (!node.exists())
            return OpenStatus::NoSuchPort;
        return node.isReadable() && node.isWritable() ? OpenStatus::HeldElsewhere : OpenStatus::NoPermission;
    }
    case QSerialPort::OpenError:
        return OpenStatus::HeldElsewhere;
    default:
        return OpenStatus::OtherFailure;
    }
}

QString deviceFor(const std::string& name)
{
    return deviceOf(name);
}

// A port held elsewhere may be held only by a lock file its owner left behind.
OpenResult failedOpen(QSerialPort::SerialPortError error, const std::string& name, const QString& device,
                      const QString& errorText)
{
    const OpenStatus status = classifyOpenFailure(error, name);
    if (status == OpenStatus::HeldElsewhere) {
        if (const std::optional<QString> lock = staleLockFile(device))
            return {OpenStatus::StaleLock, lock->toStdString()};
    }
    return {status, errorText.toStdString()};
}

} // namespace orvix::link
