#pragma once

#include <future>
#include <string>
#include <vector>

namespace orvix::app {

// The names the port list tries, in order: `given` first, then the system's
// serial ports (COM1 .. COM16 on Windows, otherwise by name), each name once.
std::vector<std::string> portNames(const std::vector<std::string>& given);

// portNames() on a worker thread. Listing the system's ports scans its devices
// and can take a good part of start-up; started early, it runs while the
// window is built, and the port list waits for it only if it is not done.
std::shared_future<std::vector<std::string>> portNamesMeanwhile(std::vector<std::string> given);

} // namespace orvix::app
