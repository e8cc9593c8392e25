#pragma once

#include <string_view>

namespace orvix::cli {

// Every byte of data orvixctl prints goes through here, so that output lost
// to a full disk or a closed descriptor ends the program as a failure instead
// of a silent success.

// At the start: a stdout that was closed (`>&-`) is noted as failed, and its
// descriptor held by /dev/null so that no file the program opens takes its
// place and receives its data.
void guardStandardOutput();

// Writes data to stdout and flushes it; false once any write has failed.
bool writeOut(std::string_view data);

// Flushes and closes stdout at the end of the program, and gives its exit
// status: `status`, or kUnitFailed after "standard output: REASON" on stderr
// when a write or the close failed. A reader that went away (`| head`) is no
// failure: that ends quietly with `status`.
int closeStandardOutput(int status);

} // namespace orvix::cli
