#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orvix::sim {

// Ways the simulated unit can misbehave, to try the console against.
struct Faults {
    bool silent = false;        // answers nothing and sends nothing
    bool garbage = false;       // random bytes between frames now and then
    bool chunked = false;       // frames leave in random small chunks a few ms apart
    double dropReplies = 0.0;   // chance (0..1) that a reply is not sent; the command still acts
    std::optional<std::chrono::milliseconds> hangupAfter;  // the line goes dead then
    bool statusBeforeReply = false;  // a status frame just ahead of every reply
    std::chrono::milliseconds replyDelay{0};  // each reply leaves this long after its command, as a slow unit's
};

// How the measured levels move from one status frame to the next.
enum class Levels : std::uint8_t {
    Gentle,  // as a unit in a quiet shop: slow noise, a tag now and then
    Random,  // every level and status byte differs from the last frame's: the live path's worst case
    Steady,  // the first random reading in every frame: levels a test can know from the seed
};

struct UnitOptions {
    int statusRate = 10;  // status frames a second; 0 = none
    // A noise burst on one channel after each such stretch, the channels in turn.
    std::optional<std::chrono::seconds> noiseBurstEvery;
    Levels levels = Levels::Gentle;
    std::chrono::milliseconds scanPace{25};
    std::uint64_t seed = 1;
    Faults faults;
};

struct ShowHelp {};
struct ShowVersion {};

// The command line of orvix-unit-sim (without the program name): the options,
// a request for help or for the version, or the complaint to print.
std::variant<UnitOptions, ShowHelp, ShowVersion, std::string> parseUnitOptions(const std::vector<std::string>& args);

std::string unitOptionsHelp(const std::string& program);

} // namespace orvix::sim
