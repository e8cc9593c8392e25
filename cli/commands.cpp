/*
 * Builds the one port every command shares and hands the parsed command to its runner. runCommand
 * keeps the connect wait and the sleeper on its own stack, makes the port through makePort,
 * switches on the command and returns that runner's exit status.
 */
#include "commands.h"

#include "link/core_connect_wait.h"
#include "link/core_sleeper.h"
#include "link/port_by_name.h"
#include "sim/simulated_port.h"

namespace orvix::cli {

std::unique_ptr<link::Port> makePort(const Invocation& invocation, link::ConnectWait& wait)
{
    auto port = std::make_unique<link::PortByName>(wait);
    // The simulated unit is offered on the same by-name port, so commands reach it by the name
    // unitPortName gives rather than through another port type.
    if (invocation.simulate)
        sim::offerSimulatedUnit(*port);
    return port;
}

std::string unitPortName(const Invocation& invocation)
{
    // With --simulate the simulated unit's name wins, whatever --port or ORVIX_PORT said.
    return invocation.simulate ? std::string(sim::kSimulatedPortName) : invocation.port;
}

int runCommand(const Invocation& invocation)
{
    // Declared before the port, so it is destroyed after the port that was built on it.
    link::CoreConnectWait connectWait;
    const std::unique_ptr<link::Port> port = makePort(invocation, connectWait);
    link::CoreSleeper sleeper;
    switch (invocation.command) {
    case Command::Ports: return runPorts(invocation, *port);
    case Command::Read: return runRead(invocation, *port, sleeper);
    case Command::Write: return runWrite(invocation, *port, sleeper);
    case Command::Reset: return runReset(invocation, *port, sleeper);
    case Command::Scan: return runScan(invocation, *port, sleeper);
    case Command::Monitor: return runMonitor(invocation, *port, sleeper);
    }
    // Reached only for a command value no case lists; that counts as kDone.
    return 0;
}

} // namespace orvix::cli
