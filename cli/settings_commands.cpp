// read, write and reset: the settings record through the unit's exchanges.

#include "commands.h"

#include "complaint.h"
#include "exit_status.h"
#include "standard_output.h"
#include "settings_file.h"
#include "settings_text.h"
#include "command_session.h"

#include <iostream>
#include <string>

namespace orvix::cli {

namespace {

// Connects, runs the exchange that brings the unit's record, and prints the record.
int printRecordAfter(int (CommandSession::*exchange)(), const Invocation& invocation, link::Port& port,
                     link::Sleeper& sleeper)
{
    // Any status other than kDone from opening the session is returned unchanged.
    CommandSession session(port, sleeper, unitPortName(invocation), invocation.logFile);
    if (const int status = session.open(); status != kDone)
        return status;
    // An interrupt during the connect exchange ends the command before its own exchange runs.
    if (const std::optional<int> stopped = session.interruptedStatus())
        return *stopped;
    // The exchange is a member pointer, readSettings or factoryReset, so read and reset share this
    // one path.
    const int status = (session.*exchange)();
    // An interrupt during the exchange wins over the exchange's own status, and then nothing is
    // printed.
    if (const std::optional<int> stopped = session.interruptedStatus())
        return *stopped;
    if (status == kDone) {
        const unit::SettingsRecord& record = session.record();
        // The record is printed only when the exchange succeeded.
        writeOut(invocation.json ? settingsJson(record) : settingsLines(record));
    }
    return status;
}

// Asks on the terminal, as the console's "Reset to factory settings?" does.
bool confirmedOnTerminal()
{
    // The prompt goes to stderr so that it never mixes into the data on stdout.
    std::fputs(said(QT_TRANSLATE_NOOP("orvixctl", "Reset to factory settings? [y/N] ")).c_str(), stderr);
    std::fflush(stderr);
    std::string answer;
    std::getline(std::cin, answer);
    // Only these five spellings confirm. An empty answer, end of input or anything else counts as
    // no.
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "YES" || answer == "Yes";
}

} // namespace

int runRead(const Invocation& invocation, link::Port& port, link::Sleeper& sleeper)
{
    return printRecordAfter(&CommandSession::readSettings, invocation, port, sleeper);
}

int runWrite(const Invocation& invocation, link::Port& port, link::Sleeper& sleeper)
{
    Assignments fromFile;
    // The file is read before connecting, so a bad file fails with kUsage without the unit being
    // touched.
    if (invocation.from) {
        ParsedAssignments parsed = readSettingsFile(*invocation.from);
        if (!parsed.ok()) {
            complain(said(QT_TRANSLATE_NOOP("orvixctl", "--from %1"), {std::move(parsed.complaint)}));
            return kUsage;
        }
        fromFile = std::move(parsed.assignments);
    }

    CommandSession session(port, sleeper, unitPortName(invocation), invocation.logFile);
    if (const int status = session.open(); status != kDone)
        return status;
    if (const std::optional<int> stopped = session.interruptedStatus())
        return *stopped;
    // before is the record as the connect brought it, kept so the printed changes are measured
    // against it.
    const unit::SettingsRecord before = session.record();
    unit::SettingsRecord written = before;
    applyAssignments(written, fromFile);
    // --set changes are applied after the file's, so a setting given in both takes the command
    // line's value.
    applyAssignments(written, invocation.changes);
    session.record() = written;
    if (const int status = session.writeSettings(); status != kDone)
        return status;
    if (const std::optional<int> stopped = session.interruptedStatus())
        return *stopped;
    // Reading the settings back after the write shows what the unit now holds, rather than what
    // was sent.
    if (const int status = session.readSettings(); status != kDone)
        return status;
    if (const std::optional<int> stopped = session.interruptedStatus())
        return *stopped;

    // The record last received from the unit is preferred; without one, the session's record is
    // used.
    const unit::SettingsRecord readBack = session.lastReceived().value_or(session.record());
    const std::string changes = settingsChanges(before, readBack);
    // Finding no change is only reported on stderr and does not change the exit status.
    if (changes.empty())
        complain(said(QT_TRANSLATE_NOOP("orvixctl", "no setting changed")));
    // With --json the whole read-back record is printed; otherwise only the changed lines are.
    writeOut(invocation.json ? settingsJson(readBack) : changes);
    // A read-back that differs from what was written fails with kUnitFailed, even though the write
    // exchange itself succeeded.
    if (readBack != written) {
        std::string differences = settingsChanges(written, readBack);
        differences.pop_back();  // complain() ends the line
        complain(said(QT_TRANSLATE_NOOP("orvixctl", "the unit's settings differ from what was written (written -> read back):\n%1"), {differences}));
        return kUnitFailed;
    }
    return kDone;
}

int runReset(const Invocation& invocation, link::Port& port, link::Sleeper& sleeper)
{
    if (!invocation.yes) {
        // Without --yes and with no terminal on stdin there is no one to ask, so the command
        // refuses with kUsage.
        if (!isTerminal(stdin)) {
            complain(said(QT_TRANSLATE_NOOP("orvixctl", "reset asks first, and there is no terminal to ask on: give --yes to "
                                                        "reset without asking\nTry 'orvixctl reset --help'.")));
            return kUsage;
        }
        if (!confirmedOnTerminal()) {
            complain(said(QT_TRANSLATE_NOOP("orvixctl", "nothing reset")));
            // Declining is no failure: the command ends with kDone and never connects.
            return kDone;
        }
    }
    return printRecordAfter(&CommandSession::factoryReset, invocation, port, sleeper);
}

} // namespace orvix::cli
