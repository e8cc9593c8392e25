/*
 * Checks the byte framing of the link between console and unit. Console frames are three FF leads,
 * a command code, and a settings record for writes. Unit frames are two FF leads and a code:
 * settings replies, acknowledgements, status frames and scan points. The file also checks which
 * blocks pass a command's reply test, how many bytes of unit frames come ahead of a reply, and how
 * a received record is merged with the panel's. Expected bytes are written as spaced hex and
 * turned into bytes by hexBytes. Results are compared through toHex, so a mismatch prints readable
 * hex. Several tests hand over a block that is only the front of a longer buffer, so that reading
 * past its end would succeed rather than fail.
 */
#include "unit/frames.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/scripted_replies.h"
#include "tests/support/settings_record_qtest.h"

#include <QTest>

using namespace orvix::unit;
using orvix::testing::hexBytes;
using orvix::testing::kPanelBefore;
using orvix::testing::kUnitSettings;
using orvix::testing::toHex;

// These declarations let QTest columns and QFETCH carry the protocol types through QVariant.
Q_DECLARE_METATYPE(orvix::unit::CommandCode)
Q_DECLARE_METATYPE(orvix::unit::ReplyTest)
Q_DECLARE_METATYPE(orvix::unit::StatusReading)
Q_DECLARE_METATYPE(orvix::unit::ScanPoint)
Q_DECLARE_METATYPE(orvix::unit::UnitReply)

namespace {

// Every field distinct, so that a swapped pair of bytes shows.
constexpr SettingsRecord kRecord{
    .antennaMode = 2,
    .syncMode = 1,
    .tagBandwidth = 1,
    .phase = 123,
    .rxDelay = 300,
    .alarmTime = 3,
    .channels = {{{50, 15, 40}, {60, 16, 50}, {70, 17, 60}}},
};

// Copies kRecord with one field changed, so a row differs from the reference record in exactly the
// bytes under test.
SettingsRecord withRxDelay(std::uint16_t rxDelay)
{
    SettingsRecord record = kRecord;
    record.rxDelay = rxDelay;
    return record;
}

SettingsRecord withAntenna(std::uint8_t antennaMode)
{
    SettingsRecord record = kRecord;
    record.antennaMode = antennaMode;
    return record;
}

// kRecord as the unit sends it in a settings reply, 24 bytes.
const QByteArray kReadReply = "FF FF FE  02 01 01 7B 01 2C 03  32 0F 28  3C 10 32  46 11 3C  00 00 00 00 00";
// A 15-byte status frame: FF FF FA, then three 4-byte groups, one per channel. These carry
// kReading's bytes, for example 80 00 11 20 for the first channel.
const QByteArray kStatusFrame = "FF FF FA  80 00 11 20  81 00 02 21  82 00 04 22";

// testsByte3 is false for ConnectHandshake and Disconnect, whose tests look only at the leads and
// the code. The other tests also require byte 3 to be nonzero.
struct MatchingReply {
    ReplyTest test;
    const char* name;
    const char* reply;
    bool testsByte3;
};

// Each reply is the shortest block, 4 bytes, that passes its test. The rows below use it both
// whole and cut short.
const MatchingReply kMatchingReplies[] = {
    {ReplyTest::ConnectHandshake, "connect handshake", "FF FF FE 02", false},
    {ReplyTest::ReadSettings, "read settings", "FF FF FE 02", true},
    {ReplyTest::FactoryReset, "factory reset", "FF FF FB 02", true},
    {ReplyTest::WriteSettings, "write settings", "FF FF FD 01", true},
    {ReplyTest::Disconnect, "disconnect", "FF FF F9 01", false},
    {ReplyTest::ScanStart, "scan start", "FF FF F8 01", true},
    {ReplyTest::ScanStop, "stop scan", "FF FF F7 01", true},
};

} // namespace

// The slots fall into two groups. The first covers what the console sends and how it judges
// replies; from encodesUnitReplies on they cover the unit's side and decoding console frames.
class TstFrames : public QObject {
    Q_OBJECT

private slots:
    void encodesConsoleFrame_data();
    void encodesConsoleFrame();
    void decodesSettingsRecord_data();
    void decodesSettingsRecord();
    void decodeRefusesShortBlocks_data();
    void decodeRefusesShortBlocks();
    void testsReplies_data();
    void testsReplies();
    void statusFrameAheadFailsEveryTest_data();
    void statusFrameAheadFailsEveryTest();
    void countsUnitFramesAheadOfTheReply_data();
    void countsUnitFramesAheadOfTheReply();
    void shortBlocksFailWithoutReadingPastTheEnd_data();
    void shortBlocksFailWithoutReadingPastTheEnd();
    void mergeKeepsFieldsOutOfRange_data();
    void mergeKeepsFieldsOutOfRange();

    void encodesUnitReplies_data();
    void encodesUnitReplies();
    void encodesStatusFrames_data();
    void encodesStatusFrames();
    void encodesScanPoints_data();
    void encodesScanPoints();
    void readsOnlyMatchingWholeFrames_data();
    void readsOnlyMatchingWholeFrames();
    void decodesConsoleFrames_data();
    void decodesConsoleFrames();
    void refusesWhatIsNoConsoleFrame_data();
    void refusesWhatIsNoConsoleFrame();
};

// A console frame is 25 bytes: FF FF FF, the code at byte 3, then 21 bytes that stay zero unless
// the code is 253 (FD).
void TstFrames::encodesConsoleFrame_data()
{
    QTest::addColumn<CommandCode>("code");
    QTest::addColumn<SettingsRecord>("record");
    QTest::addColumn<QByteArray>("expected");

    // Codes other than 253 carry no record, even when the caller passes one.
    QTest::newRow("read settings 254 ignores the record")
        << CommandCode::ReadSettings << kRecord
        << QByteArray("FF FF FF FE  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    QTest::newRow("factory reset 251")
        << CommandCode::FactoryReset << kRecord
        << QByteArray("FF FF FF FB  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    QTest::newRow("disconnect 249")
        << CommandCode::Disconnect << kRecord
        << QByteArray("FF FF FF F9  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    QTest::newRow("scan start 248")
        << CommandCode::StartScan << kRecord
        << QByteArray("FF FF FF F8  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    QTest::newRow("stop scan 247")
        << CommandCode::StopScan << kRecord
        << QByteArray("FF FF FF F7  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");

    // Record bytes in order: antenna, sync, bandwidth, phase, RX delay high then low, alarm time,
    // then each channel's threshold, filter and SNR, with five zero bytes after. kRecord's phase
    // 123 is 7B and its RX delay 300 is 01 2C.
    QTest::newRow("write settings 253 carries the record at 4..19")
        << CommandCode::WriteSettings << kRecord
        << QByteArray("FF FF FF FD  02 01 01 7B 01 2C 03  32 0F 28  3C 10 32  46 11 3C  00 00 00 00 00");
    // The RX delay is big-endian: 800 = 3*256+32, so 03 20.
    QTest::newRow("RX delay 800 is 3, 32")
        << CommandCode::WriteSettings << withRxDelay(800)
        << QByteArray("FF FF FF FD  02 01 01 7B 03 20 03  32 0F 28  3C 10 32  46 11 3C  00 00 00 00 00");
    QTest::newRow("RX delay 255 is 0, 255")
        << CommandCode::WriteSettings << withRxDelay(255)
        << QByteArray("FF FF FF FD  02 01 01 7B 00 FF 03  32 0F 28  3C 10 32  46 11 3C  00 00 00 00 00");
    // 256 is the first value that needs the high byte: 01 00. Rows 255 and 256 together catch an
    // off-by-one at the byte boundary.
    QTest::newRow("RX delay 256 is 1, 0")
        << CommandCode::WriteSettings << withRxDelay(256)
        << QByteArray("FF FF FF FD  02 01 01 7B 01 00 03  32 0F 28  3C 10 32  46 11 3C  00 00 00 00 00");
    QTest::newRow("antenna TXRXTX is 4")
        << CommandCode::WriteSettings << withAntenna(4)
        << QByteArray("FF FF FF FD  04 01 01 7B 01 2C 03  32 0F 28  3C 10 32  46 11 3C  00 00 00 00 00");
}

void TstFrames::encodesConsoleFrame()
{
    QFETCH(CommandCode, code);
    QFETCH(SettingsRecord, record);
    QFETCH(QByteArray, expected);

    // Both sides go through toHex, so a failure shows two hex strings side by side.
    QCOMPARE(toHex(encodeConsoleFrame(code, record)), toHex(hexBytes(expected)));
}

// In a unit reply the record starts at byte 3, just after the two leads and the code, and runs 16
// bytes. 19 bytes are therefore the least that decodes.
void TstFrames::decodesSettingsRecord_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<SettingsRecord>("expected");

    QTest::newRow("24-byte read reply") << kReadReply << kRecord;
    QTest::newRow("exactly 19 bytes are enough")
        << QByteArray("FF FF FE  02 01 01 7B 01 2C 03  32 0F 28  3C 10 32  46 11 3C") << kRecord;
    // The decoder does not check the code: a factory reset reply (FB) yields the same record from
    // the same offsets.
    QTest::newRow("factory reset reply at the same offsets")
        << QByteArray("FF FF FB  02 01 01 7B 01 2C 03  32 0F 28  3C 10 32  46 11 3C  00 00 00 00 00") << kRecord;
    // Bytes after the first 19, here a status frame, are not read.
    QTest::newRow("only the first frame of a longer block")
        << QByteArray(kReadReply + " " + kStatusFrame) << kRecord;
    QTest::newRow("RX delay 3, 32 is 800")
        << QByteArray("FF FF FE  02 01 01 7B 03 20 03  32 0F 28  3C 10 32  46 11 3C  00 00 00 00 00")
        << withRxDelay(800);
    QTest::newRow("RX delay 0, 255 is 255")
        << QByteArray("FF FF FE  02 01 01 7B 00 FF 03  32 0F 28  3C 10 32  46 11 3C  00 00 00 00 00")
        << withRxDelay(255);
    QTest::newRow("RX delay 1, 0 is 256")
        << QByteArray("FF FF FE  02 01 01 7B 01 00 03  32 0F 28  3C 10 32  46 11 3C  00 00 00 00 00")
        << withRxDelay(256);
    QTest::newRow("antenna 4 is TXRXTX")
        << QByteArray("FF FF FE  04 01 01 7B 01 2C 03  32 0F 28  3C 10 32  46 11 3C  00 00 00 00 00")
        << withAntenna(4);
    // Decoding takes the bytes as they are; ranges are the merge's business.
    QTest::newRow("out-of-range bytes come through unchanged")
        << QByteArray("FF FF FE  00 02 02 C8 FF FF 05  FB 1A 64  09 0B 13  00 FF 00  00 00 00 00 00")
        << SettingsRecord{
               .antennaMode = 0,
               .syncMode = 2,
               .tagBandwidth = 2,
               .phase = 200,
               .rxDelay = 65535,
               .alarmTime = 5,
               .channels = {{{251, 26, 100}, {9, 11, 19}, {0, 255, 0}}},
           };
}

void TstFrames::decodesSettingsRecord()
{
    QFETCH(QByteArray, block);
    QFETCH(SettingsRecord, expected);

    // Every row must decode; the refusals are tested separately below.
    const std::optional<SettingsRecord> record = decodeSettingsRecord(hexBytes(block));
    QVERIFY(record.has_value());
    QCOMPARE(*record, expected);
}

void TstFrames::decodeRefusesShortBlocks_data()
{
    QTest::addColumn<int>("length");
    // Lengths 0 to 18 are each at least one byte short of the 19 the record needs.
    for (int length = 0; length <= 18; ++length)
        QTest::addRow("%d bytes", length) << length;
}

void TstFrames::decodeRefusesShortBlocks()
{
    QFETCH(int, length);
    // The block is the front of a whole reply: a decoder that read past the
    // block's end would find valid bytes there and succeed.
    const std::vector<std::uint8_t> reply = hexBytes(kReadReply);
    const Block block(reply.data(), static_cast<std::size_t>(length));

    QVERIFY(!decodeSettingsRecord(block).has_value());
}

// A reply passes when its leads are FF FF, its code at byte 2 matches the command, and, for all
// but the handshake and disconnect, byte 3 is nonzero. The handshake expects the read settings
// code FE.
void TstFrames::testsReplies_data()
{
    QTest::addColumn<ReplyTest>("test");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("passes");

    QTest::newRow("handshake: read reply") << ReplyTest::ConnectHandshake << kReadReply << true;
    QTest::newRow("handshake: byte 3 zero passes") << ReplyTest::ConnectHandshake << QByteArray("FF FF FE 00") << true;
    QTest::newRow("read: read reply") << ReplyTest::ReadSettings << kReadReply << true;
    QTest::newRow("read: byte 3 zero fails") << ReplyTest::ReadSettings << QByteArray("FF FF FE 00") << false;
    QTest::newRow("reset: reply") << ReplyTest::FactoryReset << QByteArray("FF FF FB 01") << true;
    QTest::newRow("reset: byte 3 zero fails") << ReplyTest::FactoryReset << QByteArray("FF FF FB 00") << false;
    QTest::newRow("write: ack") << ReplyTest::WriteSettings << QByteArray("FF FF FD 01") << true;
    QTest::newRow("write: byte 3 zero fails") << ReplyTest::WriteSettings << QByteArray("FF FF FD 00") << false;
    QTest::newRow("disconnect: ack") << ReplyTest::Disconnect << QByteArray("FF FF F9 01") << true;
    QTest::newRow("disconnect: byte 3 zero passes") << ReplyTest::Disconnect << QByteArray("FF FF F9 00") << true;
    QTest::newRow("scan start: ack") << ReplyTest::ScanStart << QByteArray("FF FF F8 01") << true;
    QTest::newRow("scan start: byte 3 zero fails") << ReplyTest::ScanStart << QByteArray("FF FF F8 00") << false;
    QTest::newRow("stop scan: ack") << ReplyTest::ScanStop << QByteArray("FF FF F7 01") << true;
    QTest::newRow("stop scan: byte 3 zero fails") << ReplyTest::ScanStop << QByteArray("FF FF F7 00") << false;

    // Each of these rows carries a well-formed reply to a different command, so only the code
    // check can fail it.
    QTest::newRow("read: reset reply fails") << ReplyTest::ReadSettings << QByteArray("FF FF FB 02") << false;
    QTest::newRow("reset: read reply fails") << ReplyTest::FactoryReset << kReadReply << false;
    QTest::newRow("write: scan ack fails") << ReplyTest::WriteSettings << QByteArray("FF FF F8 01") << false;
    QTest::newRow("scan start: stop ack fails") << ReplyTest::ScanStart << QByteArray("FF FF F7 01") << false;
    QTest::newRow("disconnect: stop ack fails") << ReplyTest::Disconnect << QByteArray("FF FF F7 01") << false;
    QTest::newRow("handshake: first byte not FF") << ReplyTest::ConnectHandshake << QByteArray("FE FF FE 02") << false;
    QTest::newRow("handshake: second byte not FF") << ReplyTest::ConnectHandshake << QByteArray("FF FE FE 02") << false;
    // The console frame's three leads put the code one byte late: an echo is no reply.
    QTest::newRow("write: echoed console frame fails") << ReplyTest::WriteSettings
                                                       << QByteArray("FF FF FF FD 02 01") << false;
}

void TstFrames::testsReplies()
{
    QFETCH(ReplyTest, test);
    QFETCH(QByteArray, block);
    QFETCH(bool, passes);

    QCOMPARE(passesReplyTest(test, hexBytes(block)), passes);
}

// Reply tests read only the start of the block, so a status frame in front of a matching reply
// makes every test fail. Skipping such frames is left to unitFramesAhead.
void TstFrames::statusFrameAheadFailsEveryTest_data()
{
    QTest::addColumn<ReplyTest>("test");
    QTest::addColumn<QByteArray>("reply");

    for (const MatchingReply& m : kMatchingReplies)
        QTest::newRow(m.name) << m.test << QByteArray(m.reply);
}

void TstFrames::statusFrameAheadFailsEveryTest()
{
    QFETCH(ReplyTest, test);
    QFETCH(QByteArray, reply);

    QVERIFY(passesReplyTest(test, hexBytes(reply)));
    // The reply is first shown to pass on its own, so the failure can only come from the status
    // frame placed in front.
    QVERIFY(!passesReplyTest(test, hexBytes(kStatusFrame + " " + reply)));
}

// The count is in bytes, not frames. One 15-byte status frame ahead gives 15; status frame, scan
// point and status frame give 45.
void TstFrames::countsUnitFramesAheadOfTheReply_data()
{
    QTest::addColumn<ReplyTest>("test");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("ahead");

    const QByteArray scanPoint = "FF FF F8  05 01 00 10 00 00 00 11 00 00 00 12";
    const QByteArray stopAck = "FF FF F7 01  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    const QByteArray startAck = "FF FF F8 01  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    QTest::newRow("the reply first") << ReplyTest::ReadSettings << kReadReply + " " + kStatusFrame << 0;
    QTest::newRow("a status frame") << ReplyTest::ConnectHandshake << kStatusFrame + " " + kReadReply << 15;
    QTest::newRow("status frames and a scan point before a stop")
        << ReplyTest::ScanStop << kStatusFrame + " " + scanPoint + " " + kStatusFrame + " " + stopAck << 45;
    // An acknowledgement of scan start begins FF FF F8, like a scan point. Under ScanStart it is
    // taken as the reply, so nothing is counted ahead of it.
    QTest::newRow("a scan start's acknowledgement is no scan point")
        << ReplyTest::ScanStart << startAck << 0;
    QTest::newRow("a status frame before a scan start's acknowledgement")
        << ReplyTest::ScanStart << kStatusFrame + " " + startAck << 15;
    // The trailing 6 bytes are only the start of a status frame and are not counted, leaving 15.
    QTest::newRow("whole frames only") << ReplyTest::ReadSettings << kStatusFrame + " FF FF FA  80 00 11" << 15;
    // A status frame is counted even when no reply follows it.
    QTest::newRow("a status frame and nothing after") << ReplyTest::ReadSettings << kStatusFrame << 15;
    // Counting starts at byte 0, and a byte that begins no frame ends it there, so the status
    // frame behind the 00 is not counted.
    QTest::newRow("a stray byte ahead stops the count")
        << ReplyTest::ReadSettings << "00 " + kStatusFrame + " " + kReadReply << 0;
    QTest::newRow("an empty block") << ReplyTest::WriteSettings << QByteArray() << 0;
}

void TstFrames::countsUnitFramesAheadOfTheReply()
{
    QFETCH(ReplyTest, test);
    QFETCH(QByteArray, block);
    QFETCH(int, ahead);

    QCOMPARE(unitFramesAhead(test, hexBytes(block)), static_cast<std::size_t>(ahead));
}

// Every cut of the 4-byte replies fails, except the 3-byte cut for tests that ignore byte 3. For
// example, FF FF F9 passes Disconnect, while FF FF F8 fails ScanStart because it has no byte 3 to
// check.
void TstFrames::shortBlocksFailWithoutReadingPastTheEnd_data()
{
    QTest::addColumn<ReplyTest>("test");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("passes");

    // A test that ignores byte 3 has all it needs in three bytes.
    for (const MatchingReply& m : kMatchingReplies) {
        for (int length = 0; length <= 3; ++length) {
            const bool passes = length == 3 && !m.testsByte3;
            QTest::addRow("%s, %d bytes", m.name, length) << m.test << QByteArray(m.reply) << length << passes;
        }
    }
}

void TstFrames::shortBlocksFailWithoutReadingPastTheEnd()
{
    QFETCH(ReplyTest, test);
    QFETCH(QByteArray, reply);
    QFETCH(int, length);
    QFETCH(bool, passes);

    // The block is the front of the matching reply, so a test that read past
    // the block's end would find the reply there and pass.
    const std::vector<std::uint8_t> bytes = hexBytes(reply);
    // The Block spans only length bytes of the whole reply held in bytes.
    QCOMPARE(passesReplyTest(test, Block(bytes.data(), static_cast<std::size_t>(length))), passes);
}

namespace {

// The merge below starts from kPanelBefore, the panel, and kUnitSettings, a
// reply with every field in range and different from it.

using Patch = void (*)(SettingsRecord&);

// Builds one row from two patches of kUnitSettings. The reply patch sets what the unit sends. The
// expected patch puts back, in place of each out-of-range field, the value the merge must keep
// from kPanelBefore. Both start from kUnitSettings because every in-range field is taken from the
// reply.
void mergeRow(const char* name, Patch reply, Patch expected)
{
    SettingsRecord incoming = kUnitSettings;
    reply(incoming);
    SettingsRecord merged = kUnitSettings;
    expected(merged);
    QTest::newRow(name) << incoming << merged;
}

} // namespace

// From these rows the accepted ranges are: antenna 1..4, sync 0..1, bandwidth 0..1, phase 0..199,
// RX delay 0..800, alarm time 1..4, threshold 10..250, filter 12..25, SNR 20..99. Each limit is
// tested one step outside, and the last two rows test it exactly.
void TstFrames::mergeKeepsFieldsOutOfRange_data()
{
    using R = SettingsRecord;
    QTest::addColumn<SettingsRecord>("reply");
    QTest::addColumn<SettingsRecord>("expected");

    mergeRow("every field in range is taken", [](R&) {}, [](R&) {});

    // Out of range: the panel's value stays.
    mergeRow("antenna 0", [](R& r) { r.antennaMode = 0; }, [](R& r) { r.antennaMode = 2; });
    mergeRow("antenna 5", [](R& r) { r.antennaMode = 5; }, [](R& r) { r.antennaMode = 2; });
    mergeRow("sync 2", [](R& r) { r.syncMode = 2; }, [](R& r) { r.syncMode = 0; });
    mergeRow("bandwidth 2", [](R& r) { r.tagBandwidth = 2; }, [](R& r) { r.tagBandwidth = 1; });
    // 200 is one past the highest phase, 199. The expected value of 100 is the panel's phase, kept
    // unchanged.
    mergeRow("phase 200", [](R& r) { r.phase = 200; }, [](R& r) { r.phase = 100; });
    mergeRow("RX delay 801", [](R& r) { r.rxDelay = 801; }, [](R& r) { r.rxDelay = 400; });
    mergeRow("alarm time 0", [](R& r) { r.alarmTime = 0; }, [](R& r) { r.alarmTime = 2; });
    mergeRow("alarm time 5", [](R& r) { r.alarmTime = 5; }, [](R& r) { r.alarmTime = 2; });
    // Each channel is patched separately, so a merge that checked one channel and applied its
    // verdict to the others would fail.
    mergeRow("CH1 threshold 9", [](R& r) { r.channels[0].threshold = 9; }, [](R& r) { r.channels[0].threshold = 100; });
    mergeRow("CH1 threshold 251", [](R& r) { r.channels[0].threshold = 251; }, [](R& r) { r.channels[0].threshold = 100; });
    mergeRow("CH1 filter 11", [](R& r) { r.channels[0].filter = 11; }, [](R& r) { r.channels[0].filter = 20; });
    mergeRow("CH1 filter 26", [](R& r) { r.channels[0].filter = 26; }, [](R& r) { r.channels[0].filter = 20; });
    mergeRow("CH1 SNR 19", [](R& r) { r.channels[0].snr = 19; }, [](R& r) { r.channels[0].snr = 50; });
    mergeRow("CH1 SNR 100", [](R& r) { r.channels[0].snr = 100; }, [](R& r) { r.channels[0].snr = 50; });
    mergeRow("CH2 threshold 9", [](R& r) { r.channels[1].threshold = 9; }, [](R& r) { r.channels[1].threshold = 110; });
    mergeRow("CH2 threshold 251", [](R& r) { r.channels[1].threshold = 251; }, [](R& r) { r.channels[1].threshold = 110; });
    mergeRow("CH2 filter 11", [](R& r) { r.channels[1].filter = 11; }, [](R& r) { r.channels[1].filter = 21; });
    mergeRow("CH2 filter 26", [](R& r) { r.channels[1].filter = 26; }, [](R& r) { r.channels[1].filter = 21; });
    mergeRow("CH2 SNR 19", [](R& r) { r.channels[1].snr = 19; }, [](R& r) { r.channels[1].snr = 51; });
    mergeRow("CH2 SNR 100", [](R& r) { r.channels[1].snr = 100; }, [](R& r) { r.channels[1].snr = 51; });
    mergeRow("CH3 threshold 9", [](R& r) { r.channels[2].threshold = 9; }, [](R& r) { r.channels[2].threshold = 120; });
    mergeRow("CH3 threshold 251", [](R& r) { r.channels[2].threshold = 251; }, [](R& r) { r.channels[2].threshold = 120; });
    mergeRow("CH3 filter 11", [](R& r) { r.channels[2].filter = 11; }, [](R& r) { r.channels[2].filter = 22; });
    mergeRow("CH3 filter 26", [](R& r) { r.channels[2].filter = 26; }, [](R& r) { r.channels[2].filter = 22; });
    mergeRow("CH3 SNR 19", [](R& r) { r.channels[2].snr = 19; }, [](R& r) { r.channels[2].snr = 52; });
    mergeRow("CH3 SNR 100", [](R& r) { r.channels[2].snr = 100; }, [](R& r) { r.channels[2].snr = 52; });

    // The ends of every range are in it.
    mergeRow("lowest values", [](R& r) {
        // With every field at its lowest in-range value, the reply is taken whole.
        r = {.antennaMode = 1, .syncMode = 0, .tagBandwidth = 0, .phase = 0, .rxDelay = 0, .alarmTime = 1,
             .channels = {{{10, 12, 20}, {10, 12, 20}, {10, 12, 20}}}};
    }, [](R& r) {
        r = {.antennaMode = 1, .syncMode = 0, .tagBandwidth = 0, .phase = 0, .rxDelay = 0, .alarmTime = 1,
             .channels = {{{10, 12, 20}, {10, 12, 20}, {10, 12, 20}}}};
    });
    // With every field at its highest value the reply is again taken whole, including RX delay
    // 800, which needs both bytes.
    mergeRow("highest values", [](R& r) {
        r = {.antennaMode = 4, .syncMode = 1, .tagBandwidth = 1, .phase = 199, .rxDelay = 800, .alarmTime = 4,
             .channels = {{{250, 25, 99}, {250, 25, 99}, {250, 25, 99}}}};
    }, [](R& r) {
        r = {.antennaMode = 4, .syncMode = 1, .tagBandwidth = 1, .phase = 199, .rxDelay = 800, .alarmTime = 4,
             .channels = {{{250, 25, 99}, {250, 25, 99}, {250, 25, 99}}}};
    });
}

void TstFrames::mergeKeepsFieldsOutOfRange()
{
    QFETCH(SettingsRecord, reply);
    QFETCH(SettingsRecord, expected);

    // The panel comes first and the reply second; swapping them would keep the reply's
    // out-of-range values.
    QCOMPARE(mergeInRange(kPanelBefore, reply), expected);
}

namespace {

// Each channel's bytes distinct, so that a swapped group or field shows.
constexpr StatusReading kReading = {{{0x80, 0x11, 0x20}, {0x81, 0x02, 0x21}, {0x82, 0x04, 0x22}}};

// Copies the span's bytes so that QCOMPARE compares contents and can print them.
std::vector<std::uint8_t> bytesOf(std::span<const std::uint8_t> frame)
{
    return {frame.begin(), frame.end()};
}

} // namespace

void TstFrames::encodesUnitReplies_data()
{
    QTest::addColumn<UnitReply>("reply");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<ReplyTest>("test");

    // A settings reply is FF FF, the code, the 16-byte record at 3..18 and five zeros, 24 bytes in
    // all. It is the same layout that decodesSettingsRecord reads.
    QTest::newRow("read settings reply carries the record at 3..18")
        << encodeSettingsReply(CommandCode::ReadSettings, kRecord) << kReadReply << ReplyTest::ReadSettings;
    QTest::newRow("factory reset reply")
        << encodeSettingsReply(CommandCode::FactoryReset, withRxDelay(800))
        << QByteArray("FF FF FB  02 01 01 7B 03 20 03  32 0F 28  3C 10 32  46 11 3C  00 00 00 00 00")
        << ReplyTest::FactoryReset;
    // An acknowledgement is FF FF, the code, byte 3 (01 unless given), and 20 zero bytes, also 24
    // bytes.
    QTest::newRow("write acknowledgement")
        << encodeAcknowledgement(CommandCode::WriteSettings)
        << QByteArray("FF FF FD 01" + QByteArray(" 00").repeated(20)) << ReplyTest::WriteSettings;
    // A caller-given byte 3 is written as it is. Since 5A is nonzero, the ScanStart test still
    // passes.
    QTest::newRow("acknowledgement with its own byte 3")
        << encodeAcknowledgement(CommandCode::StartScan, 0x5A)
        << QByteArray("FF FF F8 5A" + QByteArray(" 00").repeated(20)) << ReplyTest::ScanStart;
    QTest::newRow("disconnect acknowledgement") << encodeAcknowledgement(CommandCode::Disconnect)
                                                << QByteArray("FF FF F9 01" + QByteArray(" 00").repeated(20))
                                                << ReplyTest::Disconnect;
    QTest::newRow("stop acknowledgement") << encodeAcknowledgement(CommandCode::StopScan)
                                          << QByteArray("FF FF F7 01" + QByteArray(" 00").repeated(20))
                                          << ReplyTest::ScanStop;
}

void TstFrames::encodesUnitReplies()
{
    QFETCH(UnitReply, reply);
    QFETCH(QByteArray, expected);
    QFETCH(ReplyTest, test);

    QCOMPARE(toHex(reply), toHex(hexBytes(expected)));
    // What the unit sends is what the console's exchange waits for.
    QVERIFY(passesReplyTest(test, reply));
}

void TstFrames::encodesStatusFrames_data()
{
    QTest::addColumn<StatusReading>("reading");
    QTest::addColumn<QByteArray>("expected");

    // Each channel's group holds its first field, a zero byte, its second field and its third
    // field.
    QTest::newRow("groups at 3, 7, 11: signal, 0, status bits, noise") << kReading << kStatusFrame;
    QTest::newRow("all zero") << StatusReading{} << QByteArray("FF FF FA" + QByteArray(" 00").repeated(12));
    // With every field at 255, the zero byte in each group is still 00, so it is written as a
    // constant and not taken from the reading.
    QTest::newRow("all 255") << StatusReading{{{255, 255, 255}, {255, 255, 255}, {255, 255, 255}}}
                             << QByteArray("FF FF FA  FF 00 FF FF  FF 00 FF FF  FF 00 FF FF");
}

void TstFrames::encodesStatusFrames()
{
    QFETCH(StatusReading, reading);
    QFETCH(QByteArray, expected);

    const UnitFrame frame = encodeStatusFrame(reading);
    QCOMPARE(toHex(frame), toHex(hexBytes(expected)));
    // A status frame must decode back to its reading and must not be taken for a scan point.
    QCOMPARE(decodeStatusFrame(frame), std::optional<StatusReading>{reading});
    QVERIFY(!decodeScanPoint(frame).has_value());
}

void TstFrames::encodesScanPoints_data()
{
    QTest::addColumn<ScanPoint>("point");
    QTest::addColumn<QByteArray>("expected");

    // A scan point is FF FF F8, phase, sync flag (01 or 00), section, and then three values. The
    // first two values are each followed by three zero bytes and the last stands alone, so they
    // sit at bytes 6, 10 and 14. Phase 199 is C7.
    QTest::newRow("2T SYNC, phase 0") << ScanPoint{0, true, 0, {12, 0, 255}}
                                      << QByteArray("FF FF F8  00 01 00  0C 00 00 00  00 00 00 00  FF");
    QTest::newRow("1T SYNC, phase 199") << ScanPoint{199, true, 1, {0x21, 0x22, 0x23}}
                                        << QByteArray("FF FF F8  C7 01 01  21 00 00 00  22 00 00 00  23");
    QTest::newRow("data error") << ScanPoint{7, false, 1, {1, 2, 3}}
                                << QByteArray("FF FF F8  07 00 01  01 00 00 00  02 00 00 00  03");
    // The section byte is written as given, here 80; only 0 differs from every other value.
    QTest::newRow("any section but 0 is the 1T SYNC half") << ScanPoint{5, true, 0x80, {4, 5, 6}}
                                                           << QByteArray("FF FF F8  05 01 80  04 00 00 00  05 00 00 00  06");
}

void TstFrames::encodesScanPoints()
{
    QFETCH(ScanPoint, point);
    QFETCH(QByteArray, expected);

    const UnitFrame frame = encodeScanPoint(point);
    QCOMPARE(toHex(frame), toHex(hexBytes(expected)));
    QCOMPARE(decodeScanPoint(frame), std::optional<ScanPoint>{point});
    // Its code, F8, differs from a status frame's FA, so the status decoder refuses it.
    QVERIFY(!decodeStatusFrame(frame).has_value());
}

// Decoders judge a block by its leads, its code and its length alone, and look only at the first
// frame. What follows that frame does not matter.
void TstFrames::readsOnlyMatchingWholeFrames_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("status");
    QTest::addColumn<bool>("scanPoint");

    const QByteArray point = "FF FF F8  07 01 00  0C 00 00 00  0D 00 00 00  0E";
    QTest::newRow("status frame") << kStatusFrame << true << false;
    QTest::newRow("status frame, a scan point behind it") << QByteArray(kStatusFrame + " " + point) << true << false;
    QTest::newRow("scan point") << point << false << true;
    QTest::newRow("scan point, a status frame behind it") << QByteArray(point + " " + kStatusFrame) << false << true;
    // The scan-start acknowledgement shares code 248: a block is read by its header alone.
    QTest::newRow("scan-start acknowledgement") << QByteArray("FF FF F8 01" + QByteArray(" 00").repeated(20))
                                                << false << true;
    // Dropping the last three characters of the spaced hex removes exactly one byte.
    QTest::newRow("status frame one byte short") << kStatusFrame.left(kStatusFrame.size() - 3) << false << false;
    QTest::newRow("scan point one byte short") << point.left(point.size() - 3) << false << false;
    QTest::newRow("empty") << QByteArray() << false << false;
    QTest::newRow("settings reply") << kReadReply << false << false;
    QTest::newRow("one lead only") << QByteArray("00 FF FA  80 00 11 20  81 00 02 21  82 00 04 22") << false << false;
    // A console frame has FF at byte 2 where a unit frame has its code, so neither decoder accepts
    // it.
    QTest::newRow("console frame's three leads") << QByteArray("FF FF FF FA" + QByteArray(" 00").repeated(21))
                                                 << false << false;
}

void TstFrames::readsOnlyMatchingWholeFrames()
{
    QFETCH(QByteArray, block);
    QFETCH(bool, status);
    QFETCH(bool, scanPoint);

    // The block is the front of a longer buffer, so reading past its end would
    // find bytes there rather than fail.
    std::vector<std::uint8_t> bytes = hexBytes(block);
    const std::size_t size = bytes.size();
    // The padding is lead bytes, so a decoder that read past size would meet plausible header
    // bytes instead of stopping.
    bytes.resize(size + kUnitFrameSize, kLeadByte);
    const Block front(bytes.data(), size);

    QCOMPARE(decodeStatusFrame(front).has_value(), status);
    QCOMPARE(decodeScanPoint(front).has_value(), scanPoint);
    if (status)
        QCOMPARE(*decodeStatusFrame(front), kReading);
    if (scanPoint)
        QCOMPARE(bytesOf(encodeScanPoint(*decodeScanPoint(front))), bytesOf(front.first(kUnitFrameSize)));
}

void TstFrames::decodesConsoleFrames_data()
{
    QTest::addColumn<CommandCode>("code");
    QTest::addColumn<SettingsRecord>("record");

    QTest::newRow("read settings") << CommandCode::ReadSettings << kRecord;
    QTest::newRow("factory reset") << CommandCode::FactoryReset << kRecord;
    QTest::newRow("disconnect") << CommandCode::Disconnect << kRecord;
    QTest::newRow("scan start") << CommandCode::StartScan << kRecord;
    QTest::newRow("stop scan") << CommandCode::StopScan << kRecord;
    QTest::newRow("write settings") << CommandCode::WriteSettings << kRecord;
    QTest::newRow("write settings, RX delay low byte 255") << CommandCode::WriteSettings << withRxDelay(255);
    QTest::newRow("write settings, antenna 4") << CommandCode::WriteSettings << withAntenna(4);
}

void TstFrames::decodesConsoleFrames()
{
    QFETCH(CommandCode, code);
    QFETCH(SettingsRecord, record);

    // Only write settings carries a record, so only its decoded command has one; for the other
    // codes kRecord is passed and must come back empty.
    const bool carriesRecord = code == CommandCode::WriteSettings;
    const std::optional<ConsoleCommand> command = decodeConsoleFrame(encodeConsoleFrame(code, record));
    QVERIFY(command.has_value());
    // The decoded command holds the raw code byte, which toByte gives for the enum value.
    QCOMPARE(command->code, toByte(code));
    QCOMPARE(command->record.has_value(), carriesRecord);
    if (carriesRecord)
        QCOMPARE(*command->record, record);
}

// Each row fails one condition. 24 and 26 bytes are one short and one long of 25; "two leads" has
// 00 where the first FF belongs. The unit reply is 25 bytes but has only two FF leads, and the
// empty block has nothing.
void TstFrames::refusesWhatIsNoConsoleFrame_data()
{
    QTest::addColumn<QByteArray>("block");

    const QByteArray frame = "FF FF FF FE" + QByteArray(" 00").repeated(21);
    // Cutting the last three characters of the spaced hex leaves 24 bytes.
    QTest::newRow("24 bytes") << frame.left(frame.size() - 3);
    QTest::newRow("26 bytes") << QByteArray(frame + " 00");
    QTest::newRow("two leads") << QByteArray("00 FF FF FE" + QByteArray(" 00").repeated(21));
    QTest::newRow("a unit's reply") << QByteArray("FF FF FE 01" + QByteArray(" 00").repeated(21));
    QTest::newRow("empty") << QByteArray();
}

void TstFrames::refusesWhatIsNoConsoleFrame()
{
    QFETCH(QByteArray, block);

    QVERIFY(!decodeConsoleFrame(hexBytes(block)).has_value());
}

// No QApplication is created; every slot here calls plain functions on bytes.
QTEST_APPLESS_MAIN(TstFrames)
#include "tst_frames.moc"
