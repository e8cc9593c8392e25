#pragma once

#include "link/line_observer.h"

#include <string>
#include <vector>

namespace orvix::console {

// How many network ports the console keeps for its next start.
inline constexpr std::size_t kRememberedPortCount = 5;

// The network ports the console opened last, newest first, from the user's
// settings (QSettings, the platform's usual place: ~/.config/orvix on Linux).
std::vector<std::string> rememberedNetworkPorts();

// Keeps each network port the link opens, newest first; local ports are not
// kept, the system lists those.
class NetworkPortMemory final : public link::LineObserver {
public:
    void opened(const std::string& portName) override;
};

// `entries` with each of `remembered` not already among them added at the end.
std::vector<std::string> withRemembered(std::vector<std::string> entries, const std::vector<std::string>& remembered);

} // namespace orvix::console
