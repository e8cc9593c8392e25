/*
 * Renders the fleet's state in Prometheus's text format. TextWriter writes a HELP and a TYPE line
 * for each family and then one line per sample, escaping label values. metricsText writes the
 * exporter's own families, then the unit, settings and channel families, each family once with
 * every unit's samples under it. A unit with no settings or no status frame yet gets no sample in
 * those families rather than a zero. scrapeDurationText writes a separate one-sample family, so
 * the caller can time metricsText and append it.
 */
#include "metrics_text.h"

#include "unit/setting_names.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace orvix::exporter {

namespace {

using Label = std::pair<std::string_view, std::string_view>;

// Shortest round-trip form, so 1.5 prints as "1.5". If to_chars fails, the result is an empty
// string.
std::string numberText(double value)
{
    std::array<char, 32> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return std::string(digits.data(), error == std::errc{} ? end : digits.data());
}

class TextWriter {
public:
    explicit TextWriter(std::string& out) : out_(out) {}

    void family(std::string_view name, std::string_view type, std::string_view help)
    {
        // Later samples take this name, so family() must come before its samples.
        name_ = name;
        out_ += "# HELP ";
        out_ += name;
        out_ += ' ';
        out_ += help;
        out_ += "\n# TYPE ";
        out_ += name;
        out_ += ' ';
        out_ += type;
        out_ += '\n';
    }

    // Integers go through std::to_string, so counts print as plain digits rather than in the
    // double's shortest form such as "1e+06".
    void sample(std::initializer_list<Label> labels, std::uint64_t value) { sample(labels, std::to_string(value)); }
    void sample(std::initializer_list<Label> labels, double value) { sample(labels, numberText(value)); }

private:
    // The first label opens with '{' and the rest are joined by ','. With no labels the name
    // stands bare. Name orvix_unit_up, labels {unit, left} and value "1" give:
    // orvix_unit_up{unit="left"} 1
    void sample(std::initializer_list<Label> labels, const std::string& value)
    {
        out_ += name_;
        if (labels.size() != 0) {
            char separator = '{';
            for (const auto& [label, labelValue] : labels) {
                out_ += separator;
                out_ += label;
                out_ += "=\"";
                out_ += escapedLabelValue(labelValue);
                out_ += '"';
                separator = ',';
            }
            out_ += '}';
        }
        out_ += ' ';
        out_ += value;
        out_ += '\n';
    }

    std::string& out_;
    std::string name_;
};

// Channel labels count from 1 while the index counts from 0.
constexpr std::array<std::string_view, unit::kChannelCount> kChannelNames = {"1", "2", "3"};
constexpr std::array<std::string_view, 4> kStatusBitNames = {"1", "2", "3", "4"};

// A channel's setting by its name without the "ch1_" in front: tag_energy, filter, snr.
std::string_view channelSettingName(unit::ChannelRole role)
{
    // The prefix is cut by its length alone, taken from channel 0's field name: "ch1_snr" becomes
    // "snr".
    constexpr std::string_view kChannelPrefix = "ch1_";
    return unit::nameOf(unit::channelField(role, 0)).substr(kChannelPrefix.size());
}

std::uint64_t flag(bool set)
{
    return set ? 1 : 0;
}

void writeUnitFamilies(TextWriter& out, std::span<const UnitState> units, Instant now)
{
    out.family("orvix_unit_info", "gauge", "The unit's port; always 1.");
    for (const UnitState& unit : units)
        out.sample({{"unit", unit.entry().name}, {"port", unit.entry().port}}, std::uint64_t{1});

    out.family("orvix_unit_up", "gauge",
               "Whether the unit is connected, its settings read and its status frames coming (1) or not (0).");
    for (const UnitState& unit : units)
        out.sample({{"unit", unit.entry().name}}, flag(unit.up()));

    out.family("orvix_unit_released", "gauge",
               "Whether the unit is released for service (1): disconnected and left alone until resumed.");
    for (const UnitState& unit : units)
        out.sample({{"unit", unit.entry().name}}, flag(unit.released()));

    out.family("orvix_unit_status_frame_age_seconds", "gauge",
               "Seconds since the unit's last status frame; absent before its first.");
    for (const UnitState& unit : units) {
        // Written as fractional seconds, so a frame 1500 ms ago gives 1.5.
        if (const std::optional<Instant> at = unit.lastFrameAt())
            out.sample({{"unit", unit.entry().name}}, std::chrono::duration<double>(now - *at).count());
    }

    // Each counter reads one UnitState member through a member-function pointer, so the four
    // families share one loop.
    const auto counter = [&](std::string_view name, std::string_view help, std::uint64_t (UnitState::*count)() const) {
        out.family(name, "counter", help);
        for (const UnitState& unit : units)
            out.sample({{"unit", unit.entry().name}}, (unit.*count)());
    };
    counter("orvix_unit_status_frames_total", "Status frames received.", &UnitState::statusFrames);
    counter("orvix_unit_stray_bytes_total", "Bytes received that were not read as a frame.", &UnitState::strayByteCount);
    counter("orvix_unit_exchange_failures_total", "Exchanges that got no reply, or one that failed its test.",
            &UnitState::exchangeFailures);
    counter("orvix_unit_reconnects_total", "Tries to connect again after a failure or a release.",
            &UnitState::reconnects);
}

void writeSettingsFamilies(TextWriter& out, std::span<const UnitState> units)
{
    using unit::Field;
    out.family("orvix_setting_info", "gauge",
               "The settings read at connect that are names: antenna mode, sync mode, tag bandwidth; always 1.");
    for (const UnitState& unit : units) {
        if (const std::optional<unit::SettingsRecord> record = unit.settings()) {
            // The raw field value is turned into its text so it can serve as a label.
            const auto text = [&](Field field) { return unit::valueText(field, unit::fieldValue(*record, field)); };
            const std::string antenna = text(Field::AntennaMode);
            const std::string sync = text(Field::SyncMode);
            const std::string bandwidth = text(Field::TagBandwidth);
            out.sample({{"unit", unit.entry().name},
                        {unit::nameOf(Field::AntennaMode), antenna},
                        {unit::nameOf(Field::SyncMode), sync},
                        {unit::nameOf(Field::TagBandwidth), bandwidth}},
                       std::uint64_t{1});
        }
    }

    for (const auto& [field, help] : std::initializer_list<std::pair<Field, std::string_view>>{
             {Field::Phase, "The phase read at connect, 0..199."},
             {Field::RxDelay, "The RX delay read at connect, 0..800."},
             {Field::AlarmTime, "The alarm time read at connect, 1..4."}}) {
        // Family names come from the field's own name with "orvix_setting_" in front.
        out.family("orvix_setting_" + std::string(unit::nameOf(field)), "gauge", help);
        for (const UnitState& unit : units) {
            if (const std::optional<unit::SettingsRecord> record = unit.settings())
                out.sample({{"unit", unit.entry().name}}, static_cast<std::uint64_t>(unit::fieldValue(*record, field)));
        }
    }

    constexpr std::array<std::pair<unit::ChannelRole, std::string_view>, unit::kRolesPerChannel> kRoles = {{
        {unit::ChannelRole::Threshold, "The channel's tag energy threshold read at connect, 10..250."},
        {unit::ChannelRole::Filter, "The channel's filtering coefficient read at connect, 12..25."},
        {unit::ChannelRole::Snr, "The channel's SNR read at connect, 20..99."},
    }};
    for (const auto& [role, help] : kRoles) {
        out.family("orvix_setting_" + std::string(channelSettingName(role)), "gauge", help);
        for (const UnitState& unit : units) {
            const std::optional<unit::SettingsRecord> record = unit.settings();
            if (!record)
                continue;
            // One sample per channel, labelled "1" to "3".
            for (std::size_t channel = 0; channel < unit::kChannelCount; ++channel)
                out.sample({{"unit", unit.entry().name}, {"channel", kChannelNames[channel]}},
                           static_cast<std::uint64_t>(unit::fieldValue(*record, unit::channelField(role, channel))));
        }
    }
}

void writeChannelFamilies(TextWriter& out, std::span<const UnitState> units)
{
    // A generic lambda, so each caller picks one ChannelReading field; the result is cast to
    // uint64 for the sample.
    const auto level = [&](std::string_view name, std::string_view help, auto value) {
        out.family(name, "gauge", help);
        for (const UnitState& unit : units) {
            const std::optional<unit::StatusReading> latest = unit.latest();
            if (!latest)
                continue;
            for (std::size_t channel = 0; channel < unit::kChannelCount; ++channel)
                out.sample({{"unit", unit.entry().name}, {"channel", kChannelNames[channel]}},
                           static_cast<std::uint64_t>(value((*latest)[channel])));
        }
    };
    level("orvix_channel_signal_level", "The channel's signal level in the latest status frame, 0..255.",
          [](const unit::ChannelReading& reading) { return reading.signal; });
    level("orvix_channel_noise_level", "The channel's noise level in the latest status frame, 0..255.",
          [](const unit::ChannelReading& reading) { return reading.noise; });
    level("orvix_channel_alarm", "Whether the channel alarms (1) in the latest status frame.",
          [](const unit::ChannelReading& reading) { return flag((reading.statusBits & unit::status_bits::kAlarm) != 0); });

    out.family("orvix_channel_status_bit", "gauge",
               "The channel's status bits 1..4 (0x01, 0x02, 0x04, 0x08) in the latest status frame.");
    for (const UnitState& unit : units) {
        const std::optional<unit::StatusReading> latest = unit.latest();
        if (!latest)
            continue;
        for (std::size_t channel = 0; channel < unit::kChannelCount; ++channel) {
            // One sample per lamp bit, labelled "1" to "4" by its place in kLamps.
            for (std::size_t bit = 0; bit < unit::status_bits::kLamps.size(); ++bit)
                out.sample({{"unit", unit.entry().name}, {"channel", kChannelNames[channel]}, {"bit", kStatusBitNames[bit]}},
                           flag(((*latest)[channel].statusBits & unit::status_bits::kLamps[bit]) != 0));
        }
    }

    out.family("orvix_channel_alarm_onsets_total", "counter",
               "Status frames whose alarm was set where the frame before it on the same connection had it clear.");
    // Unlike the level families, written for every unit whether or not it has a frame yet, since a
    // counter exists from the start.
    for (const UnitState& unit : units) {
        for (std::size_t channel = 0; channel < unit::kChannelCount; ++channel)
            out.sample({{"unit", unit.entry().name}, {"channel", kChannelNames[channel]}}, unit.alarmOnsets(channel));
    }
}

} // namespace

// Escapes backslash, double quote and newline as the text format asks: a"b becomes a\"b.
std::string escapedLabelValue(std::string_view value)
{
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '"')
            escaped += "\\\"";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

std::string metricsText(std::span<const UnitState> units, Instant now, std::string_view version)
{
    std::string text;
    // About 2.5 KiB a unit: one allocation for most scrapes.
    text.reserve(1024 + units.size() * 2560);
    TextWriter out(text);
    out.family("orvix_exporter_build_info", "gauge", "The exporter's version; always 1.");
    out.sample({{"version", version}}, std::uint64_t{1});
    out.family("orvix_exporter_units", "gauge", "Units configured.");
    // An empty label list gives a bare "orvix_exporter_units N" line.
    out.sample({}, static_cast<std::uint64_t>(units.size()));
    writeUnitFamilies(out, units, now);
    writeSettingsFamilies(out, units);
    writeChannelFamilies(out, units);
    return text;
}

std::string scrapeDurationText(std::chrono::nanoseconds took)
{
    std::string text;
    TextWriter out(text);
    out.family("orvix_exporter_scrape_duration_seconds", "gauge", "Seconds this scrape took to make.");
    out.sample({}, std::chrono::duration<double>(took).count());
    return text;
}

} // namespace orvix::exporter
