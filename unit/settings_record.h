#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace orvix::unit {

struct ChannelSensitivity {
    std::uint8_t threshold = 10;  // tag energy threshold, 10..250
    std::uint8_t filter = 12;     // filtering coefficient, 12..25
    std::uint8_t snr = 20;        // 20..99
    friend bool operator==(const ChannelSensitivity&, const ChannelSensitivity&) = default;
};

// The unit's 16 one-byte settings, in record order. RX delay travels as two
// bytes (high first) but is one value everywhere else.
struct SettingsRecord {
    std::uint8_t antennaMode = 1;   // 1..4, list position + 1
    std::uint8_t syncMode = 0;      // 0..1, list position
    std::uint8_t tagBandwidth = 0;  // 0..1, list position
    std::uint8_t phase = 0;         // 0..199
    std::uint16_t rxDelay = 0;      // 0..800
    std::uint8_t alarmTime = 1;     // 1..4
    std::array<ChannelSensitivity, 3> channels{};  // CH1, CH2, CH3
    friend bool operator==(const SettingsRecord&, const SettingsRecord&) = default;
};

inline constexpr std::size_t kSettingsRecordSize = 16;
inline constexpr std::size_t kChannelCount = 3;

// The record's fields as the panel sees them: one control each, RX delay as one.
enum class Field : std::uint8_t {
    AntennaMode, SyncMode, TagBandwidth, Phase, RxDelay, AlarmTime,
    Threshold1, Filter1, Snr1,
    Threshold2, Filter2, Snr2,
    Threshold3, Filter3, Snr3,
};
inline constexpr std::size_t kFieldCount = 15;

// Each channel's three fields, in their order within the channel's group.
enum class ChannelRole : std::uint8_t { Threshold, Filter, Snr };
inline constexpr std::size_t kRolesPerChannel = 3;

constexpr bool isChannelField(Field field)
{
    return field >= Field::Threshold1;
}
// For channel fields only: the channel counted from 0, and the field's role in it.
constexpr std::size_t channelOf(Field field)
{
    return (static_cast<std::size_t>(field) - static_cast<std::size_t>(Field::Threshold1)) / kRolesPerChannel;
}
constexpr ChannelRole roleOf(Field field)
{
    return static_cast<ChannelRole>((static_cast<std::size_t>(field) - static_cast<std::size_t>(Field::Threshold1)) %
                                    kRolesPerChannel);
}
constexpr Field channelField(ChannelRole role, std::size_t channel)
{
    return static_cast<Field>(static_cast<std::size_t>(Field::Threshold1) + kRolesPerChannel * channel +
                              static_cast<std::size_t>(role));
}

// Fields in record order, the order in which a record is applied to the panel.
inline constexpr std::array<Field, kFieldCount> kFieldsInRecordOrder = {
    Field::AntennaMode, Field::SyncMode, Field::TagBandwidth, Field::Phase, Field::RxDelay,
    Field::AlarmTime, Field::Threshold1, Field::Filter1, Field::Snr1, Field::Threshold2,
    Field::Filter2, Field::Snr2, Field::Threshold3, Field::Filter3, Field::Snr3,
};

struct FieldRange {
    int min;
    int max;
    constexpr bool contains(int value) const { return value >= min && value <= max; }
};

FieldRange fieldRange(Field field);

// The list settings' entries as the panel lists them, in value order (the
// antenna mode counts from 1, the others from 0). The sync modes name the
// halves of a phase scan too.
inline constexpr std::array<std::string_view, 4> kAntennaModeNames = {"TCTCTC", "TCTXRX", "RXTXRX", "TXRXTX"};
inline constexpr std::array<std::string_view, 2> kSyncModeNames = {"2T SYNC", "1T SYNC"};
inline constexpr std::array<std::string_view, 2> kTagBandwidthNames = {"narrow", "wide"};

// The entries of a list setting; empty for a number setting.
std::span<const std::string_view> listEntries(Field field);
int fieldValue(const SettingsRecord& record, Field field);
// Stores value unchecked (narrowed to the field's width); range checks are the caller's.
void setFieldValue(SettingsRecord& record, Field field, int value);

// The fields of `incoming` that lie in their ranges, over `current`: a reply
// field the panel cannot show leaves its control as it was.
SettingsRecord mergeInRange(const SettingsRecord& current, const SettingsRecord& incoming);

} // namespace orvix::unit
