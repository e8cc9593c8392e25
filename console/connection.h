#pragma once

#include "link/device_link.h"
#include "link/port.h"

#include <string>

namespace orvix::console {

// Where the connection shows itself: the connect button, the status label and
// messages. The main window in the program; a recorder in tests.
class ConnectionOutlet {
public:
    virtual ~ConnectionOutlet() = default;
    virtual void setConnectButtonText(const std::string& text) = 0;
    virtual void setStatusText(const std::string& text) = 0;
    virtual void showMessage(const std::string& text) = 0;
    // The port can vanish in the middle of an exchange, whose waits turn the
    // event loop; a modal box there would nest inside the exchange.
    virtual void showMessageWhenIdle(const std::string& text) = 0;
};

// The "Port initialization" group's behaviour: connecting (open + handshake),
// disconnecting, closing at the end, and a port that goes away.
class Connection {
public:
    Connection(link::Port& port, link::DeviceLink& link, ConnectionOutlet& outlet);

    // The click on the connect button with the port list's selected entry.
    void toggle(const std::string& entry);
    // Window closing and program end: no notice goes to the unit.
    void closeOnExit();
    // The port has closed itself because the device went away.
    void portLost();
    // Until the port list is in, an empty selection means "not yet", not
    // "no port on this machine". Ready from the start unless told otherwise.
    void setPortListReady(bool ready) { portListReady_ = ready; }

private:
    void connect(const std::string& entry);
    void disconnect();
    void showClosed();
    void show(const char* buttonText, const char* statusText);

    link::Port& port_;
    link::DeviceLink& link_;
    ConnectionOutlet& outlet_;
    // Set while we hold a port, so that a lost port is reported once.
    bool holding_ = false;
    bool portListReady_ = true;
};

} // namespace orvix::console
