#include "port_names.h"

#include <QSerialPortInfo>

#include <algorithm>

namespace orvix::link {

namespace {

std::vector<std::string> systemPortNames()
{
    std::vector<std::string> names;
#ifdef Q_OS_WIN
    // The unit's technicians know the console's list as COM1 .. COM16, in number order.
    for (int n = 1; n <= 16; ++n)
        names.push_back("COM" + std::to_string(n));
#else
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.push_back(info.portName().toStdString());
    std::sort(names.begin(), names.end());
#endif
    return names;
}

} // namespace

std::vector<std::string> portNames(const std::vector<std::string>& given)
{
    const std::vector<std::string> system = systemPortNames();

    std::vector<std::string> names;
    const auto addOnce = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    std::for_each(given.begin(), given.end(), addOnce);
    std::for_each(system.begin(), system.end(), addOnce);
    return names;
}

} // namespace orvix::link
