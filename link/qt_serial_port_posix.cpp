#include "qt_serial_port.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <limits>
#include <optional>

#ifndef Q_OS_WIN
#include <signal.h>
#include <sys/stat.h>
#endif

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

#ifndef Q_OS_WIN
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
#endif

} // namespace

OpenStatus classifyOpenFailure(QSerialPort::SerialPortError error, const std::string& name)
{
#ifndef Q_OS_WIN
    // Qt says "in use" for a folder, and "unsupported" for a file, a pipe or
    // a device that is no terminal.
    struct stat status {};
    const bool exists = ::stat(QFile::encodeName(systemLocation(name)).constData(), &status) == 0;
    if ((exists && !S_ISCHR(status.st_mode)) || error == QSerialPort::UnsupportedOperationError)
        return OpenStatus::NotASerialPort;
#endif
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return OpenStatus::NoSuchPort;
    case QSerialPort::PermissionError: {
#ifdef Q_OS_WIN
        return OpenStatus::HeldElsewhere;  // Windows says "access denied" for a port in use
#else
        const QFileInfo node(systemLocation(name));
        if (!node.exists())
            return OpenStatus::NoSuchPort;
        return node.isReadable() && node.isWritable() ? OpenStatus::HeldElsewhere : OpenStatus::NoPermission;
#endif
    }
    case QSerialPort::OpenError:
        return OpenStatus::HeldElsewhere;
    default:
        return OpenStatus::OtherFailure;
    }
}

QtSerialPort::QtSerialPort(QObject* parent) : QObject(parent)
{
    connect(&port_, &QSerialPort::readyRead, this, &QtSerialPort::onReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
}

QtSerialPort::~QtSerialPort()
{
    port_.disconnect(this);
}

OpenResult QtSerialPort::open(const std::string& name)
{
    if (port_.isOpen())
        port_.close();
    const QString device = deviceOf(name);
    port_.setPortName(device);
    port_.setBaudRate(QSerialPort::Baud115200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (port_.open(QIODevice::ReadWrite)) {
        port_.clearError();
        return {OpenStatus::Opened, {}};
    }
    const QSerialPort::SerialPortError error = port_.error();
    OpenResult result{classifyOpenFailure(error, name), port_.errorString().toStdString()};
    port_.clearError();
#ifndef Q_OS_WIN
    if (result.status == OpenStatus::HeldElsewhere) {
        if (const std::optional<QString> lock = staleLockFile(device))
            return {OpenStatus::StaleLock, lock->toStdString()};
    }
#endif
    return result;
}

void QtSerialPort::close()
{
    if (port_.isOpen())
        port_.close();
}

bool QtSerialPort::isOpen() const
{
    return port_.isOpen();
}

std::size_t QtSerialPort::bytesWaiting()
{
    return port_.isOpen() ? static_cast<std::size_t>(port_.bytesAvailable()) : 0;
}

void QtSerialPort::discardWaiting()
{
    if (!port_.isOpen())
        return;
    port_.clear(QSerialPort::Input);
    port_.readAll();  // clear() leaves Qt's own buffer to the next read
}

std::vector<std::uint8_t> QtSerialPort::readAll()
{
    if (!port_.isOpen())
        return {};
    // Exactly what is waiting: QIODevice::readAll() sizes a 16 KiB buffer
    // first and copies out of it, on every one of a fast stream's reads.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(port_.bytesAvailable()));
    const qint64 got = port_.read(reinterpret_cast<char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

void QtSerialPort::write(std::span<const std::uint8_t> bytes)
{
    if (!port_.isOpen())
        return;
    port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

void QtSerialPort::setReceiveThreshold(int bytes)
{
    threshold_ = bytes < 0 ? 0 : bytes;
}

void QtSerialPort::onReadyRead()
{
    const qint64 waiting = port_.bytesAvailable();
    if (waiting > static_cast<qint64>(kInBufferLimit)) {
        notify(PortEvent::ReceiveBufferOverflow);
        return;
    }
    if (threshold_ > 0 && waiting >= threshold_)
        notify(PortEvent::BytesReceived);
}

void QtSerialPort::onError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    // A vanished device keeps raising ReadError at full speed while isOpen()
    // stays true: close at the first one and report the loss once.
    if (!port_.isOpen())
        return;
    port_.clearError();
    port_.close();
    notify(PortEvent::PortLost);
}

} // namespace orvix::link
