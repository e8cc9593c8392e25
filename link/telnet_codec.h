#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Telnet's framing of a byte stream (RFC 854, 855): the line's data with
// every 0xFF (IAC) doubled, and commands that start with IAC. The unit's
// frames begin with 0xFF bytes, so each one must be escaped on the way out
// and unescaped on the way in.
namespace orvix::link::telnet {

inline constexpr std::uint8_t kIac = 255;
inline constexpr std::uint8_t kDont = 254;
inline constexpr std::uint8_t kDo = 253;
inline constexpr std::uint8_t kWont = 252;
inline constexpr std::uint8_t kWill = 251;
inline constexpr std::uint8_t kSb = 250;
inline constexpr std::uint8_t kSe = 240;

// Options this client speaks of.
inline constexpr std::uint8_t kBinary = 0;            // RFC 856
inline constexpr std::uint8_t kSuppressGoAhead = 3;   // RFC 858
inline constexpr std::uint8_t kComPort = 44;          // RFC 2217

// An option verb from the peer (kWill, kWont, kDo, kDont with `option`), or
// a subnegotiation (kSb, `option`, and its body unescaped). `at` is where it
// stood in the data: the data read with it from index `at` on came after it.
struct Command {
    std::uint8_t verb = 0;
    std::uint8_t option = 0;
    std::vector<std::uint8_t> body;
    std::size_t at = 0;
    friend bool operator==(const Command&, const Command&) = default;
};

// Splits what the peer sends into the line's data and its commands. A
// command or an escaped 0xFF may be cut between reads; the reader keeps its
// place. Other two-byte commands (NOP, GA, ...) carry nothing for a serial
// line and are dropped.
class Reader {
public:
    // Appends the data in `bytes` to `data` and the commands to `commands`.
    void read(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& data, std::vector<Command>& commands);

private:
    enum class State : std::uint8_t { Data, Iac, Verb, SubOption, SubBody, SubIac };
    State state_ = State::Data;
    Command pending_;
};

// Appends `data` with every 0xFF doubled.
void appendEscaped(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out);

// IAC `verb` `option`.
void appendVerb(std::uint8_t verb, std::uint8_t option, std::vector<std::uint8_t>& out);

// IAC SB `option` `body` (escaped) IAC SE.
void appendSubnegotiation(std::uint8_t option, std::span<const std::uint8_t> body, std::vector<std::uint8_t>& out);

} // namespace orvix::link::telnet
