#include "settings_file.h"

#include "files/open_file.h"
#include "words.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <optional>
#include <cstring>

namespace orvix::cli {

namespace {

using unit::MarkedText;

// The file's bytes, or why not: only a regular file, and only up to
// kSettingsFileLimit, so that /dev/zero, a pipe or a huge file is refused
// instead of read without end. Opened without waiting, as a FIFO would have it.
std::optional<QByteArray> readSmallRegularFile(const std::string& path, MarkedText& why)
{
    const MarkedText notRegular = words(ORVIX_TRANSLATE_NOOP("orvixctl", "not a regular file"));
    const int fd = files::openForReading(path);
    if (fd < 0) {
        // Windows will not open a folder at all; POSIX opens it and fstat tells.
        why = errno == EISDIR ? notRegular : MarkedText(std::string(std::strerror(errno)));
        return std::nullopt;
    }
    std::optional<QByteArray> bytes;
    if (!files::regularFileSize(fd)) {
        why = notRegular;
    } else {
        bytes.emplace();
        // One more than the limit tells a file that grew past it meanwhile.
        bytes->resize(static_cast<qsizetype>(kSettingsFileLimit + 1));
        qsizetype got = 0;
        while (got < bytes->size()) {
            const long long n = files::readSome(fd, bytes->data() + got, static_cast<std::size_t>(bytes->size() - got));
            if (n < 0) {
                why = std::string(std::strerror(errno));
                bytes.reset();
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        if (bytes && got > static_cast<qsizetype>(kSettingsFileLimit)) {
            why = words(ORVIX_TRANSLATE_NOOP("orvixctl", "larger than %1 MiB: no file of settings is that large"),
                       {std::to_string(kSettingsFileLimit / (1024 * 1024))});
            bytes.reset();
        } else if (bytes) {
            bytes->resize(got);
        }
    }
    files::closeFile(fd);
    return bytes;
}

} // namespace

ParsedAssignments readSettingsFile(const std::string& path)
{
    // The complaint names the file first.
    const auto aboutFile = [&path](MarkedText why) {
        return words(ORVIX_TRANSLATE_NOOP("orvixctl", "%1: %2"), {path, std::move(why)});
    };
    MarkedText why;
    const std::optional<QByteArray> bytes = readSmallRegularFile(path, why);
    if (!bytes)
        return {{}, aboutFile(why)};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {{}, aboutFile(words(ORVIX_TRANSLATE_NOOP("orvixctl", "not JSON: %1"), {error.errorString().toStdString()}))};
    if (!document.isObject())
        return {{}, aboutFile(words(ORVIX_TRANSLATE_NOOP("orvixctl", "not one JSON object of settings")))};

    std::vector<std::pair<std::string, std::string>> namedValues;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        std::string text;
        if (value.isString())
            text = value.toString().toStdString();
        else if (value.isDouble() && value.toDouble() == static_cast<double>(value.toInteger()))
            text = std::to_string(value.toInteger());
        else
            return {{}, aboutFile(words(ORVIX_TRANSLATE_NOOP("orvixctl", "%1: neither a text nor a whole number"),
                                       {it.key().toStdString()}))};
        namedValues.emplace_back(it.key().toStdString(), text);
    }
    ParsedAssignments parsed = assignmentsOf(namedValues);
    if (!parsed.ok())
        parsed.complaint = aboutFile(std::move(parsed.complaint));
    return parsed;
}

} // namespace orvix::cli
