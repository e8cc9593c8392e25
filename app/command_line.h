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

// What the command line asks to be printed instead of starting the console.
enum class Answer { None, Help, HelpWithQtOptions, Version };

// Qt's own options are single-dash words (-reverse, -style NAME): read as
// such, not as bundles of letters, so that they never look like -v or -h.
Answer requestedAnswer(const QStringList& arguments);

// --help, --help-all and --version print and exit here, before the
// application needs a display, so that they work without one.
void answerHelpAndVersion(int& argc, char* argv[]);

// The options in `arguments` (the program's name first); nothing, and
// `error` says why, when they hold an unknown option or a missing value.
std::optional<Options> readOptions(const QStringList& arguments, QString& error);

// The options left once the application has taken its own (-platform ...).
// Anything unexpected ends the program with a usage message and status 2.
Options parseCommandLine(const QCoreApplication& app);

} // namespace orvix::app
