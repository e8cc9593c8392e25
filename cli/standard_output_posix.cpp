/*
 * Sets up stdout on POSIX, filling a closed descriptor 1 with the null device.
 */
#include "standard_output_system.h"

#include "files/broken_pipes.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace orvix::cli {

bool prepareStandardOutput()
{
    files::failWritesToBrokenPipes();
    // F_GETFD fails with EBADF only when descriptor 1 is not open; any other result leaves stdout
    // as it is.
    if (::fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF)
        return true;
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // open returns the lowest free descriptor, which here is usually 1 itself, and then it is kept
    // as stdout.
    if (null >= 0 && null != STDOUT_FILENO) {
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    return false;
}

} // namespace orvix::cli
