// What an RFC 2217 server may send, any bytes, cut into pieces (the first
// byte picks the cuts): the reader finds the same data and commands however
// the stream is cut; the client answers each command with whole commands and
// never says yes to a no; the session's outcome, once reached, stays. And the
// same bytes as the unit's line, escaped and read back around a
// subnegotiation, come out as they went in, with the command's place marked.
#include "chunk_cuts.h"

#include "link/rfc2217_negotiation.h"
#include "link/telnet_codec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

using namespace orvix::link;
using namespace orvix::link::telnet;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Read {
    std::vector<std::uint8_t> data;
    std::vector<Command> commands;
};

Read readInPieces(std::span<const std::uint8_t> bytes, orvix::fuzz::ChunkCuts cuts)
{
    Reader reader;
    Read read;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(at + cuts.next(), bytes.size());
        reader.read(bytes.subspan(at, end - at), read.data, read.commands);
        at = end;
    }
    return read;
}

Read readWhole(std::span<const std::uint8_t> bytes)
{
    Reader reader;
    Read read;
    reader.read(bytes, read.data, read.commands);
    return read;
}

bool isRefusal(std::uint8_t verb)
{
    return verb == kWont || verb == kDont;
}

// The client's answer to one command: nothing but whole commands, and to a
// WONT or DONT at most a WONT or DONT of the same option.
void checkAnswer(const Command& command, std::span<const std::uint8_t> answer)
{
    const Read read = readWhole(answer);
    check(read.data.empty());
    std::vector<std::uint8_t> again;
    for (const Command& said : read.commands) {
        if (said.verb == kSb)
            appendSubnegotiation(said.option, said.body, again);
        else
            appendVerb(said.verb, said.option, again);
        if (isRefusal(command.verb))
            check(isRefusal(said.verb) && said.option == command.option);
    }
    check(std::ranges::equal(again, answer));
    if (isRefusal(command.verb))
        check(read.commands.size() <= 1);
}

void checkSession(const std::vector<Command>& commands)
{
    using State = Rfc2217Negotiation::State;
    Rfc2217Negotiation negotiation;
    checkAnswer(Command{}, negotiation.opening());
    State outcome = State::Negotiating;
    for (const Command& command : commands) {
        std::vector<std::uint8_t> answer;
        negotiation.take(command, answer);
        checkAnswer(command, answer);
        if (outcome != State::Negotiating)
            check(negotiation.state() == outcome);
        outcome = negotiation.state();
        check(negotiation.refusal().empty() == (outcome != State::LineRefused));
    }
}

// The bytes split in three as the line's data before a subnegotiation of the
// COM-port option, its body, and the data after it.
void checkEscaping(std::span<const std::uint8_t> bytes, std::uint8_t seed)
{
    const std::size_t bodyFrom = bytes.size() * seed / 512;
    const std::size_t bodyTo = bytes.size() * (256 + seed) / 512;
    const std::span<const std::uint8_t> before = bytes.first(bodyFrom);
    const std::span<const std::uint8_t> body = bytes.subspan(bodyFrom, bodyTo - bodyFrom);
    const std::span<const std::uint8_t> after = bytes.subspan(bodyTo);
    std::vector<std::uint8_t> stream;
    appendEscaped(before, stream);
    appendSubnegotiation(kComPort, body, stream);
    appendEscaped(after, stream);

    const Read read = readInPieces(stream, orvix::fuzz::ChunkCuts(seed));
    std::vector<std::uint8_t> data(before.begin(), before.end());
    data.insert(data.end(), after.begin(), after.end());
    check(read.data == data);
    check(read.commands.size() == 1);
    const Command& command = read.commands.front();
    check(command.verb == kSb && command.option == kComPort && command.at == before.size());
    check(std::ranges::equal(command.body, body));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t seed = data[0];
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);

    const Read whole = readWhole(bytes);
    const Read cut = readInPieces(bytes, orvix::fuzz::ChunkCuts(seed));
    check(cut.data == whole.data && cut.commands == whole.commands);
    for (const Command& command : whole.commands)
        check(command.at <= whole.data.size());
    checkSession(whole.commands);

    checkEscaping(bytes, seed);
    return 0;
}
