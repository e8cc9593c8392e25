/*
 * Opens a raw pseudo-terminal pair and closes it again. The constructor turns the first step of
 * openPair that fails into error text, then closes whatever was already opened.
 */
#include "pty_pair.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace orvix::sim {

namespace {

bool makeRaw(int fd)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

} // namespace

PtyPair::PtyPair()
{
    if (const char* failedStep = openPair()) {
        // errno is read here, before the close calls in hangUp can change it.
        error_ = std::string(failedStep) + ": " + std::strerror(errno);
        hangUp();
    }
}

const char* PtyPair::openPair()
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0)
        return "posix_openpt";
    if (grantpt(master_) != 0)
        return "grantpt";
    if (unlockpt(master_) != 0)
        return "unlockpt";
    const char* name = ptsname(master_);
    if (name == nullptr)
        return "ptsname";
    slavePath_ = name;
    // The slave opens blocking; only the master has O_NONBLOCK.
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0)
        return "open the slave";
    // Both ends raw: no echo, no line editing, no CR/LF translation of frames.
    if (!makeRaw(slave_) || !makeRaw(master_))
        return "tcsetattr";
    return nullptr;
}

PtyPair::~PtyPair()
{
    hangUp();
}

void PtyPair::hangUp()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    // Both are reset to -1, so a second hangUp, such as the destructor's, closes nothing twice.
    slave_ = master_ = -1;
}

} // namespace orvix::sim
