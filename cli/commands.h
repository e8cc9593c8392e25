#pragma once

#include "command_line.h"

#include "link/connect_wait.h"
#include "link/port.h"
#include "link/sleeper.h"

#include <cstdio>
#include <memory>
#include <string>

namespace orvix::cli {

// The port every command uses, serial or network by the name; with
// --simulate it also reaches the built-in simulated unit, as the console's
// does. A network port waits for its server through `wait`.
std::unique_ptr<link::Port> makePort(const Invocation& invocation, link::ConnectWait& wait);

// The name the session opens: --port's (or ORVIX_PORT's), or the simulated unit's.
std::string unitPortName(const Invocation& invocation);

// Whether the stream is a terminal: progress, questions and padding only there.
bool isTerminal(std::FILE* stream);

// The width of the terminal the stream is on, read each time so that a
// resized window counts; 80 when it does not say.
int terminalColumns(std::FILE* stream);

// Runs the command; its exit status. Data goes to stdout, messages to stderr.
int runCommand(const Invocation& invocation);

int runPorts(const Invocation& invocation, link::Port& port);
// The unit's commands wait through `sleeper` in their exchanges.
int runRead(const Invocation& invocation, link::Port& port, link::Sleeper& sleeper);
int runWrite(const Invocation& invocation, link::Port& port, link::Sleeper& sleeper);
int runReset(const Invocation& invocation, link::Port& port, link::Sleeper& sleeper);
int runScan(const Invocation& invocation, link::Port& port, link::Sleeper& sleeper);
int runMonitor(const Invocation& invocation, link::Port& port, link::Sleeper& sleeper);

} // namespace orvix::cli
