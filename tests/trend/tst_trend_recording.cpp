// The trend's recording on a fake clock: its bound and order, the gaps where
// frames stop, what a span's pixels show of it, its statistics and the
// window's spans, pause and scrolling.

#include "trend_samples.h"

#include "trend/decimation.h"
#include "trend/span_statistics.h"
#include "trend/time_view.h"

#include <QTest>

#include <algorithm>

using namespace orvix;
using namespace std::chrono_literals;
using testing::FakeClockRecording;
using testing::readingOf;
using trend::Millis;

// Registers trend::Span so the data rows of spansFollowTheNewestData_data can carry it.
Q_DECLARE_METATYPE(trend::Span)

namespace {

// Lists each kept frame's milliseconds since the origin, oldest first, so whole sequences can be
// compared at once.
std::vector<std::uint32_t> timesOf(const trend::Recording& recording)
{
    std::vector<std::uint32_t> times;
    for (const trend::Sample& sample : recording.samples())
        times.push_back(sample.ms);
    return times;
}

} // namespace

// Each slot builds its own FakeClockRecording or TimeView and drives it directly. No case depends
// on another, and no file is touched.
class TstTrendRecording : public QObject {
    Q_OBJECT

private slots:
    void keepsTheNewestFramesInOrder();
    void holdsEightHoursOfTheUnitsFrames();
    void clockSteppingBackKeepsTheOrder();
    void timeOfDayIsAskedOnceAtTheOrigin();
    void linesBreakWhereFramesStop_data();
    void linesBreakWhereFramesStop();
    void columnsAndTheirFirstMilliseconds();
    void decimationKeepsEveryColumnsExtremes();
    void linesRunToTheStretchsEdges();
    void marksShowEveryBitOfTheirColumn();
    void statisticsOfASpan();
    void alarmOnsetsOfASpan_data();
    void alarmOnsetsOfASpan();
    void spansFollowTheNewestData_data();
    void spansFollowTheNewestData();
    void scrollingPausesAndStaysWithinTheData();
};

void TstTrendRecording::keepsTheNewestFramesInOrder()
{
    // Capacity 5 with eight frames at 0..700 ms keeps 300..700. The three dropped frames still
    // count in added().
    FakeClockRecording fake(5);
    fake.every(100, 0, 700);  // eight frames
    QCOMPARE(timesOf(fake.recording), (std::vector<std::uint32_t>{300, 400, 500, 600, 700}));
    // The oldest kept frame is the fourth, and every() put its index, 3, in CH1's signal.
    QCOMPARE(fake.recording.samples().front().reading, readingOf(3));
    QCOMPARE(fake.recording.added(), 8u);
    // firstFrom gives the index in samples() of the first frame at or after the time. 450 ms falls
    // between 400 (index 1) and 500 (index 2), giving 2, and 500 exactly is also 2. 701 ms is past
    // all five frames, giving the size, 5.
    QCOMPARE(fake.recording.firstFrom(450ms), 2u);
    QCOMPARE(fake.recording.firstFrom(500ms), 2u);
    QCOMPARE(fake.recording.firstFrom(701ms), 5u);
}

void TstTrendRecording::holdsEightHoursOfTheUnitsFrames()
{
    FakeClockRecording fake;
    // At one frame every 100 ms, eight hours is 8 × 3600 × 10 = 288,000 frames.
    const long long eightHoursOfFrames = 8 * 3600 * 10;
    QVERIFY(fake.recording.capacity() >= static_cast<std::size_t>(eightHoursOfFrames));
    // capacity + 1000 frames push out exactly the first thousand, so the oldest kept is frame
    // 1000, at 100,000 ms.
    for (long long i = 0; i < static_cast<long long>(fake.recording.capacity()) + 1000; ++i)
        fake.at(i * 100, readingOf(0));
    QCOMPARE(fake.recording.samples().size(), fake.recording.capacity());
    QCOMPARE(fake.recording.samples().front().ms, 1000u * 100u);
    // Sample is held to 16 bytes, so a layout change that grows it fails here.
    QCOMPARE(sizeof(trend::Sample), 16u);
}

void TstTrendRecording::clockSteppingBackKeepsTheOrder()
{
    FakeClockRecording fake;
    fake.at(1000, readingOf(1));
    fake.at(900, readingOf(2));
    fake.at(1100, readingOf(3));
    // The first frame fixes the origin at 1000 ms. The 900 ms frame that comes after it is stored
    // as 0, not negative and not before its predecessor, and 1100 ms is stored as 100.
    QCOMPARE(timesOf(fake.recording), (std::vector<std::uint32_t>{0, 0, 100}));
    // sinceOrigin measures from the first frame's time, 1000 ms after start. start + 1000 ms + 5 s
    // therefore gives 5 s, and start itself, before the origin, gives 0.
    QCOMPARE(fake.recording.sinceOrigin(fake.start + 1000ms + 5s), std::optional<Millis>(5s));
    QCOMPARE(fake.recording.sinceOrigin(fake.start), std::optional<Millis>(0ms));
}

void TstTrendRecording::timeOfDayIsAskedOnceAtTheOrigin()
{
    int asked = 0;
    // The time-of-day function counts its calls and returns 1 s on the first and 2 s on the
    // second, so the stored value shows which call was kept.
    trend::Recording recording([&asked] { return Millis{++asked * 1000}; });
    QVERIFY(!recording.timeOfDayAtOrigin());
    // Before any frame there is no origin, so both the time of day and sinceOrigin are empty.
    QVERIFY(!recording.sinceOrigin(trend::Recording::Clock::now()));
    const auto start = trend::Recording::Clock::time_point{} + 1h;
    recording.add(start, readingOf(0));
    recording.add(start + 100ms, readingOf(1));
    // Two frames lead to a single ask: the time of day is taken only when the first frame fixes
    // the origin.
    QCOMPARE(asked, 1);
    QCOMPARE(recording.timeOfDayAtOrigin(), std::optional<Millis>(1000ms));
}

void TstTrendRecording::linesBreakWhereFramesStop_data()
{
    QTest::addColumn<long long>("silence");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("runs");
    // Frames stop for silence ms after 2000 ms. A silence of exactly 1000 ms keeps one line, and
    // 1001 ms splits it in two.
    QTest::newRow("one second: still one line") << 1000LL << 1000 << 1;
    QTest::newRow("just over a second: a gap") << 1001LL << 1000 << 2;
    QTest::newRow("a scan's ten seconds") << 10'000LL << 1000 << 2;
    // With 4 columns over 5500 ms, each is 1375 ms wide. The frames at 2000 and 3500 ms land in
    // neighbouring columns 1 and 2, and the line stays whole.
    QTest::newRow("a gap inside a pixel is not drawn") << 1500LL << 4 << 1;
}

void TstTrendRecording::linesBreakWhereFramesStop()
{
    QFETCH(long long, silence);
    QFETCH(int, columns);
    QFETCH(int, runs);
    FakeClockRecording fake;
    fake.every(100, 0, 2000);
    fake.every(100, 2000 + silence, 4000 + silence);
    const trend::Stretch stretch{0ms, Millis{4000 + silence}, columns};
    const trend::LevelLines lines = trend::decimatedLines(fake.recording, stretch);
    // All six levels share the frame times, so every level line breaks in the same places.
    for (const std::vector<trend::LineRun>& level : lines)
        QCOMPARE(static_cast<int>(level.size()), runs);
    if (runs == 2) {
        // The first run ends at the last frame before the silence, and the second begins at the
        // first frame after it.
        QCOMPARE(lines[0][0].back().ms, 2000u);
        QCOMPARE(lines[0][1].front().ms, static_cast<std::uint32_t>(2000 + silence));
    }
}

void TstTrendRecording::columnsAndTheirFirstMilliseconds()
{
    for (const trend::Stretch& stretch : {trend::Stretch{-30'000ms, 30'000ms, 873}, trend::Stretch{1000ms, 1007ms, 3},
                                          trend::Stretch{5ms, 3'600'005ms, 1000}}) {
        for (long long column = -3; column <= stretch.columns + 3; ++column) {
            const long long first = stretch.firstMsOf(column);
            // Together the two conditions skip any first of 0 or less, whose preceding millisecond
            // cannot be a uint32 sample time.
            if (first < 0 || first - 1 < 0)
                continue;  // before a sample's time can be
            // For every column, including a few outside the stretch, firstMsOf gives its smallest
            // millisecond. That millisecond maps back to the column and the one before it to the
            // previous column, so columns tile time with no gap or overlap, even with 7 ms over 3
            // columns.
            QCOMPARE(stretch.unclampedColumnOf(std::uint32_t(first)), column);
            QCOMPARE(stretch.unclampedColumnOf(std::uint32_t(first - 1)), column - 1);
        }
    }
    // Ten columns over 1000 ms are 100 ms each: 0 and 99 fall in column 0, and 100 starts column
    // 1. 5000 lies past the end, and columnOf, unlike unclampedColumnOf, pins it to the last
    // column, 9.
    const trend::Stretch stretch{0ms, 1000ms, 10};
    QCOMPARE(stretch.columnOf(0), 0);
    QCOMPARE(stretch.columnOf(99), 0);
    QCOMPARE(stretch.columnOf(100), 1);
    QCOMPARE(stretch.columnOf(5000), 9);  // clamped
}

void TstTrendRecording::decimationKeepsEveryColumnsExtremes()
{
    FakeClockRecording fake;
    // 100 frames a second for 10 s, CH1's signal rising 0..99 each second,
    // with one spike and one dip somewhere in the middle.
    for (int i = 0; i < 1000; ++i) {
        int value = i % 100;
        if (i == 555)
            value = 250;
        if (i == 777)
            value = 200;
        unit::StatusReading reading = readingOf(value);
        // Frame 777 takes 200 from readingOf, so the other levels carry 200-based values, while
        // CH1's signal alone is set to 0 as the dip.
        if (i == 777)
            reading[0].signal = 0;
        fake.at(i * 10, reading);
    }
    constexpr int kColumns = 20;
    // 20 columns over 9990 ms are about 500 ms, or 50 frames, each.
    const trend::LevelLines lines = trend::decimatedLines(fake.recording, {0ms, 9990ms, kColumns});
    const trend::LineRun& ch1 = lines[0].front();
    QCOMPARE(lines[0].size(), 1u);
    QVERIFY(ch1.size() <= 2u * (kColumns + 2));  // two a column, and the edges
    QVERIFY(std::is_sorted(ch1.begin(), ch1.end(), [](auto a, auto b) { return a.ms < b.ms; }));
    const auto has = [&](std::uint32_t ms, int value) {
        return std::find(ch1.begin(), ch1.end(), trend::LinePoint{ms, std::uint8_t(value)}) != ch1.end();
    };
    // The spike at frame 555 (5550 ms) and the dip at frame 777 (7770 ms) must survive decimation,
    // as must the first and last frames: 0 at 0 ms and 999 % 100 = 99 at 9990 ms.
    QVERIFY(has(5550, 250));
    QVERIFY(has(7770, 0));
    QVERIFY(has(0, 0));
    QVERIFY(has(9990, 99));
    // Every point drawn is a frame's own value.
    for (const trend::LinePoint& point : ch1)
        QCOMPARE(int(point.value), int(fake.recording.samples()[point.ms / 10].reading[0].signal));
    // CH3's noise keeps its own extremes: the spike's frame is its lowest (275 wraps to 19).
    const trend::LineRun& ch3Noise = lines[5].front();
    // Levels run signal then noise for each channel, so lines[5] is CH3's noise. readingOf makes
    // it value + 20 + 5, which is 275 at the spike.
    QVERIFY(std::find(ch3Noise.begin(), ch3Noise.end(), trend::LinePoint{5550, std::uint8_t((250 + 25) % 256)}) !=
            ch3Noise.end());
}

void TstTrendRecording::linesRunToTheStretchsEdges()
{
    FakeClockRecording fake;
    // One frame at 0 ms, then frames every 500 ms from 5000 to 10,000 ms, leaving a 5 s silence.
    fake.at(0, readingOf(0));
    fake.every(500, 5000, 10'000);
    const trend::LevelLines lines = trend::decimatedLines(fake.recording, {6200ms, 7200ms, 100});
    QCOMPARE(lines[0].size(), 1u);
    const trend::LineRun& run = lines[0].front();
    // The run reaches out to the nearest frames outside the stretch, 6000 before 6200 and 7500
    // after 7200, so the line meets both edges. The four points are 6000, 6500, 7000 and 7500.
    QCOMPARE(run.front().ms, 6000u);
    QCOMPARE(run.back().ms, 7500u);
    QCOMPARE(run.size(), 4u);
    // Between two frames and no frame inside: still a line across.
    const trend::LevelLines across = trend::decimatedLines(fake.recording, {6100ms, 6400ms, 100});
    QCOMPARE(across[0].size(), 1u);
    // 6100..6400 holds no frame, so its neighbours 6000 and 6500 form one two-point run.
    QCOMPARE(across[0].front().size(), 2u);
    // Inside a gap: the frames either side stay apart.
    const trend::LevelLines inGap = trend::decimatedLines(fake.recording, {2000ms, 3000ms, 100});
    // 2000..3000 lies inside the 5 s silence, so the neighbours at 0 and 5000 ms are too far apart
    // to join and each is a run of its own, both with value 0.
    QCOMPARE(inGap[0].size(), 2u);
    QCOMPARE(inGap[0][0], (trend::LineRun{{0, 0}}));
    QCOMPARE(inGap[0][1], (trend::LineRun{{5000, 0}}));
}

void TstTrendRecording::marksShowEveryBitOfTheirColumn()
{
    FakeClockRecording fake;
    fake.every(100, 0, 9900);
    fake.at(10'000, readingOf(0, unit::status_bits::kAlarm | 0xE0));
    fake.every(100, 10'100, 20'000);
    unit::StatusReading ch2Only = readingOf(0);
    ch2Only[1].statusBits = unit::status_bits::kLamps[2];
    fake.at(20'050, ch2Only);
    // Ten columns over 0..19,999 ms are 2000 ms each, so the alarm frame at 10,000 ms falls in
    // column 5.
    const trend::MarkColumns marks = trend::markColumns(fake.recording, {0ms, 19'999ms, 10});
    QCOMPARE(marks[0].size(), 10u);
    QCOMPARE(int(marks[0][5]), int(unit::status_bits::kAlarm));  // bits 0xE0 mean nothing
    QCOMPARE(int(marks[1][5]), int(unit::status_bits::kAlarm));
    // Only column 5 is marked for CH1, and the other nine stay 0.
    QCOMPARE(std::count(marks[0].begin(), marks[0].end(), 0), 9);
    // The frame past the stretch marks nothing.
    QCOMPARE(std::count(marks[1].begin(), marks[1].end(), 0), 9);
}

void TstTrendRecording::statisticsOfASpan()
{
    FakeClockRecording fake;
    // CH1's noise: 10 20 90 95 10 | gap | 99 10 ; above 50: two stretches, then one after the gap.
    const int noise[] = {10, 20, 90, 95, 10, 99, 10};
    const long long times[] = {0, 100, 200, 300, 400, 3000, 3100};
    for (int i = 0; i < 7; ++i) {
        unit::StatusReading reading = readingOf(i);
        reading[0].noise = std::uint8_t(noise[i]);
        fake.at(times[i], reading);
    }
    fake.at(9000, readingOf(200));  // outside the span
    // A threshold of 50 over 0..3100 ms takes the seven frames and leaves out the one at 9000 ms.
    const trend::SpanStatistics stats = trend::spanStatistics(fake.recording, 0ms, 3100ms, 50);
    QCOMPARE(stats.frames, 7u);
    const trend::LevelStatistics& ch1Noise = stats.levels[1];
    QCOMPARE(ch1Noise.min, 10);
    QCOMPARE(ch1Noise.max, 99);
    // The mean is 334 / 7.
    QCOMPARE(ch1Noise.mean, (10 + 20 + 90 + 95 + 10 + 99 + 10) / 7.0);
    // Three frames are above 50: 90, 95 and 99. timesAbove counts entries into the above state:
    // once at 90, held through 95, and once more at 99, giving 2.
    QCOMPARE(ch1Noise.framesAbove, 3u);
    QCOMPARE(ch1Noise.timesAbove, 2u);
    const trend::LevelStatistics& ch1Signal = stats.levels[0];
    QCOMPARE(ch1Signal.min, 0);
    // CH1's signal is readingOf's index i, which runs 0 to 6 over the seven frames.
    QCOMPARE(ch1Signal.max, 6);
    QCOMPARE(ch1Signal.framesAbove, 0u);  // signals have no threshold
    // A noise above from the span's first frame counts once.
    QCOMPARE(trend::spanStatistics(fake.recording, 300ms, 3100ms, 50).levels[1].timesAbove, 2u);
    // A span with no frames, 5..6 s, reports zero frames.
    QCOMPARE(trend::spanStatistics(fake.recording, 5s, 6s, 50).frames, 0u);
}

void TstTrendRecording::alarmOnsetsOfASpan_data()
{
    // CH2's status byte frame by frame, 100 ms apart; "|" is a gap of 2 s.
    QTest::addColumn<QString>("alarms");
    QTest::addColumn<long long>("from");
    QTest::addColumn<std::size_t>("onsets");
    QTest::newRow("none") << "....." << 0LL << std::size_t{0};
    QTest::newRow("one held") << ".AAA." << 0LL << std::size_t{1};
    QTest::newRow("two") << ".A.A." << 0LL << std::size_t{2};
    QTest::newRow("from the first frame") << "AA..." << 0LL << std::size_t{1};
    // A gap splits a held alarm, so the alarm after it is a new onset.
    QTest::newRow("held over a gap") << "AA|AA" << 0LL << std::size_t{2};
    // From 100 ms the span opens in the middle of an alarm, which counts as one onset; the later A
    // is the second.
    QTest::newRow("under way at the span's start") << "AAA.A" << 100LL << std::size_t{2};
    // 's' sets 0x0F, which lacks the 0x10 bit that 'A' sets, so it gives no onset.
    QTest::newRow("other bits are no alarm") << ".s.s." << 0LL << std::size_t{0};
}

void TstTrendRecording::alarmOnsetsOfASpan()
{
    QFETCH(QString, alarms);
    QFETCH(long long, from);
    QFETCH(std::size_t, onsets);
    FakeClockRecording fake;
    long long at = 0;
    for (const QChar c : alarms) {
        if (c == u'|') {
            at += 2000;
            continue;
        }
        unit::StatusReading reading = readingOf(0);
        // 'A' sets 0x18, which includes 0x10, shown above as kAlarm's value 16; '.' sets nothing.
        reading[1].statusBits = c == u'A' ? 0x18 : c == u's' ? 0x0F : 0x00;
        reading[0].statusBits = 0x10;  // CH1 alarms throughout: one onset, apart from CH2's
        fake.at(at, reading);
        at += 100;
    }
    // The span ends at at, which is one step past the last frame.
    const trend::SpanStatistics stats = trend::spanStatistics(fake.recording, Millis{from}, Millis{at}, 50);
    QCOMPARE(stats.alarmOnsets[1], onsets);
    QCOMPARE(stats.alarmOnsets[2], std::size_t{0});
    // CH1's steady alarm is one onset, or two when a gap splits it; CH3 never alarms.
    QCOMPARE(stats.alarmOnsets[0], alarms.contains(u'|') ? std::size_t{2} : std::size_t{1});
}

void TstTrendRecording::spansFollowTheNewestData_data()
{
    QTest::addColumn<trend::Span>("span");
    QTest::addColumn<long long>("from");
    // While following, the range ends at the newest frame, 7,200,000 ms, and reaches back by the
    // span's length: 1 min gives 7,140,000, 10 min 6,600,000 and 1 h 3,600,000. All starts at the
    // first frame, 1000 ms.
    QTest::newRow("1 min") << trend::Span::OneMinute << 7'140'000LL;
    QTest::newRow("10 min") << trend::Span::TenMinutes << 6'600'000LL;
    QTest::newRow("1 h") << trend::Span::OneHour << 3'600'000LL;
    QTest::newRow("all") << trend::Span::All << 1000LL;
}

void TstTrendRecording::spansFollowTheNewestData()
{
    QFETCH(trend::Span, span);
    QFETCH(long long, from);
    trend::TimeView view;
    view.setSpan(span);
    QVERIFY(view.following());
    QCOMPARE(view.range(1000ms, 7'200'000ms), (trend::TimeRange{Millis{from}, 7'200'000ms}));
    // While following, the range's end moves with the newest data.
    QCOMPARE(view.range(1000ms, 7'300'000ms).to, 7'300'000ms);
}

void TstTrendRecording::scrollingPausesAndStaysWithinTheData()
{
    trend::TimeView view;  // one minute
    // Scrolling back 30 s from the newest data at 10 min pauses the view at 8:30..9:30.
    view.scroll(-30s, 0ms, 10min);
    QVERIFY(!view.following());
    QCOMPARE(view.range(0ms, 10min), (trend::TimeRange{9min - 30s, 10min - 30s}));
    // New data does not move a paused view.
    QCOMPARE(view.range(0ms, 11min), (trend::TimeRange{9min - 30s, 10min - 30s}));
    // Not back past the first frame.
    view.scroll(-1h, 0ms, 11min);
    // An hour back is clamped so the view starts at the first frame, 0, and keeps its one-minute
    // length.
    QCOMPARE(view.range(0ms, 11min), (trend::TimeRange{0min, 1min}));
    // Forward to the newest: following again.
    view.scroll(20min, 0ms, 11min);
    QVERIFY(view.following());
    QCOMPARE(view.range(0ms, 12min).to, 12min);
    // Pause holds where it is.
    view.pause(12min);
    QCOMPARE(view.range(0ms, 13min).to, 12min);
    view.follow();
    QCOMPARE(view.range(0ms, 13min).to, 13min);
    // All of it in view: scrolling only pauses.
    view.setSpan(trend::Span::All);
    // With All, scrolling pauses the view at all data up to the newest, 0..13 min, and it stays
    // there as data reaches 14 min.
    view.scroll(-10s, 0ms, 13min);
    QCOMPARE(view.range(0ms, 14min), (trend::TimeRange{0min, 13min}));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, and the moc include supplies the
// Q_OBJECT code.
QTEST_GUILESS_MAIN(TstTrendRecording)
#include "tst_trend_recording.moc"
