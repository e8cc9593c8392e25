#include "qt_serial_port.h"
#include "qt_serial_port_system.h"

#include "com_port_name.h"

namespace orvix::link {

// An open COM port is Windows' alone to hand out: no lock files, and one
// open at a time, so a port in use shows as "access denied".
OpenStatus classifyOpenFailure(QSerialPort::SerialPortError error, const std::string&)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return OpenStatus::NoSuchPort;
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError:
        return OpenStatus::HeldElsewhere;
    case QSerialPort::UnsupportedOperationError:
        return OpenStatus::NotASerialPort;
    default:
        return OpenStatus::OtherFailure;
    }
}

QString deviceFor(const std::string& name)
{
    return QString::fromStdString(comPortDevicePath(name));
}

OpenResult failedOpen(QSerialPort::SerialPortError error, const std::string& name, const QString&,
                      const QString& errorText)
{
    return {classifyOpenFailure(error, name), errorText.toStdString()};
}

} // namespace orvix::link
