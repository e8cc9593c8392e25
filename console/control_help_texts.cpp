/*
 * Builds the help texts of the console's controls from the unit's field descriptions: what a field
 * sets, then its named entries or its numeric range, with the channel in front for per-channel
 * fields. Preset and lamp texts are filled from translated templates by QString::arg. Source
 * strings are translated through QCoreApplication::translate only when a text is built, so the
 * result follows the language loaded at that time.
 */
#include "control_help_texts.h"

#include "field_labels.h"
#include "unit/frames.h"

#include <QCoreApplication>

#include <cstdio>

namespace orvix::console {

using unit::Field;

namespace {

// What the field sets, before its range, in English: translated where it is used.
const char* meaning(Field field)
{
    // Only the six common fields have meanings of their own; every channel field falls through to
    // the second switch, which picks a meaning by the field's role.
    switch (field) {
    case Field::AntennaMode: return QT_TRANSLATE_NOOP("orvix", "Antenna mode: which antennas transmit (TX) and receive (RX)");
    case Field::SyncMode: return QT_TRANSLATE_NOOP("orvix", "Sync mode");
    case Field::TagBandwidth: return QT_TRANSLATE_NOOP("orvix", "Tag bandwidth");
    case Field::Phase: return QT_TRANSLATE_NOOP("orvix", "Phase; the auto-phase window finds the quietest");
    case Field::RxDelay: return QT_TRANSLATE_NOOP("orvix", "RX delay (receive delay)");
    case Field::AlarmTime: return QT_TRANSLATE_NOOP("orvix", "Alarm time");
    default: break;
    }
    switch (unit::roleOf(field)) {
    case unit::ChannelRole::Threshold: return QT_TRANSLATE_NOOP("orvix", "tag energy threshold (Tag ENG)");
    case unit::ChannelRole::Filter: return QT_TRANSLATE_NOOP("orvix", "filtering coefficient");
    // Snr breaks out to the closing return, so the function returns a text on every path.
    case unit::ChannelRole::Snr: break;
    }
    return QT_TRANSLATE_NOOP("orvix", "SNR (signal-to-noise ratio)");
}

// Formats a status bit mask as "0x" and two upper-case hex digits, so 16 gives "0x10"; eight
// characters hold those four plus the terminator.
std::string hex(std::uint8_t bit)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", bit);
    return text;
}

std::string channelName(std::size_t channel)
{
    // Channels count from zero in the code and from one on screen: 0 gives "CH1".
    return "CH" + std::to_string(channel + 1);
}

} // namespace

std::string fieldHelp(Field field)
{
    std::string text = unit::isChannelField(field) ? channelName(unit::channelOf(field)) + " " : "";
    text += QCoreApplication::translate("orvix", meaning(field)).toStdString();
    const std::span<const std::string_view> entries = unit::listEntries(field);
    // A field with named entries lists them, separated by ", ", and returns there; only a field
    // without entries gets its min .. max range.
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
        QString text = QCoreApplication::translate("orvix", fieldLabel(field));
        // Drops one trailing colon, ASCII or full-width, so "Tag ENG:" reads as "Tag ENG" inside
        // the sentence; chop(0) leaves other labels whole.
        text.chop(text.endsWith(u':') || text.endsWith(u'\uff1a') ? 1 : 0);
        return text;
    };
    // Each arg() fills the lowest remaining %n in turn: three label and value pairs, with the
    // labels taken from channel 1's fields.
    return QCoreApplication::translate("orvix", "Sets %1 %2, %3 %4 and %5 %6 on all three channels; "
                                                "\"Save settings\" writes them to the unit")
        .arg(label(Field::Threshold1))
        .arg(preset.values.threshold)
        .arg(label(Field::Filter1))
        .arg(preset.values.filter)
        .arg(label(Field::Snr1))
        .arg(preset.values.snr)
        .toStdString();
}

std::string alarmLampHelp(std::size_t channel)
{
    return QCoreApplication::translate("orvix", "%1 alarm (%2)")
        .arg(QString::fromStdString(channelName(channel)), QString::fromStdString(hex(unit::status_bits::kAlarm)))
        .toStdString();
}

std::string statusLampHelp(std::size_t channel, std::size_t lamp)
{
    // lamp counts from zero: it indexes kLamps and is shown as lamp + 1, so lamp 0 reads "status
    // bit 1".
    return QCoreApplication::translate("orvix", "%1 status bit %2 (%3)")
        .arg(QString::fromStdString(channelName(channel)))
        .arg(lamp + 1)
        .arg(QString::fromStdString(hex(unit::status_bits::kLamps[lamp])))
        .toStdString();
}

const std::array<ui::ControlHelp, 6> kMainWindowHelp = {{
    {"Combo1Serial", QT_TRANSLATE_NOOP("orvix", "Port"), QT_TRANSLATE_NOOP("orvix", "The serial port the unit is on")},
    {"CommandOpenCom", nullptr, QT_TRANSLATE_NOOP("orvix", "Connect to the unit on the selected port, or close the connection")},
    {"cmd_load", nullptr, QT_TRANSLATE_NOOP("orvix", "Read the unit's settings into the panel")},
    {"cmd_save", nullptr, QT_TRANSLATE_NOOP("orvix", "Write the panel's settings to the unit")},
    {"cmd_reset", nullptr, QT_TRANSLATE_NOOP("orvix", "Restore the unit's factory settings, after asking")},
    {"Command6", nullptr, QT_TRANSLATE_NOOP("orvix", "Open the auto-phase window: scan every phase for the quietest")},
}};

} // namespace orvix::console
