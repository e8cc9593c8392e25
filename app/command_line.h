#pragma once

#include "sim/unit_options.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class QCoreApplication;

namespace orvix::app {

struct Options {
    // Ports named with --port or as bare arguments, ahead of the ones the
    // system lists; always listed, even when they cannot be opened.
    std::vector<std::string> ports;
    // --simulate: a simulated unit heads the port list.
    bool simulate = false;
    // How the simulated unit behaves: --noise-burst SECS.
    sim::UnitOptions simulatedUnit;
    // --log FILE: the traffic log.
    std::optional<std::string> logFile;
};

// --help and --version print and exit here, before the application exists,
// so that they work without a display.
void answerHelpAndVersion(int& argc, char* argv[]);

// The options in `arguments` (the program's name first); nothing, and
// `error` says why, when they hold an unknown option or a missing value.
std::optional<Options> readOptions(const QStringList& arguments, QString& error);

// The options left once the application has taken its own (-platform ...).
// Anything unexpected ends the program with a usage message and status 2.
Options parseCommandLine(const QCoreApplication& app);

} // namespace orvix::app
