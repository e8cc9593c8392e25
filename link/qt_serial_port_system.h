#pragma once

#include "port.h"

#include <QSerialPort>
#include <QString>

#include <string>

namespace orvix::link {

// The system's part of QtSerialPort::open().

// The name QSerialPort opens for the one given: on POSIX the device node
// itself, on Windows the COM port in the form Windows opens it by.
QString deviceFor(const std::string& name);

// What a failed open comes to, with Qt's words for it. POSIX also looks at
// the device node and for a lock file left by a program that has ended.
OpenResult failedOpen(QSerialPort::SerialPortError error, const std::string& name, const QString& device,
                      const QString& errorText);

} // namespace orvix::link
