/*
 * Checks orvixctl's text output and the frame reader under the monitor. Settings are checked as
 * name-value lines, as one flat JSON object and as a list of changes. Monitor readings are checked
 * as text, CSV and JSON lines, and the scan progress line is checked as it fits the terminal
 * width. The reader tests feed byte chunks to UnitFrameReader and record the 15-byte frames it
 * hands on, how each chunk's bytes were accounted for, and the stray bytes it counted. Frames are
 * built with the unit's own encoders rather than written out byte by byte.
 */
#include "cli/monitor_lines.h"
#include "cli/progress_bar.h"
#include "cli/settings_text.h"
#include "unit/unit_frame_reader.h"
#include "tests/support/recording_line_observer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace orvix::cli;
using namespace orvix::unit;
using orvix::unit::SettingsRecord;

namespace {

using Bytes = std::vector<std::uint8_t>;

// List fields are set to values that have entry texts, and rxDelay is set to 800, so the output
// can be checked as text and as a single number.
SettingsRecord sampleRecord()
{
    SettingsRecord record;
    record.antennaMode = 4;
    record.syncMode = 1;
    record.tagBandwidth = 0;
    record.phase = 37;
    record.rxDelay = 800;
    record.alarmTime = 2;
    record.channels = {{{40, 15, 85}, {100, 20, 95}, {15, 12, 50}}};
    return record;
}

// Copies a fixed frame into a vector so frames can be joined and sliced.
Bytes bytesOf(const orvix::unit::UnitFrame& frame)
{
    return {frame.begin(), frame.end()};
}

// A scan-point frame with only its phase set; the other fields keep their defaults.
Bytes scanPoint(int phase)
{
    return bytesOf(orvix::unit::encodeScanPoint({.phase = std::uint8_t(phase)}));
}

// Concatenates the parts in the order given.
Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

// QTest::addColumn and QFETCH need std::vector<Bytes> registered as a metatype.
Q_DECLARE_METATYPE(std::vector<Bytes>)

class TestCliOutput : public QObject {
    Q_OBJECT
private slots:
    void settingsOneALine();
    void settingsAsOneFlatJsonObject();
    void changesNameOldAndNew();
    void monitorLines_data();
    void monitorLines();
    void monitorJsonLinesParse();
    void readerTakesEveryWholeFrame_data();
    void readerTakesEveryWholeFrame();
    void progress_data();
    void progress();
};

void TestCliOutput::settingsOneALine()
{
    // One "name value" line per field in record order, each ending in a newline, with list fields
    // shown as their entry texts.
    QCOMPARE(QString::fromStdString(settingsLines(sampleRecord())),
             QStringLiteral("antenna_mode TXRXTX\nsync_mode 1T SYNC\ntag_bandwidth narrow\nphase 37\nrx_delay 800\n"
                            "alarm_time 2\nch1_tag_energy 40\nch1_filter 15\nch1_snr 85\nch2_tag_energy 100\n"
                            "ch2_filter 20\nch2_snr 95\nch3_tag_energy 15\nch3_filter 12\nch3_snr 50\n"));
}

void TestCliOutput::settingsAsOneFlatJsonObject()
{
    const std::string json = settingsJson(sampleRecord());
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject object = document.object();
    // 15 keys: 6 unit-wide fields plus 3 fields for each of the 3 channels.
    QCOMPARE(object.size(), 15);
    QCOMPARE(object["antenna_mode"].toString(), QStringLiteral("TXRXTX"));
    QCOMPARE(object["sync_mode"].toString(), QStringLiteral("1T SYNC"));
    QCOMPARE(object["tag_bandwidth"].toString(), QStringLiteral("narrow"));
    QCOMPARE(object["rx_delay"].toInt(), 800);  // one number, not two bytes
    QCOMPARE(object["ch2_tag_energy"].toInt(), 100);
    QCOMPARE(object["ch3_snr"].toInt(), 50);
    // Pins the layout: a two-space indent and the keys in record order.
    QVERIFY(QByteArray::fromStdString(json).startsWith("{\n  \"antenna_mode\": \"TXRXTX\",\n  \"sync_mode\""));
}

void TestCliOutput::changesNameOldAndNew()
{
    SettingsRecord after = sampleRecord();
    after.antennaMode = 1;
    after.channels[1].snr = 60;
    // Only changed fields appear, each as "name old -> new". Identical records give an empty
    // string.
    QCOMPARE(QString::fromStdString(settingsChanges(sampleRecord(), after)),
             QStringLiteral("antenna_mode TXRXTX -> TCTCTC\nch2_snr 95 -> 60\n"));
    QVERIFY(settingsChanges(after, after).empty());
}

void TestCliOutput::monitorLines_data()
{
    QTest::addColumn<MonitorFormat>("format");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("line");
    // Only CSV has a heading; the other formats give an empty one.
    const QString csvHeading = "time,ch1_signal,ch1_noise,ch2_signal,ch2_noise,ch3_signal,ch3_noise,ch1_status,"
                               "ch2_status,ch3_status\n";
    // Each channel triple is read as signal, status, noise. Text shows the time to three decimals,
    // signal and noise right-aligned in 3 columns, and status as two hex digits. CSV and JSON give
    // status in decimal, so 0x1F is 31 and 0xE0 is 224.
    QTest::newRow("text") << MonitorFormat::Text << 1.25 << "" << "1.250 106 211   0 255   7   9 1f 00 e0\n";
    QTest::newRow("csv") << MonitorFormat::Csv << 1.25 << csvHeading << "1.250,106,211,0,255,7,9,31,0,224\n";
    QTest::newRow("json") << MonitorFormat::JsonLines << 1.25 << ""
                          << "{\"time\": 1.250, \"ch1_signal\": 106, \"ch1_noise\": 211, \"ch2_signal\": 0, "
                             "\"ch2_noise\": 255, \"ch3_signal\": 7, \"ch3_noise\": 9, \"ch1_status\": 31, "
                             "\"ch2_status\": 0, \"ch3_status\": 224}\n";
    // The time rounds to the millisecond, the nearest one, carrying over.
    QTest::newRow("text, the start") << MonitorFormat::Text << 0.0 << "" << "0.000 106 211   0 255   7   9 1f 00 e0\n";
    // 0.0005 s rounds up to 0.001. In the next row 86399.9996 rounds to 86400.000, the carry
    // passing into the whole seconds.
    QTest::newRow("text, half a millisecond in") << MonitorFormat::Text << 0.0005 << ""
                                                 << "0.001 106 211   0 255   7   9 1f 00 e0\n";
    QTest::newRow("csv, a day on, rounding up") << MonitorFormat::Csv << 86399.9996 << csvHeading
                                                << "86400.000,106,211,0,255,7,9,31,0,224\n";
}

void TestCliOutput::monitorLines()
{
    QFETCH(MonitorFormat, format);
    QFETCH(double, seconds);
    QFETCH(QString, heading);
    QFETCH(QString, line);
    // The bytes as sent: no bar scaling (106 would be a full signal bar, 211 a full noise bar).
    const orvix::unit::StatusReading frame = {{{106, 0x1F, 211}, {0, 0x00, 255}, {7, 0xE0, 9}}};
    // The output starts with "kept " to show that appendMonitorLine appends to the string rather
    // than replacing it.
    std::string out = "kept ";
    appendMonitorLine(out, format, seconds, frame);
    QCOMPARE(QString::fromStdString(out), "kept " + line);
    QCOMPARE(QString::fromStdString(monitorHeading(format)), heading);
}

void TestCliOutput::monitorJsonLinesParse()
{
    std::string out;
    appendMonitorLine(out, MonitorFormat::JsonLines, 0.5, {{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}});
    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(out), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // 10 keys: the time plus signal, noise and status for each of 3 channels.
    QCOMPARE(object.size(), 10);
    QCOMPARE(object["ch3_noise"].toInt(), 9);
    // The middle value of each triple is the status, so channel 2's {2, 5, 8} gives status 5.
    QCOMPARE(object["ch2_status"].toInt(), 5);
}

void TestCliOutput::readerTakesEveryWholeFrame_data()
{
    QTest::addColumn<std::vector<Bytes>>("reads");
    QTest::addColumn<QList<int>>("frameCodes");  // byte 2 of each frame handed on, in order
    // stretches counts runs of stray bytes, and strayBytes counts the bytes in them.
    QTest::addColumn<int>("stretches");
    QTest::addColumn<int>("strayBytes");
    QTest::addColumn<QStringList>("parts");  // what became of each read's bytes
    const Bytes status = bytesOf(orvix::unit::encodeStatusFrame({{{1, 0, 4}, {2, 0, 5}, {3, 0, 6}}}));
    const Bytes twice = joined({status, status});
    QTest::newRow("one") << std::vector<Bytes>{status} << QList<int>{0xFA} << 0 << 0 << QStringList{"status 15"};
    QTest::newRow("two in one read") << std::vector<Bytes>{twice} << QList<int>{0xFA, 0xFA} << 0 << 0
                                     << QStringList{"status 15, status 15"};
    // Two 15-byte frames, 30 bytes, cut after bytes 1 and 20. The first read's single byte is
    // held. The second read's 19 bytes finish frame one with 14 and hold 5. The third read's 10
    // bytes finish frame two.
    QTest::newRow("split over reads")
        << std::vector<Bytes>{Bytes(twice.begin(), twice.begin() + 1), Bytes(twice.begin() + 1, twice.begin() + 20),
                              Bytes(twice.begin() + 20, twice.end())}
        << QList<int>{0xFA, 0xFA} << 0 << 0 << QStringList{"held 1", "status 14, held 5", "status 10"};
    QTest::newRow("scan points too") << std::vector<Bytes>{joined({scanPoint(0), status, scanPoint(1)})}
                                     << QList<int>{0xF8, 0xFA, 0xF8} << 0 << 0
                                     << QStringList{"scan 15 phase 0, status 15, scan 15 phase 1"};
    // Two 3-byte runs of garbage count as 2 stretches and 6 stray bytes, and the frames around
    // them are all kept.
    QTest::newRow("garbage between")
        << std::vector<Bytes>{joined({status, Bytes{0x12, 0xFF, 0x34}, status, Bytes{0xFF, 0xFF, 0xFD}, status})}
        << QList<int>{0xFA, 0xFA, 0xFA} << 2 << 6
        << QStringList{"status 15, unread 3, status 15, unread 3, status 15"};
    // Starting 5 bytes into a frame, its remaining 10 bytes are one unread stretch. The whole
    // frame that follows is taken.
    QTest::newRow("starts mid-frame") << std::vector<Bytes>{Bytes(status.begin() + 5, status.end()), status}
                                      << QList<int>{0xFA} << 1 << 10 << QStringList{"unread 10", "status 15"};
    // The lead bytes were told as held with the read that brought them.
    QTest::newRow("lead bytes then no frame")
        << std::vector<Bytes>{Bytes{0xFF, 0xFF}, joined({Bytes{0x01}, status})} << QList<int>{0xFA} << 1 << 3
        << QStringList{"held 2", "unread 1, status 15"};
    // 14 of a frame's 15 bytes are held and no frame is handed on.
    QTest::newRow("partial kept") << std::vector<Bytes>{Bytes(status.begin(), status.begin() + 14)} << QList<int>{}
                                  << 0 << 0 << QStringList{"held 14"};
}

void TestCliOutput::readerTakesEveryWholeFrame()
{
    QFETCH(std::vector<Bytes>, reads);
    QFETCH(QList<int>, frameCodes);
    QFETCH(int, stretches);
    QFETCH(int, strayBytes);
    QFETCH(QStringList, parts);
    UnitFrameReader reader;
    QList<int> codes;
    QStringList partsRead;
    for (const Bytes& read : reads) {
        // The callback runs once for each whole frame, and every frame must be 15 bytes long.
        const orvix::unit::BlockReading reading = reader.feed(read, [&](orvix::unit::Block frame) {
            QCOMPARE(frame.size(), std::size_t{15});
            codes.append(frame[2]);
        });
        partsRead << orvix::testing::RecordingLineObserver::partsText(reading);
    }
    QCOMPARE(codes, frameCodes);
    QCOMPARE(partsRead, parts);
    QCOMPARE(reader.strayStretches(), std::size_t(stretches));
    QCOMPARE(reader.strayBytes(), std::size_t(strayBytes));
}

void TestCliOutput::progress_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("line");
    const QString wide(30, QLatin1Char(' '));
    // Progress through a 400-point scan. At 80 columns the bar is 30 wide, so half gives 14 '='
    // and a '>'. At 50 columns it is 10 wide. The rate is points over seconds: 200/5.0 = 40.0 and
    // 400/10.5 = 38.1. As the columns shrink, the rate goes first, then the time, then the bar,
    // then the word "points".
    QTest::newRow("start, 80 columns") << 0 << 0 << 80 << "[" + wide + "] 0/400 points  0.0 s  0.0 points/s";
    QTest::newRow("half, 80 columns")
        << 200 << 5000 << 80 << "[==============>               ] 200/400 points  5.0 s  40.0 points/s";
    QTest::newRow("done, 80 columns")
        << 400 << 10500 << 80 << "[==============================] 400/400 points  10.5 s  38.1 points/s";
    QTest::newRow("half, 50 columns") << 200 << 5000 << 50 << "[====>     ] 200/400 points  5.0 s  40.0 points/s";
    QTest::newRow("no room for the rate") << 200 << 5000 << 40 << "[======>        ] 200/400 points  5.0 s";
    QTest::newRow("no room for the time") << 200 << 5000 << 24 << "[==>   ] 200/400 points";
    QTest::newRow("no room for a bar") << 200 << 5000 << 20 << "200/400 points";
    QTest::newRow("cut on a tiny terminal") << 200 << 5000 << 8 << "200/400";
}

void TestCliOutput::progress()
{
    QFETCH(int, points);
    QFETCH(int, elapsedMs);
    QFETCH(int, columns);
    QFETCH(QString, line);
    const QString drawn = QString::fromStdString(progressLine(points, 400, std::chrono::milliseconds{elapsedMs}, columns));
    QCOMPARE(drawn, line);
    // The line must be strictly narrower than the terminal, so the last column is always left
    // free.
    QVERIFY(drawn.size() < columns);
}

QTEST_GUILESS_MAIN(TestCliOutput)
#include "tst_cli_output.moc"
