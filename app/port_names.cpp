/*
 * Lists the names the port list tries: the given names first in their order, then the system's
 * serial port names sorted, with later copies of a name dropped.
 */
#include "port_names.h"

#include <QSerialPortInfo>

#include <algorithm>

namespace orvix::app {

std::vector<std::string> portNames(const std::vector<std::string>& given)
{
    std::vector<std::string> system;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        system.push_back(info.portName().toStdString());
    // std::sort compares bytes, so COM10 lands before COM2.
    std::sort(system.begin(), system.end());

    std::vector<std::string> names;
    // A linear search, so a name given and also listed by the system stays only in its given
    // position.
    const auto addOnce = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    std::for_each(given.begin(), given.end(), addOnce);
    std::for_each(system.begin(), system.end(), addOnce);
    return names;
}

} // namespace orvix::app
