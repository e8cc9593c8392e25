#pragma once

#include <string>
#include <vector>

namespace orvix::link {

// The names the port list tries, in order: `given` first, then the system's
// serial ports (COM1 .. COM16 on Windows, otherwise by name), each name once.
std::vector<std::string> portNames(const std::vector<std::string>& given);

} // namespace orvix::link
