#pragma once

#include <windows.h>

namespace orvix::cli {

// The routine InterruptWatch hands SetConsoleCtrlHandler, which the system
// calls on a thread of its own. TRUE when the watch took the event; FALSE
// (the system's default: the program ends at once) with no watch, for a
// second event, or for one it does not stand for. For the console window
// closed, log-off and shut-down it returns only once the watch is gone, as
// the system ends the program when it returns.
BOOL WINAPI consoleEventRoutine(DWORD event);

} // namespace orvix::cli
