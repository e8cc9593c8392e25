/*
 * Renders a settings record in three forms, each walking the fields in record order: name and
 * value lines, a flat JSON object, and the lines of fields whose values differ between two
 * records.
 */
#include "settings_text.h"

#include "json_text.h"
#include "unit/setting_names.h"

namespace orvix::cli {

using unit::Field;

std::string settingsLines(const unit::SettingsRecord& record)
{
    std::string text;
    for (const Field field : unit::kFieldsInRecordOrder)
        text += std::string(unit::nameOf(field)) + " " + unit::valueText(field, unit::fieldValue(record, field)) + "\n";
    return text;
}

std::string settingsJson(const unit::SettingsRecord& record)
{
    std::string text = "{";
    for (const Field field : unit::kFieldsInRecordOrder) {
        const int value = unit::fieldValue(record, field);
        const std::string shown =
            unit::listEntries(field).empty() ? std::to_string(value) : jsonString(unit::valueText(field, value));
        // Only AntennaMode's key has no comma before it, so AntennaMode has to stay first in
        // kFieldsInRecordOrder for the object to be well formed.
        text += (field == Field::AntennaMode ? "\n  " : ",\n  ") + jsonString(unit::nameOf(field)) + ": " + shown;
    }
    return text + "\n}\n";
}

std::string settingsChanges(const unit::SettingsRecord& before, const unit::SettingsRecord& after)
{
    std::string text;
    for (const Field field : unit::kFieldsInRecordOrder) {
        const int was = unit::fieldValue(before, field);
        const int is = unit::fieldValue(after, field);
        // Equal records give an empty string, which the write command reports as no setting
        // changed.
        if (was != is)
            text += std::string(unit::nameOf(field)) + " " + unit::valueText(field, was) + " -> " +
                    unit::valueText(field, is) + "\n";
    }
    return text;
}

} // namespace orvix::cli
