/*
 * Tests sim::UnitEngine, a simulated unit that takes console command frames through feed and hands
 * back the bytes it would send: replies, 15-byte status frames and scan points. Each test builds
 * an engine from sim::UnitOptions, which set the status rate, the level source, the seed and
 * faults such as delays, drops, garbage, chunking, silence and hang-up. The test then drives the
 * engine in one of two ways. It calls feed and advance with explicit millisecond times, or it uses
 * runClock, which returns timed Pieces. Output is checked as hex against encoded replies, or split
 * with unitFrames and decoded as status readings or scan points.
 */
#include "unit_stream.h"

#include "sim/random_levels.h"
#include "sim/unit_engine.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/settings_record_qtest.h"

#include "unit/frames.h"

#include <QTest>

#include <algorithm>

using namespace orvix;
using orvix::testing::joined;
using orvix::testing::Piece;
using orvix::testing::runClock;
using orvix::testing::toHex;
using orvix::testing::unitFrames;
using std::chrono::milliseconds;

namespace {

// Options with a status rate of 0, which the "none" rate row shows yields no status frames, so an
// engine's output is only its replies.
sim::UnitOptions quiet()
{
    sim::UnitOptions options;
    options.statusRate = 0;
    return options;
}

// Encodes a console frame for the code and record and copies its bytes into a vector that feed
// accepts; codes that send no settings pass a value-initialised record.
std::vector<std::uint8_t> command(unit::CommandCode code, const unit::SettingsRecord& record = {})
{
    const unit::ConsoleFrame frame = unit::encodeConsoleFrame(code, record);
    return {frame.begin(), frame.end()};
}

// Builds the WriteSettings frame (code 253, as the handled list in droppedRepliesStillAct shows)
// that carries the record to be stored.
std::vector<std::uint8_t> writeCommand(const unit::SettingsRecord& record)
{
    return command(unit::CommandCode::WriteSettings, record);
}

// The factory record: antenna 1, sync 0, bandwidth 0, phase 100, RX delay 0,
// alarm time 1, then 40, 15, 85 on every channel.
constexpr unit::SettingsRecord kFactoryRecord{
    .antennaMode = 1,
    .syncMode = 0,
    .tagBandwidth = 0,
    .phase = 100,
    .rxDelay = 0,
    .alarmTime = 1,
    .channels = {{{40, 15, 85}, {40, 15, 85}, {40, 15, 85}}},
};

// Every field differs from kFactoryRecord, so any mix-up between stored and factory settings shows
// up in a comparison.
constexpr unit::SettingsRecord kWrittenRecord{
    .antennaMode = 4,
    .syncMode = 1,
    .tagBandwidth = 1,
    .phase = 199,
    .rxDelay = 800,
    .alarmTime = 4,
    .channels = {{{250, 25, 99}, {10, 12, 20}, {100, 20, 95}}},
};

// Expected hex of a settings reply, in the same form as toHex applied to feed output.
QByteArray settingsReply(unit::CommandCode code, const unit::SettingsRecord& record)
{
    return toHex(unit::encodeSettingsReply(code, record));
}

// Expected hex of the short acknowledgement for a code.
QByteArray acknowledgement(unit::CommandCode code)
{
    return toHex(unit::encodeAcknowledgement(code));
}

// Writes `record` to the engine at `at` and checks the acknowledgement.
void writeRecord(sim::UnitEngine& engine, const unit::SettingsRecord& record, milliseconds at)
{
    // Only the first kReplySize bytes are compared, because with a nonzero status rate a status
    // frame may follow the reply in the same feed. A failing QVERIFY here returns from this helper
    // only, but the test is still marked failed.
    const std::vector<std::uint8_t> out = engine.feed(writeCommand(record), at);
    QVERIFY(out.size() >= unit::kReplySize);
    QCOMPARE(toHex(std::span(out).first(unit::kReplySize)), acknowledgement(unit::CommandCode::WriteSettings));
}

// Aborts the whole run with the frame's hex if the frame does not decode, so callers can use the
// point without checking an optional.
unit::ScanPoint scanPointOf(std::span<const std::uint8_t> frame)
{
    const std::optional<unit::ScanPoint> point = unit::decodeScanPoint(frame);
    if (!point)
        qFatal("not a scan point: %s", toHex(frame).constData());
    return *point;
}

// Same as scanPointOf, but for status frames.
unit::StatusReading statusOf(std::span<const std::uint8_t> frame)
{
    const std::optional<unit::StatusReading> reading = unit::decodeStatusFrame(frame);
    if (!reading)
        qFatal("not a status frame: %s", toHex(frame).constData());
    return *reading;
}

// Joins everything emitted between from and to and splits it into whole frames; a frame still
// incomplete at the end is not returned.
std::vector<std::vector<std::uint8_t>> statusFrames(sim::UnitEngine& engine, milliseconds from, milliseconds to)
{
    return unitFrames(joined(runClock(engine, from, to))).frames;
}

} // namespace

// Each slot builds a fresh engine, so no state carries over between tests; the *_data slots supply
// rows to the slot of the same name.
class UnitEngineTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh engine answers read (254) and factory reset (251) with the factory record, answers
    // the other codes with an acknowledgement, and sends nothing for 250 and 252.
    void repliesToEachCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("reply");
        using unit::CommandCode;
        QTest::newRow("254 read") << 254 << settingsReply(CommandCode::ReadSettings, kFactoryRecord);
        QTest::newRow("251 factory") << 251 << settingsReply(CommandCode::FactoryReset, kFactoryRecord);
        QTest::newRow("249 disconnect") << 249 << acknowledgement(CommandCode::Disconnect);
        QTest::newRow("248 scan start") << 248 << acknowledgement(CommandCode::StartScan);
        QTest::newRow("247 stop scan") << 247 << acknowledgement(CommandCode::StopScan);
        QTest::newRow("250 is not a command") << 250 << QByteArray();
        QTest::newRow("252 is not a command") << 252 << QByteArray();
    }
    void repliesToEachCode()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, reply);
        sim::UnitEngine engine(quiet());
        // The int is cast straight to CommandCode, so codes that are not commands still reach the
        // engine as a well-formed frame.
        const std::vector<std::uint8_t> frame = command(static_cast<unit::CommandCode>(code));
        // With the quiet engine, the output at 1000 ms is the reply alone, or nothing at all.
        QCOMPARE(toHex(engine.feed(frame, milliseconds{1000})), reply);
    }

    void replyGoesAheadOfStatusDueInTheSameMillisecond()
    {
        // runClock over 0..99 returning nothing confirms the first status frame falls due at
        // exactly 100 ms.
        sim::UnitEngine engine(sim::UnitOptions{});  // a status frame every 100 ms
        QVERIFY(runClock(engine, milliseconds{0}, milliseconds{99}).empty());
        const std::vector<std::uint8_t> out = engine.feed(command(unit::CommandCode::ReadSettings), milliseconds{100});
        // 24 reply bytes followed by one 15-byte status frame: when both fall due at 100 ms, the
        // reply goes first.
        QCOMPARE(out.size(), std::size_t{24 + 15});
        QVERIFY(unit::passesReplyTest(unit::ReplyTest::ConnectHandshake, out));
        QVERIFY(unit::decodeStatusFrame(std::span(out).subspan(24)).has_value());
    }

    void statusFrameBeforeEveryReplyWhenAsked_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("254 read") << 254 << settingsReply(unit::CommandCode::ReadSettings, kFactoryRecord);
        QTest::newRow("249 disconnect") << 249 << acknowledgement(unit::CommandCode::Disconnect);
        QTest::newRow("247 stop scan") << 247 << acknowledgement(unit::CommandCode::StopScan);
    }
    // With statusBeforeReply set, a status frame leads each reply even though the quiet options
    // produce no periodic status.
    void statusFrameBeforeEveryReplyWhenAsked()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, reply);
        sim::UnitOptions options = quiet();
        options.faults.statusBeforeReply = true;
        sim::UnitEngine engine(options);

        const std::vector<std::uint8_t> out =
            engine.feed(command(static_cast<unit::CommandCode>(code)), milliseconds{1000});

        // 15 status bytes, then the 24-byte reply compared from offset 15.
        QCOMPARE(out.size(), std::size_t{15 + 24});
        QVERIFY(unit::decodeStatusFrame(out).has_value());
        QCOMPARE(toHex(std::span(out).subspan(15)), reply);
    }

    // A 60 ms replyDelay holds the reply: feed at 1000 returns nothing, advance at 1059 still
    // returns nothing, and the reply appears at 1000 + 60 = 1060.
    void lateRepliesLeaveAfterTheirDelay()
    {
        sim::UnitOptions options = quiet();
        options.faults.replyDelay = milliseconds{60};
        sim::UnitEngine engine(options);

        QVERIFY(engine.feed(command(unit::CommandCode::ReadSettings), milliseconds{1000}).empty());
        QVERIFY(engine.advance(milliseconds{1059}).empty());
        QCOMPARE(toHex(engine.advance(milliseconds{1060})),
                 settingsReply(unit::CommandCode::ReadSettings, kFactoryRecord));
    }

    // At 768 frames a second, frame n leaves at 1000*n/768 ms rounded down, so frame 768 lands
    // exactly at 1000 and the run yields 768 frames.
    void randomLevelsChangeEveryLevelAndStatusByteEveryFrame()
    {
        sim::UnitOptions options;
        options.statusRate = 768;
        options.levels = sim::Levels::Random;
        sim::UnitEngine engine(options);
        const std::vector<Piece> pieces = runClock(engine, milliseconds{0}, milliseconds{1000});
        QCOMPARE(pieces.size(), std::size_t{768});
        std::optional<unit::StatusReading> previous;
        for (const Piece& piece : pieces) {
            const std::optional<unit::StatusReading> reading = unit::decodeStatusFrame(piece.bytes);
            QVERIFY(reading);
            // The previous check in the loop condition skips the comparisons for the first frame,
            // which has nothing to compare against.
            for (std::size_t ch = 0; previous && ch < unit::kChannelCount; ++ch) {
                QVERIFY((*reading)[ch].signal != (*previous)[ch].signal);
                QVERIFY((*reading)[ch].noise != (*previous)[ch].noise);
                QVERIFY((*reading)[ch].statusBits != (*previous)[ch].statusBits);
                // Status bits must fit in the low five bits (mask 0x1F).
                QCOMPARE((*reading)[ch].statusBits & ~0x1F, 0);
            }
            previous = reading;
        }
    }

    // The seed alone tells every frame: the first of random's, again and again.
    void steadyLevelsAreTheFirstRandomReadingInEveryFrame()
    {
        // At the default rate of 10 a second, 0..1000 ms yields frames at 100, 200, ..., 1000,
        // which is 10 frames. Each one must equal the first reading a RandomLevels with the same
        // seed produces.
        for (const std::uint64_t seed : {1ULL, 7ULL, 20ULL}) {
            sim::UnitOptions options;
            options.levels = sim::Levels::Steady;
            options.seed = seed;
            sim::UnitEngine engine(options);
            const std::vector<Piece> pieces = runClock(engine, milliseconds{0}, milliseconds{1000});
            QCOMPARE(pieces.size(), std::size_t{10});
            const unit::StatusReading expected = sim::RandomLevels(seed).next();
            for (const Piece& piece : pieces)
                QCOMPARE(unit::decodeStatusFrame(piece.bytes), std::optional<unit::StatusReading>(expected));
        }
        // Different seeds must give different first readings, otherwise the per-seed checks above
        // would prove nothing.
        QVERIFY(sim::RandomLevels(1).next() != sim::RandomLevels(7).next());
    }

    // The write is acknowledged and stored; read returns the stored record; factory reset replies
    // with the factory record and leaves it in place for the next read.
    void storesWrittenRecordAndRestoresFactory()
    {
        using unit::CommandCode;
        sim::UnitEngine engine(quiet());
        QCOMPARE(sim::UnitEngine::factorySettings(), kFactoryRecord);
        QCOMPARE(toHex(engine.feed(writeCommand(kWrittenRecord), milliseconds{10})),
                 acknowledgement(CommandCode::WriteSettings));
        QCOMPARE(engine.settings(), kWrittenRecord);
        QCOMPARE(toHex(engine.feed(command(CommandCode::ReadSettings), milliseconds{20})),
                 settingsReply(CommandCode::ReadSettings, kWrittenRecord));

        // Out-of-range values are stored as they come: the console guards ranges.
        constexpr unit::SettingsRecord odd{
            .antennaMode = 0,
            .syncMode = 7,
            .tagBandwidth = 9,
            .phase = 250,
            .rxDelay = 0x0FFF,
            .alarmTime = 0,
            .channels = {{{0, 0, 0}, {255, 255, 0}, {1, 2, 3}}},
        };
        // Only the fact that a reply came back is checked here; its exact bytes are covered by the
        // earlier acknowledgement compare.
        QVERIFY(!engine.feed(writeCommand(odd), milliseconds{30}).empty());
        QCOMPARE(engine.settings(), odd);
        QCOMPARE(toHex(engine.feed(command(CommandCode::ReadSettings), milliseconds{40})),
                 settingsReply(CommandCode::ReadSettings, odd));

        QCOMPARE(toHex(engine.feed(command(CommandCode::FactoryReset), milliseconds{50})),
                 settingsReply(CommandCode::FactoryReset, kFactoryRecord));
        QCOMPARE(toHex(engine.feed(command(CommandCode::ReadSettings), milliseconds{60})),
                 settingsReply(CommandCode::ReadSettings, kFactoryRecord));
    }

    // Each row gives a byte stream of command frames, a chunk size for feeding it, and the reply
    // codes expected in order, as spaced hex text.
    void readsFramesInAnyChunking_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<QByteArray>("replyCodes");
        const auto bytesOf = [](unit::CommandCode code) {
            const std::vector<std::uint8_t> f = command(code);
            return QByteArray(reinterpret_cast<const char*>(f.data()), static_cast<qsizetype>(f.size()));
        };
        const QByteArray read = bytesOf(unit::CommandCode::ReadSettings);
        const QByteArray bye = bytesOf(unit::CommandCode::Disconnect);
        const QByteArray stop = bytesOf(unit::CommandCode::StopScan);
        const QByteArray both = read + bye;
        // Per the row names, chunks of 25 feed whole frames and 50 feeds both at once; sizes 1 and
        // 7 split frames across feeds.
        QTest::newRow("whole frames") << both << 25 << QByteArray("FE F9");
        QTest::newRow("byte by byte") << both << 1 << QByteArray("FE F9");
        QTest::newRow("seven at a time") << both << 7 << QByteArray("FE F9");
        QTest::newRow("all at once") << both << 50 << QByteArray("FE F9");
        // Stray bytes, including lead values, before and between the frames must not stop either
        // command from being recognised.
        QTest::newRow("noise and a fourth lead before frames")
            << QByteArray::fromHex("00 12 FF FF 34") + read + QByteArray::fromHex("FF") + bye << 3
            << QByteArray("FE F9");
        // The read frame cut after 10 bytes gets no reply, and the stop and disconnect frames that
        // follow are still found, giving F7 then F9.
        QTest::newRow("frame cut short, then whole ones") << read.left(10) + stop + bye << 4 << QByteArray("F7 F9");
        // Two leads followed by the read frame without its first three bytes is not answered as a
        // read; only the disconnect after it is.
        QTest::newRow("two leads only") << QByteArray::fromHex("FF FF") + read.mid(3) + bye << 5 << QByteArray("F9");
    }
    void readsFramesInAnyChunking()
    {
        QFETCH(QByteArray, stream);
        QFETCH(int, chunk);
        QFETCH(QByteArray, replyCodes);
        sim::UnitEngine engine(quiet());
        std::vector<std::uint8_t> out;
        milliseconds t{0};
        // Each chunk is fed 1 ms after the previous one, so the clock advances along with the
        // bytes.
        for (qsizetype at = 0; at < stream.size(); at += chunk) {
            const QByteArray part = stream.mid(at, chunk);
            const auto* data = reinterpret_cast<const std::uint8_t*>(part.constData());
            const std::vector<std::uint8_t> got = engine.feed({data, static_cast<std::size_t>(part.size())}, ++t);
            out.insert(out.end(), got.begin(), got.end());
        }
        const auto split = unitFrames(out);
        // The output must split into whole frames with no trailing bytes left over.
        QCOMPARE(split.consumed, out.size());
        std::vector<std::uint8_t> codes;
        for (const auto& frame : split.frames)
            codes.push_back(frame[unit::kUnitLeadCount]);
        QCOMPARE(toHex(codes), replyCodes);
    }

    void scanSendsEveryPhaseAfterPauseAtPace()
    {
        // runClock up to 1049 drains the status frames due at 100..1000 before the scan starts.
        sim::UnitEngine engine(sim::UnitOptions{});  // 10 status frames a second, 25 ms pace
        runClock(engine, milliseconds{0}, milliseconds{1049});
        QCOMPARE(toHex(engine.feed(command(unit::CommandCode::StartScan), milliseconds{1050})),
                 acknowledgement(unit::CommandCode::StartScan));
        QVERIFY(engine.scanning());

        const std::vector<Piece> pieces = runClock(engine, milliseconds{1051}, milliseconds{11900});
        // 400 scan points followed by 4 status frames. The points run from 1550 to 1550 + 25*399 =
        // 11525, and the status frames come at 11600, 11700, 11800 and 11900.
        QCOMPARE(pieces.size(), std::size_t{404});
        for (int i = 0; i < 400; ++i) {
            const Piece& p = pieces[static_cast<std::size_t>(i)];
            // No status frame during the scan; the first point 500 ms after the start.
            QCOMPARE(p.at, milliseconds{1550 + 25 * i});
            QCOMPARE(p.bytes.size(), std::size_t{15});
            const unit::ScanPoint point = scanPointOf(p.bytes);
            // Phases cycle 0..199 twice, and syncSection marks which half of the 400 points each
            // one belongs to.
            QCOMPARE(int{point.phase}, i % 200);
            QVERIFY(point.valid);
            QCOMPARE(int{point.syncSection}, i / 200);
        }
        QVERIFY(!engine.scanning());
        // Status frames come back on their old beat.
        QCOMPARE(pieces[400].at, milliseconds{11600});
        // These times sit on the same 100 ms grid as before the scan, rather than counting from
        // when the scan ended.
        QCOMPARE(pieces[403].at, milliseconds{11900});
        QVERIFY(unit::decodeStatusFrame(pieces[400].bytes).has_value());
    }

    void stopScanEndsItMidway()
    {
        sim::UnitEngine engine(quiet());
        engine.feed(command(unit::CommandCode::StartScan), milliseconds{0});
        // Points at 500, 525, ..., 750 make 11 before the stop at 760.
        QCOMPARE(runClock(engine, milliseconds{1}, milliseconds{750}).size(), std::size_t{11});
        QCOMPARE(toHex(engine.feed(command(unit::CommandCode::StopScan), milliseconds{760})),
                 acknowledgement(unit::CommandCode::StopScan));
        QVERIFY(!engine.scanning());
        // After the stop, no more points arrive, and the quiet options add no status frames.
        QVERIFY(runClock(engine, milliseconds{761}, milliseconds{12000}).empty());

        // A new start begins again at phase 0 of the 2T SYNC half.
        engine.feed(command(unit::CommandCode::StartScan), milliseconds{13000});
        const std::vector<Piece> again = runClock(engine, milliseconds{13001}, milliseconds{13500});
        // Within 500 ms of the restart at 13000, only the point at 13500 arrives.
        QCOMPARE(again.size(), std::size_t{1});
        const unit::ScanPoint first = scanPointOf(again[0].bytes);
        QCOMPARE(first.phase, std::uint8_t{0});
        QVERIFY(first.valid);
        QCOMPARE(first.syncSection, std::uint8_t{0});
    }

    void scanPointsNeverBunchAfterAHoldUp()
    {
        sim::UnitEngine engine(quiet());
        engine.feed(command(unit::CommandCode::StartScan), milliseconds{0});
        // The five points at 500, 525, 550, 575 and 600 carry phases 0 to 4.
        QCOMPARE(runClock(engine, milliseconds{1}, milliseconds{600}).size(), std::size_t{5});  // 500 .. 600
        // Called 100 ms late: one point, not the four that fell due meanwhile.
        const std::vector<std::uint8_t> late = engine.advance(milliseconds{700});
        QCOMPARE(late.size(), std::size_t{15});
        QCOMPARE(scanPointOf(late).phase, std::uint8_t{5});
        // The next point is timed 25 ms from the late send at 700, not from the missed schedule,
        // which would have been 625.
        QCOMPARE(engine.nextDue(), std::optional<milliseconds>{milliseconds{725}});
        const std::vector<Piece> after = runClock(engine, milliseconds{701}, milliseconds{750});
        QCOMPARE(after.size(), std::size_t{2});
        QCOMPARE(after[0].at, milliseconds{725});
        // Points at 725 and 750 carry phases 6 and 7.
        QCOMPARE(scanPointOf(after[1].bytes).phase, std::uint8_t{7});
    }

    // Rows give a rate in frames per second and the number of frames expected over 10 s.
    void statusFramesAtConfiguredRate_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("frames");
        QTest::newRow("default 10 a second") << 10 << 100;
        QTest::newRow("4 a second") << 4 << 40;
        QTest::newRow("3 a second") << 3 << 30;
        QTest::newRow("768 a second, the line's limit") << 768 << 7680;
        QTest::newRow("none") << 0 << 0;
    }
    void statusFramesAtConfiguredRate()
    {
        QFETCH(int, rate);
        QFETCH(int, frames);
        sim::UnitOptions options;
        options.statusRate = rate;
        sim::UnitEngine engine(options);
        const std::vector<Piece> pieces = runClock(engine, milliseconds{0}, milliseconds{10000});
        QCOMPARE(pieces.size(), static_cast<std::size_t>(frames));
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // Frame n leaves at n * 1000 / rate ms, rounded down.
            QCOMPARE(pieces[i].at, milliseconds{1000 * static_cast<int>(i + 1) / rate});
            QCOMPARE(pieces[i].bytes.size(), std::size_t{15});
            QVERIFY(unit::decodeStatusFrame(pieces[i].bytes).has_value());
        }
    }

    void sameSeedSameBytesHoweverOftenTheClockIsRead()
    {
        sim::UnitOptions options;
        options.seed = 7;
        options.faults.garbage = true;
        options.faults.chunked = true;
        options.faults.dropReplies = 0.3;

        // Runs the same command script and either reads the clock every millisecond or jumps
        // straight from one due time to the next.
        const auto run = [](const sim::UnitOptions& o, bool everyMillisecond) {
            sim::UnitEngine engine(o);
            const std::vector<std::pair<milliseconds, unit::CommandCode>> inputs = {
                {milliseconds{2000}, unit::CommandCode::ReadSettings},
                {milliseconds{2300}, unit::CommandCode::ReadSettings},
                {milliseconds{5000}, unit::CommandCode::StartScan},
                {milliseconds{7003}, unit::CommandCode::StopScan},
            };
            std::vector<std::uint8_t> all;
            const auto keep = [&all](const std::vector<std::uint8_t>& out) {
                all.insert(all.end(), out.begin(), out.end());
            };
            milliseconds t{0};
            std::size_t next = 0;
            const milliseconds end{20000};
            while (t < end) {
                // When nothing is due, the jump goes to the end of the run.
                milliseconds step = everyMillisecond ? t + milliseconds{1} : engine.nextDue().value_or(end);
                if (next < inputs.size())
                    step = std::min(step, inputs[next].first);
                t = std::min(step, end);
                // At an input's time, the engine is fed and advance is not also called for that
                // millisecond.
                if (next < inputs.size() && inputs[next].first == t)
                    keep(engine.feed(command(inputs[next++].second), t));
                else
                    keep(engine.advance(t));
            }
            return all;
        };

        const std::vector<std::uint8_t> fine = run(options, true);
        // At least 150 frames' worth of bytes, so the equality check below compares real traffic.
        QVERIFY(fine.size() > 150 * 15);
        QCOMPARE(toHex(run(options, false)), toHex(fine));
        options.seed = 8;
        // Changing the seed must change the bytes; this shows the seed really drives garbage,
        // chunking and drops.
        QVERIFY(run(options, true) != fine);
    }

    void scanShowsOneQuietPhasePerSyncMode()
    {
        sim::UnitEngine engine(quiet());
        engine.feed(command(unit::CommandCode::StartScan), milliseconds{0});
        const auto points = unitFrames(joined(runClock(engine, milliseconds{1}, milliseconds{11000}))).frames;
        // 400 points cover both halves; the quiet engine adds no status frames among them.
        QCOMPARE(points.size(), std::size_t{400});

        // In the first half (2T) the minimum noise sits near phase 63, and in the second (1T) near
        // 137. The loud phases lie 100 away from each of these on the 200-phase cycle.
        const std::array<int, 2> quietPhase = {63, 137};
        const std::array<int, 2> loudPhase = {163, 37};
        for (int half = 0; half < 2; ++half) {
            for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
                const auto noiseAt = [&](int phase) {
                    return int{scanPointOf(points[static_cast<std::size_t>(half * 200 + phase)]).noise[ch]};
                };
                // The search starts at phase 0 and uses a strict less-than, so ties keep the
                // earliest phase.
                int quietest = 0;
                for (int phase = 1; phase < 200; ++phase) {
                    if (noiseAt(phase) < noiseAt(quietest))
                        quietest = phase;
                }
                QVERIFY2(std::abs(quietest - quietPhase[half]) <= 2, qPrintable(QString::number(quietest)));
                // The noise must rise by at least 80 between the quiet phase and the loud one.
                QVERIFY(noiseAt(loudPhase[half]) >= noiseAt(quietest) + 80);
            }
        }
    }

    // Rows set sync mode, tag bandwidth and phase, with the range that every channel's status
    // noise must stay within.
    void statusNoiseFollowsSettings_data()
    {
        QTest::addColumn<int>("syncMode");
        QTest::addColumn<int>("bandwidth");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("2T at its quiet phase") << 0 << 0 << 63 << 15 << 25;
        QTest::newRow("2T far from it") << 0 << 0 << 163 << 115 << 145;
        QTest::newRow("2T far, wide band") << 0 << 1 << 163 << 145 << 180;
        QTest::newRow("1T at its quiet phase") << 1 << 0 << 137 << 15 << 25;
        QTest::newRow("1T at the 2T quiet phase") << 1 << 0 << 63 << 90 << 115;
    }
    void statusNoiseFollowsSettings()
    {
        QFETCH(int, syncMode);
        QFETCH(int, bandwidth);
        QFETCH(int, phase);
        QFETCH(int, low);
        QFETCH(int, high);
        sim::UnitEngine engine(sim::UnitOptions{});
        unit::SettingsRecord record = sim::UnitEngine::factorySettings();
        record.syncMode = static_cast<std::uint8_t>(syncMode);
        record.tagBandwidth = static_cast<std::uint8_t>(bandwidth);
        record.phase = static_cast<std::uint8_t>(phase);
        for (unit::ChannelSensitivity& ch : record.channels)
            ch.filter = 25;  // the smoothest
        writeRecord(engine, record, milliseconds{50});
        const auto frames = statusFrames(engine, milliseconds{51}, milliseconds{5050});
        // Frames at 100 ms steps from 100 to 5000, after the write at 50, make 50 frames.
        QCOMPARE(frames.size(), std::size_t{50});
        for (const auto& frame : frames) {
            for (const unit::ChannelReading& channel : statusOf(frame))
                QVERIFY2(channel.noise >= low && channel.noise <= high, qPrintable(toHex(frame)));
        }
    }

    // Each burst lifts one channel's noise, the channels in turn, and leaves
    // every other level as the same seed gives it without bursts.
    void noiseBurstsComeInTurn()
    {
        sim::UnitOptions plain;
        sim::UnitOptions bursting;
        // Bursts are set 10 s apart; the reference engine uses the same default seed without
        // bursts.
        bursting.noiseBurstEvery = std::chrono::seconds{10};
        sim::UnitEngine reference(plain);
        sim::UnitEngine engine(bursting);
        const std::vector<Piece> expected = runClock(reference, milliseconds{0}, milliseconds{40000});
        const std::vector<Piece> got = runClock(engine, milliseconds{0}, milliseconds{40000});
        QCOMPARE(got.size(), expected.size());
        std::array<int, unit::kChannelCount> highest{};
        for (std::size_t i = 0; i < got.size(); ++i) {
            const milliseconds at = got[i].at;
            QCOMPARE(at, expected[i].at);
            const unit::StatusReading burst = statusOf(got[i].bytes);
            const unit::StatusReading calm = statusOf(expected[i].bytes);
            // The stretch counts 10-second periods. Stretch 0 has no burst, and stretch k lifts
            // channel k-1 during its first kBurstLength. For example, 20 050 ms falls in stretch 2
            // and lifts channel 1, if kBurstLength is longer than 50 ms.
            const long long stretch = at.count() / 10000;
            const bool inBurst = stretch > 0 && at.count() % 10000 < sim::SignalModel::kBurstLength.count();
            for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
                QCOMPARE(burst[ch].signal, calm[ch].signal);
                const bool lifted = inBurst && static_cast<std::size_t>(stretch - 1) == ch;
                if (!lifted) {
                    QCOMPARE(burst[ch].noise, calm[ch].noise);
                    continue;
                }
                QVERIFY(burst[ch].noise >= calm[ch].noise);
                // Records the largest noise rise seen on each channel; each must come within 5 of
                // kBurstPeak.
                highest[ch] = std::max(highest[ch], burst[ch].noise - calm[ch].noise);
            }
        }
        for (int lift : highest)
            QVERIFY2(lift >= sim::SignalModel::kBurstPeak - 5, qPrintable(QString::number(lift)));
    }

    // Rows set one threshold for all channels, the alarm time in seconds, and whether any alarm is
    // expected over 120 s.
    void alarmFollowsThresholdAndAlarmTime_data()
    {
        QTest::addColumn<int>("threshold");
        QTest::addColumn<int>("alarmTime");
        QTest::addColumn<bool>("alarms");
        QTest::newRow("low threshold, 1 s") << 10 << 1 << true;
        QTest::newRow("low threshold, 4 s") << 10 << 4 << true;
        QTest::newRow("top threshold") << 250 << 1 << false;
    }
    void alarmFollowsThresholdAndAlarmTime()
    {
        QFETCH(int, threshold);
        QFETCH(int, alarmTime);
        QFETCH(bool, alarms);
        sim::UnitEngine engine(sim::UnitOptions{});
        unit::SettingsRecord record = sim::UnitEngine::factorySettings();
        record.alarmTime = static_cast<std::uint8_t>(alarmTime);
        for (unit::ChannelSensitivity& ch : record.channels)
            ch.threshold = static_cast<std::uint8_t>(threshold);
        writeRecord(engine, record, milliseconds{50});
        const auto frames = statusFrames(engine, milliseconds{51}, milliseconds{120050});
        // 120 s at 10 frames a second, starting after the write at 50 ms, makes 1200 frames.
        QCOMPARE(frames.size(), std::size_t{1200});

        int alarmFrames = 0;
        // Starting far in the past means no alarm is held before a channel first goes above the
        // threshold.
        std::array<int, 3> lastAbove = {-100000, -100000, -100000};  // frame index
        for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
            const unit::StatusReading reading = statusOf(frames[static_cast<std::size_t>(i)]);
            bool anyAlarm = false;
            for (std::size_t ch = 0; ch < 3; ++ch) {
                const std::uint8_t signal = reading[ch].signal;
                const std::uint8_t bits = reading[ch].statusBits;
                const bool above = signal > threshold;
                // Bit 0x01 mirrors the signal being strictly above the threshold.
                QCOMPARE(bool(bits & 0x01), above);
                if (above)
                    lastAbove[ch] = i;
                // Held for the alarm time after the last frame above the threshold (10 frames a second).
                const bool alarm = i - lastAbove[ch] < 10 * alarmTime;
                QCOMPARE(bool(bits & 0x10), alarm);
                anyAlarm = anyAlarm || alarm;
            }
            for (const unit::ChannelReading& channel : reading)
                QCOMPARE(bool(channel.statusBits & 0x08), anyAlarm);
            alarmFrames += anyAlarm ? 1 : 0;
        }
        // The low threshold must raise an alarm at least once; at 250, no signal may ever pass it.
        QCOMPARE(alarmFrames > 0, alarms);
    }

    void silentUnitSendsNothing()
    {
        sim::UnitOptions options;
        options.faults.silent = true;
        sim::UnitEngine engine(options);
        QVERIFY(engine.feed(command(unit::CommandCode::ReadSettings), milliseconds{100}).empty());
        QVERIFY(engine.feed(command(unit::CommandCode::StartScan), milliseconds{200}).empty());
        QVERIFY(runClock(engine, milliseconds{201}, milliseconds{15000}).empty());
        // A silent engine never schedules anything, so nextDue is empty even after a scan start.
        QVERIFY(!engine.nextDue());
    }

    void droppedRepliesStillAct()
    {
        sim::UnitOptions options = quiet();
        options.faults.dropReplies = 1.0;
        sim::UnitEngine engine(options);
        std::vector<std::pair<int, bool>> handled;
        // onHandled reports each command with whether a reply was sent, whether or not the reply
        // was dropped.
        engine.onHandled = [&handled](const sim::UnitEngine::Handled& h) { handled.emplace_back(h.code, h.replied); };
        QVERIFY(engine.feed(writeCommand(kWrittenRecord), milliseconds{10}).empty());
        QCOMPARE(engine.settings(), kWrittenRecord);
        QVERIFY(engine.feed(command(unit::CommandCode::ReadSettings), milliseconds{20}).empty());
        // Both the write (253) and the read (254) were acted on, but neither reply went out.
        QCOMPARE(handled, (std::vector<std::pair<int, bool>>{{253, false}, {254, false}}));

        options.faults.dropReplies = 0.5;
        sim::UnitEngine halfDeaf(options);
        int replies = 0;
        for (int i = 0; i < 200; ++i)
            replies += halfDeaf.feed(command(unit::CommandCode::ReadSettings), milliseconds{i}).empty() ? 0 : 1;
        // With 200 reads at a 0.5 drop rate, somewhere between 60 and 140 replies are expected.
        QVERIFY2(replies > 60 && replies < 140, qPrintable(QString::number(replies)));
    }

    void garbageOnlyBetweenFrames()
    {
        sim::UnitOptions options;
        options.statusRate = 100;
        // At 100 frames a second, 10 s gives 1000 frames, which become the expected sequence.
        sim::UnitEngine cleanEngine(options);
        const auto clean = statusFrames(cleanEngine, milliseconds{0}, milliseconds{10000});
        QCOMPARE(clean.size(), std::size_t{1000});

        options.faults.garbage = true;
        sim::UnitEngine engine(options);
        const std::vector<std::uint8_t> stream = joined(runClock(engine, milliseconds{0}, milliseconds{10000}));
        // Every frame is there, whole and in order; what lies between is never a lead byte.
        std::size_t at = 0;
        std::size_t garbage = 0;
        for (const auto& frame : clean) {
            const auto from = stream.begin() + static_cast<std::ptrdiff_t>(at);
            // Frames are searched for in order, each one starting where the last ended, so the
            // clean frames must appear whole and in the same order.
            const auto found = std::search(from, stream.end(), frame.begin(), frame.end());
            QVERIFY(found != stream.end());
            const auto start = static_cast<std::size_t>(found - stream.begin());
            for (std::size_t i = at; i < start; ++i)
                QVERIFY(stream[i] != unit::kLeadByte);
            garbage += start - at;
            at = start + frame.size();
        }
        // Nothing may trail after the last frame.
        QCOMPARE(at, stream.size());
        // More than 100 stray bytes in total, so the garbage fault really took effect.
        QVERIFY(garbage > 100);
    }

    void chunkedFramesNeverInterleave()
    {
        sim::UnitOptions options;
        options.statusRate = 50;
        const auto run = [](const sim::UnitOptions& o) {
            sim::UnitEngine engine(o);
            std::vector<Piece> pieces;
            // Reads are sent at 25, 75, ..., 1975 ms, which is 40 reads, while status frames come
            // every 20 ms and make 100 by 2000.
            for (int t = 0; t <= 2000; ++t) {
                const milliseconds now{t};
                std::vector<std::uint8_t> out = t % 50 == 25
                                                    ? engine.feed(command(unit::CommandCode::ReadSettings), now)
                                                    : engine.advance(now);
                if (!out.empty())
                    pieces.push_back({now, std::move(out)});
            }
            return pieces;
        };
        const auto framesWith = [](const std::vector<std::vector<std::uint8_t>>& frames, unit::CommandCode code) {
            std::vector<std::vector<std::uint8_t>> kept;
            std::copy_if(frames.begin(), frames.end(), std::back_inserter(kept),
                         [code](const auto& f) { return unit::hasHeader(f, code); });
            return kept;
        };
        const auto clean = unitFrames(joined(run(options))).frames;

        options.faults.chunked = true;
        const std::vector<Piece> pieces = run(options);
        for (const Piece& p : pieces)
            QVERIFY(p.bytes.size() <= 6);
        const std::vector<std::uint8_t> stream = joined(pieces);
        const auto split = unitFrames(stream);
        // Whole frames one after the other, but the last, which may still be on the line.
        QVERIFY(stream.size() - split.consumed < 15);

        const auto replies = framesWith(split.frames, unit::CommandCode::ReadSettings);
        QCOMPARE(replies.size(), std::size_t{40});
        QVERIFY(replies == framesWith(clean, unit::CommandCode::ReadSettings));
        const auto status = framesWith(split.frames, unit::CommandCode::Status);
        const auto cleanStatus = framesWith(clean, unit::CommandCode::Status);
        QCOMPARE(cleanStatus.size(), std::size_t{100});
        // The last status frame may still be partly unsent at 2000 ms, so 99 are accepted; they
        // must match the start of the clean sequence.
        QVERIFY(status.size() >= 99);
        QVERIFY(std::equal(status.begin(), status.end(), cleanStatus.begin()));
    }

    void hangsUpOnTime()
    {
        sim::UnitOptions options;
        options.faults.hangupAfter = milliseconds{3000};
        sim::UnitEngine engine(options);
        // Status frames at 100..2900 make 29 before the hang-up.
        QCOMPARE(runClock(engine, milliseconds{0}, milliseconds{2999}).size(), std::size_t{29});
        QVERIFY(!engine.hungUp());
        // The hang-up time itself is reported as due, and advancing to it emits nothing.
        QCOMPARE(engine.nextDue(), std::optional<milliseconds>{milliseconds{3000}});
        QVERIFY(engine.advance(milliseconds{3000}).empty());
        QVERIFY(engine.hungUp());
        QVERIFY(!engine.nextDue());
        // After the hang-up, commands get no reply.
        QVERIFY(engine.feed(command(unit::CommandCode::ReadSettings), milliseconds{3100}).empty());
    }
};

// Builds main without a QApplication, which these tests do not need.
QTEST_APPLESS_MAIN(UnitEngineTest)
#include "tst_unit_engine.moc"
