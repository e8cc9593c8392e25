#pragma once

namespace orvix::cli {

// What scripts test.
enum ExitStatus : int {
    kDone = 0,
    kUnitFailed = 1,   // the unit did not answer, or a reply failed its test
    kUsage = 2,        // nothing was sent
    kCannotOpen = 3,   // the port cannot be opened
    kPortLost = 4,     // the port went away mid-command
};

// A command stopped by SIGINT, SIGTERM or SIGHUP ends with 128 + the signal's
// number, as shells count it (130 for Ctrl-C); monitor, which runs until
// stopped, ends with kDone.
constexpr int signalledStatus(int signalNumber)
{
    return 128 + signalNumber;
}

} // namespace orvix::cli
