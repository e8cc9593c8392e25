/*
 * Gives each Field its list entries and its valid range, and reads or writes it in a
 * SettingsRecord. The first six fields are handled one by one. The channel fields map through
 * channelOf and roleOf to one of three channels and one of three roles. mergeInRange combines
 * these lookups to copy only in-range values over a current record.
 */
#include "settings_record.h"

namespace orvix::unit {

std::span<const std::string_view> listEntries(Field field)
{
    switch (field) {
    case Field::AntennaMode: return kAntennaModeNames;
    case Field::SyncMode: return kSyncModeNames;
    case Field::TagBandwidth: return kTagBandwidthNames;
    // Every field after the tag bandwidth is a number setting and gets the empty span.
    default: return {};
    }
}

FieldRange fieldRange(Field field)
{
    switch (field) {
    case Field::AntennaMode: return {1, 4};
    case Field::SyncMode: return {0, 1};
    case Field::TagBandwidth: return {0, 1};
    case Field::Phase: return {0, 199};
    case Field::RxDelay: return {0, 800};
    case Field::AlarmTime: return {1, 4};
    default: break;
    }
    // Channel fields take their range from their role, whatever their channel: Filter2 and Filter3
    // are both 12..25.
    switch (roleOf(field)) {
    case ChannelRole::Threshold: return {10, 250};
    case ChannelRole::Filter: return {12, 25};
    case ChannelRole::Snr: break;
    }
    // Snr falls through the role switch to this range, 20..99.
    return {20, 99};
}

int fieldValue(const SettingsRecord& record, Field field)
{
    switch (field) {
    case Field::AntennaMode: return record.antennaMode;
    case Field::SyncMode: return record.syncMode;
    case Field::TagBandwidth: return record.tagBandwidth;
    case Field::Phase: return record.phase;
    case Field::RxDelay: return record.rxDelay;
    case Field::AlarmTime: return record.alarmTime;
    default: break;
    }
    const ChannelSensitivity& ch = record.channels[channelOf(field)];
    switch (roleOf(field)) {
    case ChannelRole::Threshold: return ch.threshold;
    case ChannelRole::Filter: return ch.filter;
    case ChannelRole::Snr: break;
    }
    return ch.snr;
}

void setFieldValue(SettingsRecord& record, Field field, int value)
{
    // Narrowing keeps only the low 8 bits, so 300 stored as the phase becomes 44.
    const auto byte = static_cast<std::uint8_t>(value);
    switch (field) {
    case Field::AntennaMode: record.antennaMode = byte; return;
    case Field::SyncMode: record.syncMode = byte; return;
    case Field::TagBandwidth: record.tagBandwidth = byte; return;
    case Field::Phase: record.phase = byte; return;
    // RX delay alone keeps 16 bits, so a value like 800 survives intact.
    case Field::RxDelay: record.rxDelay = static_cast<std::uint16_t>(value); return;
    case Field::AlarmTime: record.alarmTime = byte; return;
    default: break;
    }
    // channelOf and roleOf are only meaningful for channel fields, and the first switch has
    // already returned for the other six.
    ChannelSensitivity& ch = record.channels[channelOf(field)];
    switch (roleOf(field)) {
    case ChannelRole::Threshold: ch.threshold = byte; return;
    case ChannelRole::Filter: ch.filter = byte; return;
    case ChannelRole::Snr: ch.snr = byte; return;
    }
}

SettingsRecord mergeInRange(const SettingsRecord& current, const SettingsRecord& incoming)
{
    SettingsRecord merged = current;
    for (Field field : kFieldsInRecordOrder) {
        const int value = fieldValue(incoming, field);
        // An out-of-range field in the reply keeps current's value: a delay of 900 leaves the
        // earlier delay in place while the other fields still update.
        if (fieldRange(field).contains(value))
            setFieldValue(merged, field, value);
    }
    return merged;
}

} // namespace orvix::unit
