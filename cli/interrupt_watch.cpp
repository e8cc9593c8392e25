#include "interrupt_watch.h"

namespace orvix::cli {

// Only the first counts: its number gives the exit status.
void InterruptWatch::take(int number)
{
    if (signal_ != 0)
        return;
    signal_ = number;
    emit interrupt();
}

} // namespace orvix::cli
