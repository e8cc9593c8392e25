/*
 * Tells whether a stdio stream is a terminal and how wide it is, taking 80 columns when the width
 * is unknown or zero.
 */
#include "commands.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace orvix::cli {

bool isTerminal(std::FILE* stream)
{
    return ::isatty(::fileno(stream)) == 1;
}

int terminalColumns(std::FILE* stream)
{
    winsize size{};
    if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

} // namespace orvix::cli
