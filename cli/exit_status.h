#pragma once

namespace orvix::cli {

// What scripts test.
enum ExitStatus : int {
    kDone = 0,
    kUnitFailed = 1,   // the unit did not answer, or a reply failed its test
    kUsage = 2,        // nothing was sent
    kCannotOpen = 3,   // the port cannot be opened
    kPortLost = 4,     // the port went away mid-command
    kInterrupted = 130,  // a scan stopped by Ctrl-C, as shells count SIGINT
};

} // namespace orvix::cli
