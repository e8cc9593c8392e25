#include "out_of_range_report.h"

#include "field_labels.h"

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
        if (i > 0)
            list += i + 1 == fields.size() ? " and " : ", ";
        list += controlName(fields[i]) + " (" + std::to_string(unit::fieldValue(sent, fields[i])) + ")";
    }
    if (fields.size() == 1)
        return "The unit sent a value out of range for " + list + "; it keeps its previous value.";
    return "The unit sent values out of range for " + list + "; they keep their previous values.";
}

} // namespace orvix::console
