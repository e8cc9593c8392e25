#pragma once

#include <string>
#include <vector>

class QCoreApplication;

namespace orvix::app {

struct Options {
    // Ports named with --port, ahead of the ones the system lists.
    std::vector<std::string> ports;
    // --simulate: a simulated unit heads the port list.
    bool simulate = false;
};

// --help and --version print and exit here, before the application exists,
// so that they work without a display.
void answerHelpAndVersion(int& argc, char* argv[]);

// The options left once the application has taken its own (-platform ...).
Options parseCommandLine(const QCoreApplication& app);

} // namespace orvix::app
