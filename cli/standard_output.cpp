/*
 * Keeps one failure code for stdout, shared by every write and the final close. The first failure
 * is kept, later writes are refused, and the close turns a failure into the exit status.
 */
#include "standard_output.h"

#include "complaint.h"
#include "exit_status.h"
#include "standard_output_system.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orvix::cli {

namespace {

int g_failure = 0;  // errno of the first failed write or close

void noteFailure()
{
    if (g_failure == 0)
        g_failure = errno != 0 ? errno : EIO;
}

} // namespace

void guardStandardOutput()
{
    if (!prepareStandardOutput())
        g_failure = EBADF;
}

bool writeOut(std::string_view data)
{
    // After the first failure nothing more is written.
    if (g_failure != 0)
        return false;
    // errno is cleared before writing so that an older value is not taken for this write's
    // failure.
    errno = 0;
    if (std::fwrite(data.data(), 1, data.size(), stdout) == data.size() && std::fflush(stdout) == 0)
        return true;
    noteFailure();
    return false;
}

int closeStandardOutput(int status)
{
    errno = 0;
    if (std::fclose(stdout) != 0)
        noteFailure();
    // EPIPE, from a reader that went away, keeps the status as it is.
    if (g_failure == 0 || g_failure == EPIPE)
        return status;
    complain(said(QT_TRANSLATE_NOOP("orvixctl", "standard output: %1"), {std::string(std::strerror(g_failure))}));
    // A command that would otherwise succeed becomes kUnitFailed, and a failure status it already
    // has is kept.
    return status == kDone ? kUnitFailed : status;
}

} // namespace orvix::cli
