/*
 * Lists the serial ports Qt finds, then comPortsInOrder() puts them in the COM number order
 * port_names.h describes.
 */
#include "port_names.h"

#include "com_port_name.h"

#include <QSerialPortInfo>

namespace orvix::link {

std::vector<std::string> systemPortNames()
{
    std::vector<std::string> names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.push_back(info.portName().toStdString());
    return comPortsInOrder(names);
}

} // namespace orvix::link
