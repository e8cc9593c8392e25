#include "output_targets.h"

#include "exit_status.h"
#include "words.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvix::cli {

namespace {

// What a name stands for: the file on disk where there is one, otherwise
// the canonical path it would be created at.
struct Identity {
    bool onDisk = false;
    dev_t device = 0;
    ino_t node = 0;
    std::string path;
    bool operator==(const Identity& other) const
    {
        return onDisk == other.onDisk && (onDisk ? device == other.device && node == other.node : path == other.path);
    }
};

std::optional<Identity> standardOutputIdentity()
{
    struct stat status {};
    if (::fstat(STDOUT_FILENO, &status) != 0)
        return std::nullopt;
    return Identity{true, status.st_dev, status.st_ino, {}};
}

Identity identityOf(const std::string& path)
{
    if (path == "-") {
        if (const std::optional<Identity> out = standardOutputIdentity())
            return *out;
        return Identity{false, 0, 0, "-"};
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0)
        return Identity{true, status.st_dev, status.st_ino, {}};
    std::error_code error;
    const std::filesystem::path canonical =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return Identity{false, 0, 0, error ? path : canonical.string()};
}

// Why the file cannot be written, or nothing. An existing file is opened
// for writing without being emptied; a missing one is created and removed.
std::optional<unit::MarkedText> cannotWrite(const std::string& path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            ::unlink(path.c_str());
    }
    if (fd >= 0) {
        ::close(fd);
        return std::nullopt;
    }
    if (errno == ENXIO)
        return words(ORVIX_TRANSLATE_NOOP("orvixctl", "a pipe that nobody reads"));
    return std::string(std::strerror(errno));
}

struct Named {
    const char* option;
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
        OutputTarget target{each.path, toStandardOutput};
        (std::string_view(each.option) == "--out" ? checked.outputs.phaseFile : checked.outputs.csv) = target;
    }
    return checked;
}

} // namespace orvix::cli
