#include "settings_file.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvix::cli {

ParsedAssignments readSettingsFile(const std::string& path)
{
    const std::string head = path + ": ";
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {{}, head + file.errorString().toStdString()};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        return {{}, head + "not JSON: " + error.errorString().toStdString()};
    if (!document.isObject())
        return {{}, head + "not one JSON object of settings"};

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
            return {{}, head + it.key().toStdString() + ": neither a text nor a whole number"};
        namedValues.emplace_back(it.key().toStdString(), text);
    }
    ParsedAssignments parsed = assignmentsOf(namedValues);
    if (!parsed.ok())
        parsed.complaint = head + parsed.complaint;
    return parsed;
}

} // namespace orvix::cli
