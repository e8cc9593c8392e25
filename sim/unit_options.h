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
};

struct UnitOptions {
    int statusRate = 10;  // status frames a second; 0 = none
    // A noise burst on one channel after each such stretch, the channels in turn.
    std::optional<std::chrono::seconds> noiseBurstEvery;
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
