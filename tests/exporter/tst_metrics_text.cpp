// What Prometheus reads: every family's HELP and TYPE, the samples of each
// unit in the order configured, label values escaped; what a unit that is
// down no longer says is left out, its counters stay.

#include "exporter/metrics_text.h"
#include "exporter/unit_state.h"

#include <QTest>

#include <vector>

using namespace orvix;
using namespace orvix::exporter;
using namespace std::chrono_literals;

namespace {

// A fixed start, so frame times and scrape times are exact offsets and ages come out as round
// numbers.
const Instant kStart{std::chrono::hours{100}};

// Turns three channel readings into a StatusReading through the conversion from the array.
unit::StatusReading reading(std::array<unit::ChannelReading, 3> channels)
{
    return channels;
}

// gate-1 streams: settings read, two frames, CH1's alarm coming on in the
// second. The other, whose name needs escaping, was tried twice and is released.
std::vector<UnitState> twoUnits()
{
    // The second name contains a quote, a backslash and a line feed, so every unit label in the
    // text tests escaping.
    std::vector<UnitState> units{UnitState({"/dev/ttyUSB0", "gate-1", 1}),
                                 UnitState({"tcp://192.0.2.41:4001", "say \"hi\"\\\nnow", 2})};
    UnitState& gate = units[0];
    gate.connecting();
    // The three numbers for each channel come out in the text as tag_energy, filter and snr in
    // that order, for example 40, 15 and 85 on channel 1.
    unit::SettingsRecord record;
    record.antennaMode = 2;
    record.syncMode = 1;
    record.tagBandwidth = 0;
    record.phase = 37;
    record.rxDelay = 300;
    record.alarmTime = 2;
    record.channels = {{{40, 15, 85}, {41, 16, 86}, {42, 17, 87}}};
    gate.settingsRead(record);
    gate.setUp(true);
    // The first frame has every bit clear. In the second, CH1 has bit 1 and its alarm set, so that
    // frame counts CH1's single onset. CH2's 0x0A sets bits 2 and 4.
    gate.statusFrame(reading({{{3, 0x00, 60}, {4, 0x00, 61}, {5, 0x00, 62}}}), kStart + 1s);
    // The frame at +1.5 s, scraped at +2.25 s, gives the age of 0.75.
    gate.statusFrame(reading({{{90, 0x11, 58}, {2, 0x0A, 255}, {0, 0x00, 0}}}), kStart + 1500ms);
    gate.strayBytes(7);
    // One failed exchange is counted, but gate-1 stays up.
    gate.exchangeFailed();

    UnitState& other = units[1];
    // The first connecting() is not counted as a reconnect; the second is, so this unit shows
    // reconnects 1 and gate-1 shows 0.
    other.connecting();
    other.connecting();
    // A released unit shows released 1 and up 0.
    other.setReleased(true);
    return units;
}

} // namespace

class TestMetricsText : public QObject {
    Q_OBJECT
private slots:
    void wholeText();
    void downUnitKeepsItsCounters();
    void alarmOnsets_data();
    void alarmOnsets();
    void escaping_data();
    void escaping();
    void scrapeDuration();
};

void TestMetricsText::wholeText()
{
    const std::vector<UnitState> units = twoUnits();
    // Every family prints HELP and TYPE. The second unit has never had frames or settings, so it
    // has no age, setting or level samples, but its counters and onsets appear as 0.
    const std::string expected = R"(# HELP orvix_exporter_build_info The exporter's version; always 1.
# TYPE orvix_exporter_build_info gauge
orvix_exporter_build_info{version="1.2.3"} 1
# HELP orvix_exporter_units Units configured.
# TYPE orvix_exporter_units gauge
orvix_exporter_units 2
# HELP orvix_unit_info The unit's port; always 1.
# TYPE orvix_unit_info gauge
orvix_unit_info{unit="gate-1",port="/dev/ttyUSB0"} 1
orvix_unit_info{unit="say \"hi\"\\\nnow",port="tcp://192.0.2.41:4001"} 1
# HELP orvix_unit_up Whether the unit is connected, its settings read and its status frames coming (1) or not (0).
# TYPE orvix_unit_up gauge
orvix_unit_up{unit="gate-1"} 1
orvix_unit_up{unit="say \"hi\"\\\nnow"} 0
# HELP orvix_unit_released Whether the unit is released for service (1): disconnected and left alone until resumed.
# TYPE orvix_unit_released gauge
orvix_unit_released{unit="gate-1"} 0
orvix_unit_released{unit="say \"hi\"\\\nnow"} 1
# HELP orvix_unit_status_frame_age_seconds Seconds since the unit's last status frame; absent before its first.
# TYPE orvix_unit_status_frame_age_seconds gauge
orvix_unit_status_frame_age_seconds{unit="gate-1"} 0.75
# HELP orvix_unit_status_frames_total Status frames received.
# TYPE orvix_unit_status_frames_total counter
orvix_unit_status_frames_total{unit="gate-1"} 2
orvix_unit_status_frames_total{unit="say \"hi\"\\\nnow"} 0
# HELP orvix_unit_stray_bytes_total Bytes received that were not read as a frame.
# TYPE orvix_unit_stray_bytes_total counter
orvix_unit_stray_bytes_total{unit="gate-1"} 7
orvix_unit_stray_bytes_total{unit="say \"hi\"\\\nnow"} 0
# HELP orvix_unit_exchange_failures_total Exchanges that got no reply, or one that failed its test.
# TYPE orvix_unit_exchange_failures_total counter
orvix_unit_exchange_failures_total{unit="gate-1"} 1
orvix_unit_exchange_failures_total{unit="say \"hi\"\\\nnow"} 0
# HELP orvix_unit_reconnects_total Tries to connect again after a failure or a release.
# TYPE orvix_unit_reconnects_total counter
orvix_unit_reconnects_total{unit="gate-1"} 0
orvix_unit_reconnects_total{unit="say \"hi\"\\\nnow"} 1
# HELP orvix_setting_info The settings read at connect that are names: antenna mode, sync mode, tag bandwidth; always 1.
# TYPE orvix_setting_info gauge
orvix_setting_info{unit="gate-1",antenna_mode="TCTXRX",sync_mode="1T SYNC",tag_bandwidth="narrow"} 1
# HELP orvix_setting_phase The phase read at connect, 0..199.
# TYPE orvix_setting_phase gauge
orvix_setting_phase{unit="gate-1"} 37
# HELP orvix_setting_rx_delay The RX delay read at connect, 0..800.
# TYPE orvix_setting_rx_delay gauge
orvix_setting_rx_delay{unit="gate-1"} 300
# HELP orvix_setting_alarm_time The alarm time read at connect, 1..4.
# TYPE orvix_setting_alarm_time gauge
orvix_setting_alarm_time{unit="gate-1"} 2
# HELP orvix_setting_tag_energy The channel's tag energy threshold read at connect, 10..250.
# TYPE orvix_setting_tag_energy gauge
orvix_setting_tag_energy{unit="gate-1",channel="1"} 40
orvix_setting_tag_energy{unit="gate-1",channel="2"} 41
orvix_setting_tag_energy{unit="gate-1",channel="3"} 42
# HELP orvix_setting_filter The channel's filtering coefficient read at connect, 12..25.
# TYPE orvix_setting_filter gauge
orvix_setting_filter{unit="gate-1",channel="1"} 15
orvix_setting_filter{unit="gate-1",channel="2"} 16
orvix_setting_filter{unit="gate-1",channel="3"} 17
# HELP orvix_setting_snr The channel's SNR read at connect, 20..99.
# TYPE orvix_setting_snr gauge
orvix_setting_snr{unit="gate-1",channel="1"} 85
orvix_setting_snr{unit="gate-1",channel="2"} 86
orvix_setting_snr{unit="gate-1",channel="3"} 87
# HELP orvix_channel_signal_level The channel's signal level in the latest status frame, 0..255.
# TYPE orvix_channel_signal_level gauge
orvix_channel_signal_level{unit="gate-1",channel="1"} 90
orvix_channel_signal_level{unit="gate-1",channel="2"} 2
orvix_channel_signal_level{unit="gate-1",channel="3"} 0
# HELP orvix_channel_noise_level The channel's noise level in the latest status frame, 0..255.
# TYPE orvix_channel_noise_level gauge
orvix_channel_noise_level{unit="gate-1",channel="1"} 58
orvix_channel_noise_level{unit="gate-1",channel="2"} 255
orvix_channel_noise_level{unit="gate-1",channel="3"} 0
# HELP orvix_channel_alarm Whether the channel alarms (1) in the latest status frame.
# TYPE orvix_channel_alarm gauge
orvix_channel_alarm{unit="gate-1",channel="1"} 1
orvix_channel_alarm{unit="gate-1",channel="2"} 0
orvix_channel_alarm{unit="gate-1",channel="3"} 0
# HELP orvix_channel_status_bit The channel's status bits 1..4 (0x01, 0x02, 0x04, 0x08) in the latest status frame.
# TYPE orvix_channel_status_bit gauge
orvix_channel_status_bit{unit="gate-1",channel="1",bit="1"} 1
orvix_channel_status_bit{unit="gate-1",channel="1",bit="2"} 0
orvix_channel_status_bit{unit="gate-1",channel="1",bit="3"} 0
orvix_channel_status_bit{unit="gate-1",channel="1",bit="4"} 0
orvix_channel_status_bit{unit="gate-1",channel="2",bit="1"} 0
orvix_channel_status_bit{unit="gate-1",channel="2",bit="2"} 1
orvix_channel_status_bit{unit="gate-1",channel="2",bit="3"} 0
orvix_channel_status_bit{unit="gate-1",channel="2",bit="4"} 1
orvix_channel_status_bit{unit="gate-1",channel="3",bit="1"} 0
orvix_channel_status_bit{unit="gate-1",channel="3",bit="2"} 0
orvix_channel_status_bit{unit="gate-1",channel="3",bit="3"} 0
orvix_channel_status_bit{unit="gate-1",channel="3",bit="4"} 0
# HELP orvix_channel_alarm_onsets_total Status frames whose alarm was set where the frame before it on the same connection had it clear.
# TYPE orvix_channel_alarm_onsets_total counter
orvix_channel_alarm_onsets_total{unit="gate-1",channel="1"} 1
orvix_channel_alarm_onsets_total{unit="gate-1",channel="2"} 0
orvix_channel_alarm_onsets_total{unit="gate-1",channel="3"} 0
orvix_channel_alarm_onsets_total{unit="say \"hi\"\\\nnow",channel="1"} 0
orvix_channel_alarm_onsets_total{unit="say \"hi\"\\\nnow",channel="2"} 0
orvix_channel_alarm_onsets_total{unit="say \"hi\"\\\nnow",channel="3"} 0
)";
    // 2250 ms after the start, which is 750 ms after the last frame.
    const std::string text = metricsText(units, kStart + 2250ms, "1.2.3");
    QCOMPARE(QString::fromStdString(text), QString::fromStdString(expected));
}

// Lost: its levels and settings go (Prometheus marks them stale), its age
// goes on from the last frame, and its counters keep what they counted.
void TestMetricsText::downUnitKeepsItsCounters()
{
    // Only gate-1 is kept. Connecting again takes it down and makes reconnects 1.
    std::vector<UnitState> units = twoUnits();
    units.pop_back();
    units[0].connecting();
    // The last frame was at +1.5 s, so the age at +61.5 s is 60.
    const std::string text = metricsText(units, kStart + 61500ms, "1.2.3");
    for (const char* gone : {"orvix_setting_phase{", "orvix_setting_info{", "orvix_setting_snr{",
                             "orvix_channel_signal_level{", "orvix_channel_alarm{", "orvix_channel_status_bit{"})
        QVERIFY2(text.find(gone) == std::string::npos, gone);
    for (const char* kept : {"orvix_unit_up{unit=\"gate-1\"} 0\n", "orvix_unit_status_frame_age_seconds{unit=\"gate-1\"} 60\n",
                             "orvix_unit_status_frames_total{unit=\"gate-1\"} 2\n",
                             "orvix_unit_stray_bytes_total{unit=\"gate-1\"} 7\n",
                             "orvix_unit_reconnects_total{unit=\"gate-1\"} 1\n",
                             "orvix_channel_alarm_onsets_total{unit=\"gate-1\",channel=\"1\"} 1\n",
                             // Every family still says what it is, samples or none.
                             "# TYPE orvix_channel_signal_level gauge\n"})
        QVERIFY2(text.find(kept) != std::string::npos, kept);
}

void TestMetricsText::alarmOnsets_data()
{
    // One character per frame, 100 ms apart. '1' means CH1's alarm is set.
    QTest::addColumn<QByteArray>("alarms");      // CH1's alarm bit, frame by frame; '|' a new connection
    QTest::addColumn<int>("onsets");

    QTest::newRow("none") << QByteArray("0000") << 0;
    // The first frame on a connection is never counted, because there is no earlier frame on that
    // connection to compare with.
    QTest::newRow("on in the first frame: when it came on is not known") << QByteArray("1111") << 0;
    QTest::newRow("once, held") << QByteArray("0111") << 1;
    QTest::newRow("a storm") << QByteArray("0101010") << 3;
    // Only the 0 to 1 step between the second and third frames counts.
    QTest::newRow("off and on again") << QByteArray("1011") << 1;
    // The onset comes in the first connection. The frame after the reconnect starts fresh, so its
    // set alarm is not an onset.
    QTest::newRow("already on after a reconnect") << QByteArray("01|1") << 1;
    QTest::newRow("on again after a reconnect") << QByteArray("01|01") << 2;
}

void TestMetricsText::alarmOnsets()
{
    QFETCH(QByteArray, alarms);
    UnitState unit({"/dev/ttyUSB0", "gate", 1});
    unit.connecting();
    unit.setUp(true);
    Instant at = kStart;
    for (const char alarm : alarms) {
        if (alarm == '|') {
            unit.connecting();
            unit.setUp(true);
            continue;
        }
        // The other channels alarm in every frame, and never count.
        const std::uint8_t bit = alarm == '1' ? unit::status_bits::kAlarm : 0;
        // at grows by 100 ms before each use, so frames arrive strictly later.
        unit.statusFrame(reading({{{0, bit, 0}, {0, unit::status_bits::kAlarm, 0}, {0, unit::status_bits::kAlarm, 0}}}),
                         at += 100ms);
    }
    QFETCH(int, onsets);
    // Index 0 is CH1.
    QCOMPARE(unit.alarmOnsets(0), std::uint64_t(onsets));
    // CH2 is set in every frame, including each connection's first, so it never has an onset.
    QCOMPARE(unit.alarmOnsets(1), std::uint64_t(0));
}

void TestMetricsText::escaping_data()
{
    // Quote, backslash and line feed are escaped, and every other character, non-ASCII included,
    // is left as it is.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "gate-1" << "gate-1";
    QTest::newRow("a port") << "rfc2217://[fe80::1]:2217" << "rfc2217://[fe80::1]:2217";
    QTest::newRow("quote") << "a\"b" << "a\\\"b";
    QTest::newRow("backslash") << "C:\\units" << "C:\\\\units";
    QTest::newRow("line feed") << "a\nb" << "a\\nb";
    // A literal backslash followed by n becomes \\n, which stays distinct from an escaped line
    // feed.
    QTest::newRow("an escape's look-alike") << "\\n" << "\\\\n";
    QTest::newRow("UTF-8 as it is") << QString::fromUtf8("入口") << QString::fromUtf8("入口");
}

void TestMetricsText::escaping()
{
    QFETCH(QString, value);
    QFETCH(QString, escaped);
    // Converted to a UTF-8 std::string and back, so multibyte characters have to survive
    // unchanged.
    QCOMPARE(QString::fromStdString(escapedLabelValue(value.toStdString())), escaped);
}

void TestMetricsText::scrapeDuration()
{
    // 1250 µs is printed as 0.00125 seconds.
    QCOMPARE(QString::fromStdString(scrapeDurationText(1250us)),
             QStringLiteral("# HELP orvix_exporter_scrape_duration_seconds Seconds this scrape took to make.\n"
                            "# TYPE orvix_exporter_scrape_duration_seconds gauge\n"
                            "orvix_exporter_scrape_duration_seconds 0.00125\n"));
}

// No application object is needed, since nothing here uses sockets or the event loop.
QTEST_APPLESS_MAIN(TestMetricsText)
#include "tst_metrics_text.moc"
