/*
 * Checks every field of a settings record from the unit against its range, in record order. It
 * then builds a single translated message that names the fields out of range and the values sent
 * for them.
 */
#include "out_of_range_report.h"

#include "field_labels.h"

#include <QCoreApplication>

namespace orvix::console {

std::vector<unit::Field> fieldsOutOfRange(const unit::SettingsRecord& sent)
{
    std::vector<unit::Field> fields;
    for (unit::Field field : unit::kFieldsInRecordOrder) {
        if (!unit::fieldRange(field).contains(unit::fieldValue(sent, field)))
            fields.push_back(field);
    }
    return fields;
}

std::string outOfRangeMessage(const unit::SettingsRecord& sent)
{
    const std::vector<unit::Field> fields = fieldsOutOfRange(sent);
    if (fields.empty())
        return {};
    std::string list;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Items are joined with commas, except the last, which takes the translated " and ". Three
        // fields give "A (1), B (2) and C (3)".
        if (i > 0)
            list += i + 1 == fields.size() ? QCoreApplication::translate("orvix", " and ").toStdString() : ", ";
        list += controlName(fields[i]) + " (" + std::to_string(unit::fieldValue(sent, fields[i])) + ")";
    }
    // One field takes the singular sentence, and two or more take the plural. A record with every
    // field in range has already returned empty above.
    if (fields.size() == 1)
        return QCoreApplication::translate("orvix", "The unit sent a value out of range for %1; it keeps its previous value.")
            .arg(QString::fromStdString(list))
            .toStdString();
    return QCoreApplication::translate("orvix", "The unit sent values out of range for %1; they keep their previous values.")
        .arg(QString::fromStdString(list))
        .toStdString();
}

} // namespace orvix::console
