#include "qt_serial_port.h"

#include <QFileInfo>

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

} // namespace

OpenStatus classifyOpenFailure(QSerialPort::SerialPortError error, const std::string& name)
{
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
    port_.setPortName(QString::fromStdString(name));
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
