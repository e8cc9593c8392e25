#pragma once

#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QWidget;

namespace orvix::console {

// Asks the user for a network port name; nothing if they cancel.
using NetworkPortQuestion = std::function<std::optional<std::string>(QWidget* parent)>;

// "Add network port..." in the context menu of the port list: the answer to
// `ask` becomes an entry at the end of the list (unless it is one already)
// and is selected, so that "Connect" opens it.
void offerNetworkPorts(QComboBox& portList, NetworkPortQuestion ask);

} // namespace orvix::console
