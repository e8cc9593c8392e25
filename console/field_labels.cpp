#include "field_labels.h"

namespace orvix::console {

using unit::Field;

std::string_view fieldLabel(Field field)
{
    switch (field) {
    case Field::AntennaMode: return "Antenna mode:";
    case Field::SyncMode: return "SYN mode:";
    case Field::TagBandwidth: return "Tag BW:";
    case Field::Phase: return "Phase:";
    case Field::RxDelay: return "RX delay:";
    case Field::AlarmTime: return "Alarm time:";
    case Field::Threshold1: case Field::Threshold2: case Field::Threshold3: return "Tag ENG:";
    case Field::Filter1: case Field::Filter2: case Field::Filter3: return "Filtering coefficient:";
    case Field::Snr1: case Field::Snr2: case Field::Snr3: return "SNR:";
    }
    return {};
}

std::string controlName(Field field)
{
    std::string_view label = fieldLabel(field);
    label.remove_suffix(label.ends_with(':') ? 1 : 0);
    const auto index = static_cast<int>(field);
    const auto firstChannelField = static_cast<int>(Field::Threshold1);
    if (index < firstChannelField)
        return std::string(label);
    return "CH" + std::to_string((index - firstChannelField) / 3 + 1) + " " + std::string(label);
}

} // namespace orvix::console
