#pragma once

#include "link/port.h"

namespace orvix::testing {

// A port that passes every call and every event through to and from another,
// for doubles that watch or change one part of the traffic.
class ForwardingPort : public link::Port {
public:
    explicit ForwardingPort(link::Port& inner) : inner_(inner)
    {
        inner_.setEventHandler([this](link::PortEvent event) { onEvent(event); });
    }
    ~ForwardingPort() override { inner_.setEventHandler({}); }
    ForwardingPort(const ForwardingPort&) = delete;
    ForwardingPort& operator=(const ForwardingPort&) = delete;

    link::OpenResult open(const std::string& name) override { return inner_.open(name); }
    void close() override { inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }
    std::size_t bytesWaiting() override { return inner_.bytesWaiting(); }
    void discardWaiting() override { inner_.discardWaiting(); }
    std::vector<std::uint8_t> readAll() override { return inner_.readAll(); }
    void write(std::span<const std::uint8_t> bytes) override { inner_.write(bytes); }
    void setReceiveThreshold(int bytes) override { inner_.setReceiveThreshold(bytes); }
    int receiveThreshold() const override { return inner_.receiveThreshold(); }

protected:
    // An event of the inner port, passed on.
    virtual void onEvent(link::PortEvent event) { notify(event); }

private:
    link::Port& inner_;
};

} // namespace orvix::testing
