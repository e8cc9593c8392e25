/*
 * Merges the given names and the system's list into one list without repeats, each name keeping
 * its first place.
 */
#include "port_names.h"

#include <algorithm>

namespace orvix::link {

std::vector<std::string> portNames(const std::vector<std::string>& given)
{
    const std::vector<std::string> system = systemPortNames();

    std::vector<std::string> names;
    const auto addOnce = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    // E.g. given {COM3} and system {COM1, COM3} give {COM3, COM1}.
    std::for_each(given.begin(), given.end(), addOnce);
    std::for_each(system.begin(), system.end(), addOnce);
    return names;
}

} // namespace orvix::link
