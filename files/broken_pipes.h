#pragma once

namespace orvix::files {

// A write into a pipe or FIFO whose reader has gone then fails (EPIPE), and
// the part that wrote says so, instead of a signal ending the whole program
// without a word. Each program calls it once, before it writes anything.
void failWritesToBrokenPipes();

} // namespace orvix::files
