/*
 * Checks scan's output files before they are used. checkScanOutputs collects the --log, --out and
 * --csv names and resolves each to an Identity. Two options naming one file are refused with
 * kUsage. Every file other than stdout and the log is then test-opened, and a failure gives
 * kCannotOpen. Files that pass become the phase-data and CSV targets, each marked for whether it
 * goes to stdout.
 */
#include "output_targets.h"

#include "exit_status.h"
#include "words.h"

#include "files/open_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace orvix::cli {

namespace {

// What a name stands for: the file on disk where there is one, otherwise
// the canonical path it would be created at.
struct Identity {
    std::optional<files::FileIdentity> onDisk;
    std::string path;
    bool operator==(const Identity& other) const
    {
        // Two identities match only when both are existing files that are the same file, or both
        // are absent with equal paths. An existing file never matches a path not yet created.
        return onDisk.has_value() == other.onDisk.has_value() && (onDisk ? *onDisk == *other.onDisk : path == other.path);
    }
};

std::optional<Identity> standardOutputIdentity()
{
    if (const std::optional<files::FileIdentity> out = files::standardOutputIdentity())
        return Identity{out, {}};
    return std::nullopt;
}

Identity identityOf(const std::string& path)
{
    // "-" takes stdout's file identity when stdout has one. Otherwise it stays the literal "-", so
    // two "-" names still match.
    if (path == "-") {
        if (const std::optional<Identity> out = standardOutputIdentity())
            return *out;
        return Identity{std::nullopt, "-"};
    }
    if (const std::optional<files::FileIdentity> file = files::identityOf(path))
        return Identity{file, {}};
    std::error_code error;
    // Resolving the existing part of the path lets two spellings of one new file match, e.g.
    // "out/../a.csv" and "a.csv". On an error, the name as given is used.
    const std::filesystem::path canonical =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return Identity{std::nullopt, error ? path : canonical.string()};
}

// Why the file cannot be written, or nothing. An existing file is opened
// for writing without being emptied; a missing one is created and removed.
std::optional<unit::MarkedText> cannotWrite(const std::string& path)
{
    // Opened as it is, so the check does not empty an existing file.
    int fd = files::openForWritingAsIs(path);
    // Only a missing file is created, and it is removed at once, so the check leaves nothing
    // behind.
    if (fd < 0 && errno == ENOENT) {
        fd = files::openNew(path);
        if (fd >= 0) {
            files::closeFile(fd);
            files::removeFile(path);
            return std::nullopt;
        }
    }
    if (fd >= 0) {
        files::closeFile(fd);
        return std::nullopt;
    }
    // ENXIO gets its own message. Any other error shows the system's text for errno.
    if (errno == ENXIO)
        return words(ORVIX_TRANSLATE_NOOP("orvixctl", "a pipe that nobody reads"));
    return std::string(std::strerror(errno));
}

struct Named {
    const char* option;
    // Marked for translation and translated by words() when a complaint uses it.
    const char* what;  // marked
    std::string path;
};

} // namespace

CheckedOutputs checkScanOutputs(const Invocation& invocation)
{
    std::vector<Named> named;
    if (invocation.logFile)
        named.push_back({"--log", ORVIX_TRANSLATE_NOOP("orvixctl", "the traffic log"), *invocation.logFile});
    if (invocation.outFile)
        named.push_back({"--out", ORVIX_TRANSLATE_NOOP("orvixctl", "the phase data file"), *invocation.outFile});
    if (invocation.csvFile)
        named.push_back({"--csv", ORVIX_TRANSLATE_NOOP("orvixctl", "the CSV file"), *invocation.csvFile});

    CheckedOutputs checked;
    std::vector<Identity> identities;
    for (const Named& each : named)
        identities.push_back(identityOf(each.path));
    // Every pair is compared once, and the first match ends the check.
    for (std::size_t i = 0; i < named.size(); ++i) {
        for (std::size_t j = i + 1; j < named.size(); ++j) {
            if (identities[i] == identities[j]) {
                checked.status = kUsage;
                checked.complaint = words(ORVIX_TRANSLATE_NOOP("orvixctl", "%1 %2 and %3 %4 name the same file"),
                                          {std::string(named[i].option), named[i].path, std::string(named[j].option),
                                           named[j].path});
                return checked;
            }
        }
    }

    const std::optional<Identity> standardOutput = standardOutputIdentity();
    for (std::size_t i = 0; i < named.size(); ++i) {
        const Named& each = named[i];
        // A name counts as stdout when it is "-" or the same file stdout already writes to.
        const bool toStandardOutput = each.path == "-" || (standardOutput && identities[i] == *standardOutput);
        if (std::string_view(each.option) == "--log")
            continue;  // the session opens it, and says why it cannot
        if (!toStandardOutput) {
            if (std::optional<unit::MarkedText> why = cannotWrite(each.path)) {
                checked.status = kCannotOpen;
                checked.complaint =
                    words(ORVIX_TRANSLATE_NOOP("orvixctl", "cannot write %1 %2: %3"), {words(each.what), each.path, std::move(*why)});
                return checked;
            }
        }
        // With --log skipped above, any target that is not --out is the CSV one.
        OutputTarget target{each.path, toStandardOutput};
        (std::string_view(each.option) == "--out" ? checked.outputs.phaseFile : checked.outputs.csv) = target;
    }
    return checked;
}

} // namespace orvix::cli
