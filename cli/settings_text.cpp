#include "settings_text.h"

#include "json_text.h"
#include "unit/setting_names.h"

namespace orvix::cli {

using link::Field;

std::string settingsLines(const link::SettingsRecord& record)
{
    std::string text;
    for (const Field field : link::kFieldsInRecordOrder)
        text += std::string(nameOf(field)) + " " + valueText(field, link::fieldValue(record, field)) + "\n";
    return text;
}

std::string settingsJson(const link::SettingsRecord& record)
{
    std::string text = "{";
    for (const Field field : link::kFieldsInRecordOrder) {
        const int value = link::fieldValue(record, field);
        const std::string shown =
            link::listEntries(field).empty() ? std::to_string(value) : jsonString(valueText(field, value));
        text += (field == Field::AntennaMode ? "\n  " : ",\n  ") + jsonString(nameOf(field)) + ": " + shown;
    }
    return text + "\n}\n";
}

std::string settingsChanges(const link::SettingsRecord& before, const link::SettingsRecord& after)
{
    std::string text;
    for (const Field field : link::kFieldsInRecordOrder) {
        const int was = link::fieldValue(before, field);
        const int is = link::fieldValue(after, field);
        if (was != is)
            text += std::string(nameOf(field)) + " " + valueText(field, was) + " -> " + valueText(field, is) + "\n";
    }
    return text;
}

} // namespace orvix::cli
