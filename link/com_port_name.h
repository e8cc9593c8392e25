#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvix::link {

// Windows' serial ports are COM1 .. COM256; the letters in any case, the
// number without leading zeros. Its number, or nothing for any other name.
std::optional<int> comPortNumber(std::string_view name);

// The name Windows opens a port by: COM1 .. COM9 reach the device as they
// are, COM10 and up only as "\\.\COM10". A name that already has the prefix,
// or is no COM port name, is given back as it is.
std::string comPortDevicePath(const std::string& name);

// The COM ports among `names` in number order ("COM2" before "COM10"), the
// rest dropped.
std::vector<std::string> comPortsInOrder(const std::vector<std::string>& names);

} // namespace orvix::link
