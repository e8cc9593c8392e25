/*
 * Builds the traffic log's text lines in a caller's buffer. appendHead writes the microsecond
 * stamp and direction, appendHex the bytes, and a helper for each kind writes the meaning and the
 * newline. Numbers go through std::to_chars, so no locale changes them. Command codes and discard
 * causes map to fixed names, and a command code with no name is written as its number.
 */
#include "traffic_log_line.h"

#include <charconv>

namespace orvix::trace {

namespace {

void appendNumber(std::string& out, long long value)
{
    // Twenty-four chars hold any long long in decimal, which needs at most 19 digits plus a sign.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

// "<stamp> <direction> "
void appendHead(std::string& out, LineStamp stamp, std::string_view direction)
{
    appendNumber(out, stamp.count());
    out += ' ';
    out += direction;
    out += ' ';
}

// Space-separated upper-case pairs; "-" for none, so that the fields stay in place.
void appendHex(std::string& out, unit::Block bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (bytes.empty()) {
        out += '-';
        return;
    }
    const std::size_t start = out.size();
    // The string grows once, by n pairs and n-1 separating spaces, already filled with spaces so
    // the loop writes only digits. Three bytes take 8 chars, as in "0A 1B FF", with no trailing
    // space.
    out.resize(start + 3 * bytes.size() - 1, ' ');
    char* at = out.data() + start;
    for (const std::uint8_t byte : bytes) {
        // The high nibble comes first, then the low one, so 0xAF is written as 'A' then 'F'.
        at[0] = kDigits[byte >> 4];
        at[1] = kDigits[byte & 0xF];
        at += 3;
    }
}

void appendByteCount(std::string& out, std::size_t bytes)
{
    out += " (";
    appendNumber(out, static_cast<long long>(bytes));
    // This gives "(1 byte)" but "(0 bytes)" and "(5 bytes)".
    out += bytes == 1 ? " byte)" : " bytes)";
}

// A command by the exchange that sends it; the connect handshake sends a read.
std::string_view commandName(std::uint8_t code)
{
    // A code that matches no case reaches the empty return, which appendSentLine writes out as
    // "command" and the number.
    switch (static_cast<unit::CommandCode>(code)) {
    case unit::CommandCode::StopScan: return exchangeName(unit::Exchange::StopScan);
    case unit::CommandCode::StartScan: return exchangeName(unit::Exchange::StartScan);
    case unit::CommandCode::Disconnect: return exchangeName(unit::Exchange::Disconnect);
    case unit::CommandCode::Status: return "status";
    case unit::CommandCode::FactoryReset: return exchangeName(unit::Exchange::FactoryReset);
    case unit::CommandCode::WriteSettings: return exchangeName(unit::Exchange::WriteSettings);
    case unit::CommandCode::ReadSettings: return exchangeName(unit::Exchange::ReadSettings);
    }
    return {};
}

void appendPart(std::string& out, const unit::BlockPart& part)
{
    using Kind = unit::BlockPart::Kind;
    switch (part.kind) {
    case Kind::StatusFrame: out += "status frame"; break;
    case Kind::ScanPoint:
        out += "scan point phase ";
        // The phase is written in decimal, as in "scan point phase 2".
        appendNumber(out, part.phase);
        break;
    case Kind::Reply:
        out += part.passed ? "reply passed" : "reply failed";
        // A reply is read at 24 bytes; a shorter one came at the time limit.
        if (part.size != unit::kReplySize)
            appendByteCount(out, part.size);
        break;
    case Kind::Held:
        out += "held";
        appendByteCount(out, part.size);
        break;
    case Kind::NotAFrame:
        out += "not a frame";
        appendByteCount(out, part.size);
        break;
    }
}

std::string_view discardMeaning(link::DiscardCause cause)
{
    // A cause that matches no case gives an empty meaning, and the line ends after the hex and a
    // space.
    switch (cause) {
    case link::DiscardCause::ExchangeFlush: return "discarded before an exchange";
    case link::DiscardCause::ReceiveOverrun: return "discarded after a receive overrun";
    case link::DiscardCause::ReceiveBufferOverflow: return "discarded after a receive buffer overflow";
    }
    return {};
}

} // namespace

void appendSentLine(std::string& out, LineStamp stamp, unit::Block bytes, std::uint8_t code)
{
    appendHead(out, stamp, "out");
    appendHex(out, bytes);
    out += ' ';
    if (const std::string_view name = commandName(code); !name.empty()) {
        out += name;
    } else {
        out += "command ";
        // The code goes out in decimal, so 0x7F shows as "command 127".
        appendNumber(out, code);
    }
    out += '\n';
}

void appendReceivedLine(std::string& out, LineStamp stamp, unit::Block bytes, const unit::BlockReading& reading)
{
    appendHead(out, stamp, "in");
    appendHex(out, bytes);
    out += ' ';
    // ", " goes only between parts. An empty reading leaves the line ending in a space before the
    // newline.
    for (std::size_t i = 0; i < reading.size(); ++i) {
        if (i > 0)
            out += ", ";
        appendPart(out, reading[i]);
    }
    out += '\n';
}

void appendDiscardedLine(std::string& out, LineStamp stamp, unit::Block bytes, link::DiscardCause cause)
{
    // This returns with out untouched, which TrafficLog::put takes as nothing to write. A
    // non-empty flush or any other cause is still logged.
    if (bytes.empty() && cause == link::DiscardCause::ExchangeFlush)
        return;
    appendHead(out, stamp, "in");
    appendHex(out, bytes);
    out += ' ';
    out += discardMeaning(cause);
    out += '\n';
}

void appendOpenedLine(std::string& out, LineStamp stamp, std::string_view portName)
{
    appendHead(out, stamp, "--");
    out += "open ";
    out += portName;
    out += '\n';
}

void appendClosedLine(std::string& out, LineStamp stamp, bool lost)
{
    appendHead(out, stamp, "--");
    // A lost port and an ordinary close are told apart only by this word.
    out += lost ? "port lost\n" : "close\n";
}

void appendExchangeLine(std::string& out, LineStamp stamp, unit::Exchange exchange, link::ExchangeOutcome outcome)
{
    appendHead(out, stamp, "--");
    out += exchangeName(exchange);
    out += " exchange ";
    out += link::outcomeName(outcome);
    out += '\n';
}

void appendDroppedLine(std::string& out, LineStamp stamp, std::size_t lines)
{
    appendHead(out, stamp, "--");
    appendNumber(out, static_cast<long long>(lines));
    // One gives "1 line dropped", any other count "N lines dropped".
    out += lines == 1 ? " line dropped: the disk fell behind\n" : " lines dropped: the disk fell behind\n";
}

} // namespace orvix::trace
