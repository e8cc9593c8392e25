// orvixctl: the Orvix unit from the command line, for production benches,
// SSH sessions and test rigs. Same device link as the console, no widgets.

#include "command_line.h"
#include "complaint.h"
#include "commands.h"
#include "exit_status.h"
#include "standard_output.h"
#include "files/arguments.h"
#include "translations/qt_translators.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace orvix::cli;

int main(int argc, char* argv[])
{
    guardStandardOutput();
    // Qt is given no arguments of ours to interpret. Made first, so that even
    // a usage error speaks the chosen language.
    int qtArgc = 1;
    QCoreApplication application(qtArgc, argv);
    orvix::translations::speak(application, orvix::translations::chosenLanguage(argc, argv));
    const char* environmentPort = std::getenv("ORVIX_PORT");
    const ParsedCommandLine parsed =
        parseCommandLine(orvix::files::programArguments(argc, argv), environmentPort ? environmentPort : "");
    if (const auto* help = std::get_if<ShowHelp>(&parsed)) {
        writeOut(help->text);
        return closeStandardOutput(kDone);
    }
    if (std::holds_alternative<ShowVersion>(parsed)) {
        writeOut(std::string("orvixctl ") + ORVIX_VERSION + "\n");
        return closeStandardOutput(kDone);
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        complain(usageComplaint(*error));
        return kUsage;
    }

    return closeStandardOutput(runCommand(std::get<Invocation>(parsed)));
}
