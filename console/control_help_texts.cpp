#include "control_help_texts.h"

#include "field_labels.h"
#include "unit/frames.h"

#include <cstdio>

namespace orvix::console {

using unit::Field;

namespace {

// What the field sets, before its range.
std::string_view meaning(Field field)
{
    switch (field) {
    case Field::AntennaMode: return "Antenna mode: which antennas transmit (TX) and receive (RX)";
    case Field::SyncMode: return "Sync mode";
    case Field::TagBandwidth: return "Tag bandwidth";
    case Field::Phase: return "Phase; the auto-phase window finds the quietest";
    case Field::RxDelay: return "RX delay (receive delay)";
    case Field::AlarmTime: return "Alarm time";
    default: break;
    }
    switch ((static_cast<int>(field) - static_cast<int>(Field::Threshold1)) % 3) {
    case 0: return "tag energy threshold (Tag ENG)";
    case 1: return "filtering coefficient";
    default: return "SNR (signal-to-noise ratio)";
    }
}

std::string hex(std::uint8_t bit)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", bit);
    return text;
}

std::string channelName(std::size_t channel)
{
    return "CH" + std::to_string(channel + 1);
}

} // namespace

std::string fieldHelp(Field field)
{
    const auto index = static_cast<int>(field);
    const bool perChannel = index >= static_cast<int>(Field::Threshold1);
    std::string text = perChannel ? channelName(static_cast<std::size_t>(index - static_cast<int>(Field::Threshold1)) / 3) + " " : "";
    text += meaning(field);
    const std::span<const std::string_view> entries = unit::listEntries(field);
    if (!entries.empty()) {
        text += ": ";
        for (std::size_t i = 0; i < entries.size(); ++i)
            text += (i == 0 ? "" : ", ") + std::string(entries[i]);
        return text;
    }
    const unit::FieldRange range = unit::fieldRange(field);
    return text + ", " + std::to_string(range.min) + " .. " + std::to_string(range.max);
}

std::string presetHelp(const unit::Preset& preset)
{
    const auto label = [](Field field) {
        std::string_view text = fieldLabel(field);
        text.remove_suffix(text.ends_with(':') ? 1 : 0);
        return std::string(text);
    };
    return "Sets " + label(Field::Threshold1) + " " + std::to_string(preset.values.threshold) + ", " +
           label(Field::Filter1) + " " + std::to_string(preset.values.filter) + " and " + label(Field::Snr1) + " " +
           std::to_string(preset.values.snr) + " on all three channels; \"Save settings\" writes them to the unit";
}

std::string alarmLampHelp(std::size_t channel)
{
    return channelName(channel) + " alarm (" + hex(unit::status_bits::kAlarm) + ")";
}

std::string statusLampHelp(std::size_t channel, std::size_t lamp)
{
    return channelName(channel) + " status bit " + std::to_string(lamp + 1) + " (" +
           hex(unit::status_bits::kLamps[lamp]) + ")";
}

const std::array<ui::ControlHelp, 6> kMainWindowHelp = {{
    {"Combo1Serial", "Port", "The serial port the unit is on"},
    {"CommandOpenCom", nullptr, "Connect to the unit on the selected port, or close the connection"},
    {"cmd_load", nullptr, "Read the unit's settings into the panel"},
    {"cmd_save", nullptr, "Write the panel's settings to the unit"},
    {"cmd_reset", nullptr, "Restore the unit's factory settings, after asking"},
    {"Command6", nullptr, "Open the auto-phase window: scan every phase for the quietest"},
}};

} // namespace orvix::console
