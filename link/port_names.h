#pragma once

#include <string>
#include <vector>

namespace orvix::link {

// The names the port list tries, in order: `given` first, then the system's
// serial ports, each name once.
std::vector<std::string> portNames(const std::vector<std::string>& given);

// The serial ports the system lists: on Windows COM1 .. COM256 in number
// order, elsewhere by name.
std::vector<std::string> systemPortNames();

} // namespace orvix::link
