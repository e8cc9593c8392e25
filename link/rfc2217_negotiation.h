#pragma once

#include "telnet_codec.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvix::link {

// The client's side of an RFC 2217 session's start, bytes in and bytes out:
// binary transmission both ways, the COM-port option, then the server's
// serial line set to 115200 baud, 8 data bits, no parity, 1 stop bit and no
// flow control, and its receive buffer purged, each confirmed by the server
// before the line is used. Options other than those (and suppress-go-ahead,
// which costs nothing) are refused, as telnet has it.
class Rfc2217Negotiation {
public:
    enum class State : std::uint8_t {
        Negotiating,
        Ready,        // every line setting confirmed
        PlainTelnet,  // the server refused the COM-port option
        LineRefused,  // the server set a setting otherwise; refusal() says which
    };

    // What the client says first, once connected.
    std::vector<std::uint8_t> opening();
    // Takes one of the server's commands; its answer, if any, goes on `out`.
    void take(const telnet::Command& command, std::vector<std::uint8_t>& out);

    State state() const { return state_; }
    // For LineRefused: the setting and the value the server set, as "baud rate 9600".
    const std::string& refusal() const { return refusal_; }

private:
    enum class Side : std::uint8_t { Off, Asked, On };
    void confirmed(const std::vector<std::uint8_t>& body);

    std::array<Side, 256> ours_{};    // options we perform (WILL)
    std::array<Side, 256> theirs_{};  // options the server performs (DO)
    unsigned settingsConfirmed_ = 0;  // a bit for each line setting
    State state_ = State::Negotiating;
    std::string refusal_;
};

// RFC 2217's PURGE-DATA for the server's receive buffer: what the unit sent
// that the server holds is dropped there, and the server's answer marks the
// place in the stream after which every byte is newer than the request. This
// is a local port's input flush, carried to the far end of the network.
void appendPurgeRequest(std::vector<std::uint8_t>& out);
bool isPurgeAnswer(const telnet::Command& command);

} // namespace orvix::link
