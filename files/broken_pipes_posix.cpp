/*
 * Ignores SIGPIPE, so a write to a closed pipe fails with EPIPE.
 */
#include "broken_pipes.h"

#include <csignal>

namespace orvix::files {

void failWritesToBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace orvix::files
