// When the exporter connects, retries and gives a unit up, on a fake clock:
// backoff from 1 s doubling to 60 s with jitter, silence, release.

#include "exporter/supervision_rule.h"

#include <QTest>

#include <deque>

using namespace orvix::exporter;
using namespace std::chrono_literals;

// Registers the type so milliseconds can be used as a QTest data column.
Q_DECLARE_METATYPE(std::chrono::milliseconds)

namespace {

const Instant kStart{std::chrono::hours{1}};

// Jitter as the test sets it: each call takes the next number, then 0.
struct ScriptedJitter {
    // Numbers are used up front to back, one per call.
    std::deque<double> numbers;
    double operator()()
    {
        // Once the script runs out, every later delay has no jitter.
        if (numbers.empty())
            return 0.0;
        const double next = numbers.front();
        numbers.pop_front();
        return next;
    }
};

// Compares phases as strings so that a failing QCOMPARE prints readable names. "?" covers values
// outside the enum.
const char* phaseName(UnitPhase phase)
{
    switch (phase) {
    case UnitPhase::Connecting: return "connecting";
    case UnitPhase::ReadingSettings: return "reading settings";
    case UnitPhase::Streaming: return "streaming";
    case UnitPhase::Backoff: return "backoff";
    case UnitPhase::Released: return "released";
    }
    return "?";
}

// Returns how far the deadline lies after from. -1ms stands for no deadline, which never equals an
// expected wait.
std::chrono::milliseconds after(std::optional<Instant> deadline, Instant from)
{
    return deadline ? std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - from) : -1ms;
}

} // namespace

class TestSupervisionRule : public QObject {
    Q_OBJECT
private slots:
    void retryDelays_data();
    void retryDelays();
    void unreachableUnitBacksOff();
    void connectsAndStreams();
    void silentUnitIsRetried_data();
    void silentUnitIsRetried();
    void steadyConnectionStartsRetriesAfresh_data();
    void steadyConnectionStartsRetriesAfresh();
    void lateEventsChangeNothing();
    void release_data();
    void release();
};

void TestSupervisionRule::retryDelays_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<double>("jitter");
    QTest::addColumn<std::chrono::milliseconds>("delay");

    // The delay doubles from 1000 ms with each failure, 1000 × 2^(failures − 1). The sixth failure
    // gives 32000.
    QTest::newRow("first") << 1 << 0.0 << 1000ms;
    QTest::newRow("second") << 2 << 0.0 << 2000ms;
    QTest::newRow("third") << 3 << 0.0 << 4000ms;
    QTest::newRow("sixth") << 6 << 0.0 << 32000ms;
    // The seventh would be 64000, so it is held to 60000, as is any larger count.
    QTest::newRow("seventh: at the longest") << 7 << 0.0 << 60000ms;
    QTest::newRow("many") << 1000000 << 0.0 << 60000ms;
    // Jitter removes jitter/2 of the delay: 1000 × (1 − 0.25) = 750, and 4000 × (1 − 0.4995) =
    // 2002.
    QTest::newRow("jitter takes up to half") << 1 << 0.5 << 750ms;
    QTest::newRow("nearly all the jitter") << 3 << 0.999 << 2002ms;
    // Jitter is applied after the cap: 60000 × (1 − 0.125) = 52500.
    QTest::newRow("jitter below the longest") << 9 << 0.25 << 52500ms;
    // Jitter of 7.0 counts as 1, removing half: 2000 × 0.5 = 1000.
    QTest::newRow("jitter out of range is held to it") << 2 << 7.0 << 1000ms;
}

void TestSupervisionRule::retryDelays()
{
    QFETCH(int, failures);
    QFETCH(double, jitter);
    QFETCH(std::chrono::milliseconds, delay);
    QCOMPARE(retryDelay(failures, jitter), delay);
}

// Each failed try waits longer, up to 60 s, and connects again when the wait is over.
void TestSupervisionRule::unreachableUnitBacksOff()
{
    // Only the third wait gets jitter, 4000 × 0.75 = 3000, and every wait after it gets none.
    SupervisionRule rule(ScriptedJitter{{0.0, 0.0, 0.5}});
    QCOMPARE(rule.phase(), UnitPhase::Connecting);
    // A new rule starts out connecting, with no deadline.
    QVERIFY(!rule.deadline());
    Instant now = kStart;
    std::vector<std::chrono::milliseconds> waits;
    for (int attempt = 0; attempt < 9; ++attempt) {
        rule.failed(now);
        QCOMPARE(phaseName(rule.phase()), "backoff");
        waits.push_back(after(rule.deadline(), now));
        // One millisecond early still leaves the rule in backoff.
        rule.timeUp(*rule.deadline() - 1ms);  // not yet
        QCOMPARE(phaseName(rule.phase()), "backoff");
        now = *rule.deadline();
        rule.timeUp(now);
        QCOMPARE(phaseName(rule.phase()), "connecting");
        // After a backoff the rule connects again, but it is not up until its settings are read.
        QVERIFY(!rule.up());
    }
    const std::vector<std::chrono::milliseconds> expected = {1000ms, 2000ms, 3000ms, 8000ms, 16000ms,
                                                             32000ms, 60000ms, 60000ms, 60000ms};
    QCOMPARE(waits, expected);
}

void TestSupervisionRule::connectsAndStreams()
{
    SupervisionRule rule(ScriptedJitter{});
    rule.connected(kStart);
    QCOMPARE(phaseName(rule.phase()), "reading settings");
    QVERIFY(!rule.up());
    // While settings are being read there is no deadline.
    QVERIFY(!rule.deadline());
    rule.settingsRead(kStart + 20ms);
    QCOMPARE(phaseName(rule.phase()), "streaming");
    QVERIFY(rule.up());
    // Streaming sets a deadline of kSilenceLimit after the settings read.
    QCOMPARE(after(rule.deadline(), kStart + 20ms), kSilenceLimit);
    // Each frame moves the moment it would count as silent.
    rule.statusFrame(kStart + 120ms);
    rule.statusFrame(kStart + 220ms);
    QCOMPARE(after(rule.deadline(), kStart + 220ms), kSilenceLimit);
    // This lies before the deadline that the frames pushed forward, so the unit stays up and no
    // failure is counted.
    rule.timeUp(kStart + 5019ms);
    QVERIFY(rule.up());
    QCOMPARE(rule.failuresInARow(), 0);
}

void TestSupervisionRule::silentUnitIsRetried_data()
{
    // Zero frames means the silence is timed from the settings read.
    QTest::addColumn<int>("frames");  // 100 ms apart, from the settings read on

    QTest::newRow("silent from the start") << 0;
    QTest::newRow("silent after a few frames") << 30;
}

void TestSupervisionRule::silentUnitIsRetried()
{
    QFETCH(int, frames);
    SupervisionRule rule(ScriptedJitter{});
    rule.connected(kStart);
    rule.settingsRead(kStart);
    Instant last = kStart;
    for (int frame = 1; frame <= frames; ++frame)
        rule.statusFrame(last = kStart + frame * 100ms);
    // One millisecond before the limit the unit still counts as up.
    rule.timeUp(last + kSilenceLimit - 1ms);
    QVERIFY(rule.up());
    // At exactly the limit the silence counts as a failure. It is the first one, so with no jitter
    // the wait is 1000 ms.
    rule.timeUp(last + kSilenceLimit);
    QCOMPARE(phaseName(rule.phase()), "backoff");
    QCOMPARE(rule.failuresInARow(), 1);
    QCOMPARE(after(rule.deadline(), last + kSilenceLimit), 1000ms);
}

void TestSupervisionRule::steadyConnectionStartsRetriesAfresh_data()
{
    QTest::addColumn<std::chrono::milliseconds>("streamed");
    QTest::addColumn<std::chrono::milliseconds>("nextWait");

    // Three failures before: a flapping unit waits longer each time.
    QTest::newRow("lost soon after connecting") << 59999ms << 8000ms;
    QTest::newRow("lost after a steady minute") << 60000ms << 1000ms;
}

void TestSupervisionRule::steadyConnectionStartsRetriesAfresh()
{
    QFETCH(std::chrono::milliseconds, streamed);
    QFETCH(std::chrono::milliseconds, nextWait);
    SupervisionRule rule(ScriptedJitter{});
    Instant now = kStart;
    for (int failure = 0; failure < 3; ++failure) {
        rule.failed(now);
        now = *rule.deadline();
        rule.timeUp(now);
    }
    rule.connected(now);
    rule.settingsRead(now);
    // Frames every 100 ms through the whole period, so the unit never goes silent.
    for (Instant frame = now; frame <= now + streamed; frame += 100ms)
        rule.statusFrame(frame);
    now += streamed;
    rule.failed(now);  // the port was lost
    QCOMPARE(after(rule.deadline(), now), nextWait);
}

// A frame or a failure that arrives after the unit was given up, or a
// settings read that is not awaited, leaves the rule where it is.
void TestSupervisionRule::lateEventsChangeNothing()
{
    // One failure puts the rule in backoff with a deadline 1000 ms away.
    SupervisionRule rule(ScriptedJitter{});
    rule.failed(kStart);
    const std::optional<Instant> due = rule.deadline();
    rule.failed(kStart + 10ms);
    rule.statusFrame(kStart + 20ms);
    rule.settingsRead(kStart + 30ms);
    // connected is also ignored during backoff.
    rule.connected(kStart + 40ms);
    QCOMPARE(phaseName(rule.phase()), "backoff");
    QCOMPARE(rule.deadline(), due);
    QCOMPARE(rule.failuresInARow(), 1);

    rule.timeUp(*due);
    // No settings read has been asked for while connecting, so it is ignored.
    rule.settingsRead(*due);  // connecting: no settings read asked for yet
    QCOMPARE(phaseName(rule.phase()), "connecting");
}

void TestSupervisionRule::release_data()
{
    QTest::addColumn<QString>("from");  // where the unit is when released
    QTest::addColumn<bool>("resumed");  // resumed before the time is up

    // Each phase a release can start from, each ending either by its time running out or by a
    // resume.
    for (const char* from : {"connecting", "reading settings", "streaming", "backoff"}) {
        QTest::addRow("%s, until the time is up", from) << from << false;
        QTest::addRow("%s, resumed", from) << from << true;
    }
}

void TestSupervisionRule::release()
{
    QFETCH(QString, from);
    QFETCH(bool, resumed);
    SupervisionRule rule(ScriptedJitter{});
    Instant now = kStart;
    // A few failures first: a release starts the retries afresh.
    for (int failure = 0; failure < 4; ++failure) {
        rule.failed(now);
        now = *rule.deadline();
        rule.timeUp(now);
    }
    // The phase is reached in steps: connected leads to reading settings, settingsRead to
    // streaming, and failed to backoff.
    if (from != QLatin1String("connecting"))
        rule.connected(now);
    if (from == QLatin1String("streaming") || from == QLatin1String("backoff"))
        rule.settingsRead(now);
    if (from == QLatin1String("backoff"))
        rule.failed(now);
    QCOMPARE(QString::fromLatin1(phaseName(rule.phase())), from);

    // A release takes the instant it ends.
    rule.release(now + 30min);
    QCOMPARE(phaseName(rule.phase()), "released");
    QVERIFY(!rule.up());
    QCOMPARE(rule.releasedUntil(), std::optional<Instant>(now + 30min));
    // Nothing the old connection says brings it back.
    rule.failed(now + 1s);
    rule.statusFrame(now + 1s);
    rule.timeUp(now + 29min);
    QCOMPARE(phaseName(rule.phase()), "released");

    // The release ends either through resume or when time is up exactly at its end.
    if (resumed)
        rule.resume();
    else
        rule.timeUp(now + 30min);
    QCOMPARE(phaseName(rule.phase()), "connecting");
    // Once the release ends, its end time is cleared.
    QVERIFY(!rule.releasedUntil());
    rule.failed(now + 31min);
    // The first failure after a release waits 1000 ms, because the earlier failures no longer
    // count.
    QCOMPARE(after(rule.deadline(), now + 31min), 1000ms);
}

QTEST_APPLESS_MAIN(TestSupervisionRule)
#include "tst_supervision_rule.moc"
