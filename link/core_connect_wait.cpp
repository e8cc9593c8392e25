/*
 * wait() runs a local event loop until settled() quits it; loop_ is set only during that wait.
 */
#include "core_connect_wait.h"

#include <QEventLoop>

namespace orvix::link {

bool CoreConnectWait::wait(const std::string& /*portName*/)
{
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
    return true;
}

void CoreConnectWait::settled()
{
    if (loop_)
        loop_->quit();
}

} // namespace orvix::link
