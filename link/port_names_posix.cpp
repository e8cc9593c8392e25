/*
 * Lists the serial ports Qt finds and sorts their names as plain strings.
 */
#include "port_names.h"

#include <QSerialPortInfo>

#include <algorithm>

namespace orvix::link {

std::vector<std::string> systemPortNames()
{
    std::vector<std::string> names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.push_back(info.portName().toStdString());
    // Byte-wise order: ttyUSB10 comes before ttyUSB2.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace orvix::link
