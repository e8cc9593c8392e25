/*
 * Splits the peer's bytes into line data and commands with a state machine, and frames outgoing
 * data, verbs and subnegotiations. The reader's state and its half-built command stay between
 * calls, so one read may end in the middle of a command and the next read finishes it.
 */
#include "telnet_codec.h"

namespace orvix::link::telnet {

void Reader::read(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& data,
                  std::vector<Command>& commands)
{
    for (const std::uint8_t byte : bytes) {
        // Each byte moves the machine one step; the state left after the last byte is where the
        // next call begins.
        switch (state_) {
        case State::Data:
            if (byte == kIac)
                state_ = State::Iac;
            else
                data.push_back(byte);
            break;
        case State::Iac:
            if (byte == kIac) {
                data.push_back(kIac);
                state_ = State::Data;
            } else if (byte >= kWill && byte <= kDont) {
                pending_ = Command{.verb = byte, .option = 0, .body = {}, .at = 0};
                state_ = State::Verb;
            } else if (byte == kSb) {
                pending_ = Command{.verb = kSb, .option = 0, .body = {}, .at = 0};
                state_ = State::SubOption;
            } else {
                // Any other command after IAC, such as NOP, is dropped and reading returns to
                // data.
                state_ = State::Data;
            }
            break;
        case State::Verb:
            pending_.option = byte;
            // An index into the caller's `data` vector: with 5 bytes already there, IAC WILL 0
            // gets at = 5, and the next data byte lands at index 5.
            pending_.at = data.size();
            // The moved-from pending_ is not read again, because it is assigned afresh when the
            // next verb or SB begins.
            commands.push_back(std::move(pending_));
            state_ = State::Data;
            break;
        case State::SubOption:
            pending_.option = byte;
            state_ = State::SubBody;
            break;
        case State::SubBody:
            if (byte == kIac)
                state_ = State::SubIac;
            else
                pending_.body.push_back(byte);
            break;
        case State::SubIac:
            if (byte == kIac) {
                // A doubled IAC inside a body stands for one 0xFF byte of that body.
                pending_.body.push_back(kIac);
                state_ = State::SubBody;
            } else {
                // IAC SE ends it; any other command cannot stand here and ends it too.
                pending_.at = data.size();
                commands.push_back(std::move(pending_));
                state_ = State::Data;
            }
            break;
        }
    }
}

void appendEscaped(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out)
{
    for (const std::uint8_t byte : data) {
        out.push_back(byte);
        if (byte == kIac)
            out.push_back(kIac);
    }
}

void appendVerb(std::uint8_t verb, std::uint8_t option, std::vector<std::uint8_t>& out)
{
    out.insert(out.end(), {kIac, verb, option});
}

void appendSubnegotiation(std::uint8_t option, std::span<const std::uint8_t> body, std::vector<std::uint8_t>& out)
{
    out.insert(out.end(), {kIac, kSb, option});
    // The body is escaped so that a 0xFF in it cannot be read as the IAC of the closing IAC SE.
    appendEscaped(body, out);
    out.insert(out.end(), {kIac, kSe});
}

} // namespace orvix::link::telnet
