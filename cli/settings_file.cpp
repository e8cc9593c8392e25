/*
 * Reads a settings file and turns its JSON object into assignments that are checked like --set.
 * readSettingsBytes bounds the read and turns each kind of failure into a reason. readSettingsFile
 * then parses the bytes, requires a single object and turns each value into text. It passes the
 * named texts to assignmentsOf. Through aboutFile, every complaint starts with the path.
 */
#include "settings_file.h"

#include "files/small_file.h"
#include "words.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <cstring>

namespace orvix::cli {

namespace {

using unit::MarkedText;

// The file's bytes, or why not.
std::optional<QByteArray> readSettingsBytes(const std::string& path, MarkedText& why)
{
    const files::SmallFile read = files::readSmallFile(path, kSettingsFileLimit);
    switch (read.problem) {
    // Only a file with no problem yields bytes. Every other case sets why and falls through to
    // nullopt.
    case files::SmallFile::Problem::None: return QByteArray::fromStdString(*read.bytes);
    case files::SmallFile::Problem::NotRegular: why = words(ORVIX_TRANSLATE_NOOP("orvixctl", "not a regular file")); break;
    case files::SmallFile::Problem::TooLarge:
        // The limit is shown in MiB, and 1024 * 1024 bytes shows as 1.
        why = words(ORVIX_TRANSLATE_NOOP("orvixctl", "larger than %1 MiB: no file of settings is that large"),
                    {std::to_string(kSettingsFileLimit / (1024 * 1024))});
        break;
    // A system failure is described by the C library's text for the error number that the read
    // kept.
    case files::SmallFile::Problem::System: why = std::string(std::strerror(read.error)); break;
    }
    return std::nullopt;
}

} // namespace

ParsedAssignments readSettingsFile(const std::string& path)
{
    // The complaint names the file first.
    const auto aboutFile = [&path](MarkedText why) {
        return words(ORVIX_TRANSLATE_NOOP("orvixctl", "%1: %2"), {path, std::move(why)});
    };
    MarkedText why;
    const std::optional<QByteArray> bytes = readSettingsBytes(path, why);
    if (!bytes)
        return {{}, aboutFile(why)};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {{}, aboutFile(words(ORVIX_TRANSLATE_NOOP("orvixctl", "not JSON: %1"), {error.errorString().toStdString()}))};
    // Valid JSON that is an array or a single value is refused here.
    if (!document.isObject())
        return {{}, aboutFile(words(ORVIX_TRANSLATE_NOOP("orvixctl", "not one JSON object of settings")))};

    std::vector<std::pair<std::string, std::string>> namedValues;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        std::string text;
        // Texts pass as they are, for list settings named by their entries. A number passes only
        // when it is whole, so 3.0 becomes "3" while 3.5, true or null is refused. The first
        // refused key ends the reading.
        if (value.isString())
            text = value.toString().toStdString();
        else if (value.isDouble() && value.toDouble() == static_cast<double>(value.toInteger()))
            text = std::to_string(value.toInteger());
        else
            return {{}, aboutFile(words(ORVIX_TRANSLATE_NOOP("orvixctl", "%1: neither a text nor a whole number"),
                                       {it.key().toStdString()}))};
        namedValues.emplace_back(it.key().toStdString(), text);
    }
    // Names and values are checked together by assignmentsOf, and its complaint is then prefixed
    // with the path like the others.
    ParsedAssignments parsed = assignmentsOf(namedValues);
    if (!parsed.ok())
        parsed.complaint = aboutFile(std::move(parsed.complaint));
    return parsed;
}

} // namespace orvix::cli
