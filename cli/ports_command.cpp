/*
 * Collects the simulated port's name when simulating, plus the --port name, and lists ports
 * through portStates with those names always kept. It then prints the list as JSON or as text.
 */
#include "commands.h"
#include "exit_status.h"
#include "standard_output.h"
#include "port_states.h"

#include "link/port_names.h"
#include "sim/simulated_port.h"

#include <cstdio>

namespace orvix::cli {

int runPorts(const Invocation& invocation, link::Port& port)
{
    std::vector<std::string> given;
    if (invocation.simulate)
        given.emplace_back(sim::kSimulatedPortName);
    if (!invocation.port.empty())
        given.push_back(invocation.port);
    // The probe opens each name on the command's own port and closes it only after a successful
    // open, so the port is closed again before the next name.
    const std::vector<PortEntry> entries = portStates(link::portNames(given), given, [&port](const std::string& name) {
        const link::OpenResult result = port.open(name);
        if (result.ok())
            port.close();
        return result.status;
    });
    const std::string text = invocation.json ? portsJson(entries) : portsText(entries);
    writeOut(text);
    // kDone is returned whatever states are found; a failed write is reported when standard output
    // is closed.
    return kDone;
}

} // namespace orvix::cli
