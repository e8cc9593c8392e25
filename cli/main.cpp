// orvixctl: the Orvix unit from the command line, for production benches,
// SSH sessions and test rigs. Same device link as the console, no widgets.

#include "command_line.h"
#include "commands.h"
#include "exit_status.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using namespace orvix::cli;

int main(int argc, char* argv[])
{
    const char* environmentPort = std::getenv("ORVIX_PORT");
    const ParsedCommandLine parsed =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), environmentPort ? environmentPort : "");
    if (const auto* help = std::get_if<ShowHelp>(&parsed)) {
        std::fputs(help->text.c_str(), stdout);
        return kDone;
    }
    if (std::holds_alternative<ShowVersion>(parsed)) {
        std::printf("orvixctl %s\n", ORVIX_VERSION);
        return kDone;
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        const std::string command = error->command ? " " + std::string(commandName(*error->command)) : "";
        std::fprintf(stderr, "orvixctl: %s\nTry 'orvixctl%s --help'.\n", error->message.c_str(), command.c_str());
        return kUsage;
    }

    // Qt is given no arguments of ours to interpret.
    int qtArgc = 1;
    QCoreApplication application(qtArgc, argv);
    // A reader that goes away (`| head`) shows as a failed write, which ends
    // the command properly, disconnect included.
    std::signal(SIGPIPE, SIG_IGN);
    return runCommand(std::get<Invocation>(parsed));
}
