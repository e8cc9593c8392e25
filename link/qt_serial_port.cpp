#include "qt_serial_port.h"

#include "qt_serial_port_system.h"

namespace orvix::link {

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
    const QString device = deviceFor(name);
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
    const OpenResult result = failedOpen(port_.error(), name, device, port_.errorString());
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
