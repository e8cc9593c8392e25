/*
 * Drives the client's side of the telnet negotiation for RFC 2217: opening() offers COM-PORT and
 * asks for binary both ways, and take() answers each server command while tracking each option's
 * state for our side and theirs. Once the server accepts COM-PORT, the line settings and a purge
 * go out as subnegotiations. confirmed() checks each reply against the value sent, reaching Ready
 * when all six match or LineRefused at the first mismatch.
 */
#include "rfc2217_negotiation.h"

#include <algorithm>

namespace orvix::link {

namespace {

using namespace telnet;

// One of RFC 2217's line settings with the value the unit needs. The server
// confirms each with the command's code plus 100 and the value it set.
struct LineSetting {
    std::uint8_t command;
    std::uint32_t value;
    // The value goes out big-endian in this many bytes: baud 115200 with 4 gives 00 01 C2 00.
    std::uint8_t size;  // bytes, most significant first
    const char* name;
};

constexpr std::uint8_t kServerReplyOffset = 100;
constexpr std::uint8_t kPurgeData = 12;
constexpr std::uint8_t kPurgeReceiveBuffer = 1;  // the server's, of what the device sent
// The line settings, and last the purge, which the server confirms the same way.
constexpr std::array kLineSettings{
    LineSetting{1, 115200, 4, "baud rate"},
    LineSetting{2, 8, 1, "data size"},
    LineSetting{3, 1, 1, "parity"},        // NONE
    LineSetting{4, 1, 1, "stop size"},     // 1 stop bit
    LineSetting{5, 1, 1, "flow control"},  // none
    LineSetting{kPurgeData, kPurgeReceiveBuffer, 1, "purge"},
};
// One bit per entry of kLineSettings: six entries give 0b111111, 63.
constexpr unsigned kAllConfirmed = (1U << kLineSettings.size()) - 1;

bool weOffer(std::uint8_t option)
{
    return option == kBinary || option == kSuppressGoAhead || option == kComPort;
}

bool weAccept(std::uint8_t option)
{
    // COM-PORT is one we offer but never accept from the server.
    return option == kBinary || option == kSuppressGoAhead;
}

void appendLineSettings(std::vector<std::uint8_t>& out)
{
    for (const LineSetting& setting : kLineSettings) {
        std::vector<std::uint8_t> body{setting.command};
        for (int shift = 8 * (setting.size - 1); shift >= 0; shift -= 8)
            body.push_back(static_cast<std::uint8_t>(setting.value >> shift));
        appendSubnegotiation(kComPort, body, out);
    }
}

} // namespace

void appendPurgeRequest(std::vector<std::uint8_t>& out)
{
    const std::uint8_t body[] = {kPurgeData, kPurgeReceiveBuffer};
    appendSubnegotiation(kComPort, body, out);
}

bool isPurgeAnswer(const Command& command)
{
    return command.verb == kSb && command.option == kComPort && !command.body.empty() &&
           command.body.front() == kPurgeData + kServerReplyOffset;
}

std::vector<std::uint8_t> Rfc2217Negotiation::opening()
{
    std::vector<std::uint8_t> out;
    appendVerb(kWill, kComPort, out);
    appendVerb(kWill, kBinary, out);
    appendVerb(kDo, kBinary, out);
    // Marked Asked so the server's DO or WILL in reply counts as the answer and is not echoed back
    // as a new request.
    ours_[kComPort] = ours_[kBinary] = theirs_[kBinary] = Side::Asked;
    return out;
}

void Rfc2217Negotiation::take(const Command& command, std::vector<std::uint8_t>& out)
{
    const std::uint8_t option = command.option;
    switch (command.verb) {
    case kDo:
        if (!weOffer(option)) {
            appendVerb(kWont, option, out);
        } else if (ours_[option] != Side::On) {
            if (ours_[option] == Side::Off)
                appendVerb(kWill, option, out);  // an Asked one is answered by this DO
            ours_[option] = Side::On;
            // The settings go out once, when COM-PORT first turns On; a repeated DO finds it On
            // and sends nothing.
            if (option == kComPort)
                appendLineSettings(out);
        }
        break;
    case kDont:
        if (ours_[option] == Side::On)
            appendVerb(kWont, option, out);
        ours_[option] = Side::Off;
        // A refused COM-PORT leaves only plain telnet; state_ moves only while still Negotiating.
        if (option == kComPort && state_ == State::Negotiating)
            state_ = State::PlainTelnet;
        break;
    case kWill:
        if (!weAccept(option)) {
            appendVerb(kDont, option, out);
        } else {
            if (theirs_[option] == Side::Off)
                appendVerb(kDo, option, out);
            theirs_[option] = Side::On;
        }
        break;
    case kWont:
        if (theirs_[option] == Side::On)
            appendVerb(kDont, option, out);
        theirs_[option] = Side::Off;
        break;
    case kSb:
        if (option == kComPort)
            confirmed(command.body);
        break;
    default:
        break;
    }
}

void Rfc2217Negotiation::confirmed(const std::vector<std::uint8_t>& body)
{
    if (body.empty() || state_ != State::Negotiating)
        return;
    // Replies are matched by code: the server answers baud rate (1) with 101 and the purge (12)
    // with 112.
    const auto setting = std::find_if(kLineSettings.begin(), kLineSettings.end(), [&](const LineSetting& s) {
        return s.command + kServerReplyOffset == body.front();
    });
    // Notifications (line and modem state) and answers to what we did not ask.
    if (setting == kLineSettings.end() || body.size() != 1U + setting->size)
        return;
    std::uint32_t value = 0;
    for (std::size_t i = 1; i < body.size(); ++i)
        value = (value << 8) | body[i];
    // E.g. a server left at 9600 answers 101 00 00 25 80: refusal_ becomes "baud rate 9600", and
    // the state check above ignores later replies.
    if (value != setting->value) {
        state_ = State::LineRefused;
        refusal_ = std::string(setting->name) + " " + std::to_string(value);
        return;
    }
    // The bit is the setting's index, so a setting confirmed twice counts once.
    settingsConfirmed_ |= 1U << (setting - kLineSettings.begin());
    if (settingsConfirmed_ == kAllConfirmed)
        state_ = State::Ready;
}

} // namespace orvix::link
