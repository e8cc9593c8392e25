#include "console/stale_check_rule.h"

#include <QtTest>

using namespace orvix;
using console::StaleCheckRule;
using namespace std::chrono_literals;

namespace {

const StaleCheckRule::Clock::time_point kStart{1h};

StaleCheckRule::Clock::time_point at(int ms)
{
    return kStart + std::chrono::milliseconds(ms);
}

// "S" shows stale, "F" fresh, "W<ms>" arms the wake-up; "-" neither.
QString written(const StaleCheckRule::Step& step)
{
    QString text;
    if (step.show)
        text += *step.show ? u'S' : u'F';
    if (step.wakeAt)
        text += u'W' + QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(*step.wakeAt - kStart).count());
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

class StaleCheckRuleTest : public QObject {
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void aStreamArmsOneWakeUpPerStalePeriod();
};

void StaleCheckRuleTest::steps_data()
{
    // Steps "MSx=STEP": at MS, o the port opens, c it closes, f a status
    // frame, w the wake-up asked for; STEP as written() has it.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("staleAtEnd");
    QTest::newRow("opening arms the check 2 s on") << "0o=W2000" << false;
    QTest::newRow("just before 2 s: fresh, asked again for the edge") << "0o=W2000 1999w=W2000" << false;
    QTest::newRow("at 2 s: stale") << "0o=W2000 1999w=W2000 2000w=S" << true;
    QTest::newRow("after 2 s: stale") << "0o=W2000 2500w=S" << true;
    QTest::newRow("frames move the deadline and arm nothing") << "0o=W2000 10f=- 20f=- 2000w=W2020 2019w=W2020 2020w=S"
                                                              << true;
    QTest::newRow("a frame brings the colours back and arms the next check")
        << "0o=W2000 2000w=S 2600f=FW4600 2700f=- 4600w=W4700 4700w=S" << true;
    QTest::newRow("closing while stale shows fresh and ends the checks") << "0o=W2000 2000w=S 2100c=F 5000w=-" << false;
    QTest::newRow("closing while fresh shows nothing") << "0o=W2000 100c=- 2000w=- 2100c=-" << false;
    QTest::newRow("closed: frames and stray wake-ups do nothing") << "0f=- 3000w=- 9000f=-" << false;
    QTest::newRow("a second opening does not restart the count") << "0o=W2000 1500o=- 2000w=S" << true;
    QTest::newRow("reopened, counting starts again") << "0o=W2000 2000w=S 2500c=F 9000o=W11000 11000w=S" << true;
    QTest::newRow("counting starts at the opening, not at an older frame") << "0f=- 5000o=W7000 6999w=W7000" << false;
    // The window is told of the opening after the handshake, giving the time
    // the port opened; a frame read in between is the later sign of life.
    QTest::newRow("a frame read before the opening was told counts") << "300f=- 0o=W2300 2000w=W2300" << false;
}

void StaleCheckRuleTest::steps()
{
    QFETCH(QString, steps);
    QFETCH(bool, staleAtEnd);
    StaleCheckRule watch;
    for (const QString& step : steps.split(u' ')) {
        const QStringList parts = step.split(u'=');
        const int ms = parts[0].chopped(1).toInt();
        StaleCheckRule::Step result;
        switch (parts[0].back().toLatin1()) {
        case 'o': result = watch.opened(at(ms)); break;
        case 'c': result = watch.closed(); break;
        case 'f': result = watch.statusFrame(at(ms)); break;
        case 'w': result = watch.wokeUp(at(ms)); break;
        default: QFAIL(qPrintable(step));
        }
        QCOMPARE(written(result), parts[1]);
    }
    QCOMPARE(watch.stale(), staleAtEnd);
}

// A unit at 100 status frames a second: each frame only notes its time, and
// the one wake-up comes back about once per 2 s, not once per frame.
void StaleCheckRuleTest::aStreamArmsOneWakeUpPerStalePeriod()
{
    StaleCheckRule watch;
    std::vector<QString> steps{written(watch.opened(at(0)))};
    std::optional<StaleCheckRule::Clock::time_point> wakeAt = at(2000);
    for (int ms = 5; ms <= 10'000; ms += 10) {
        if (wakeAt && *wakeAt <= at(ms)) {
            const StaleCheckRule::Step step = watch.wokeUp(*std::exchange(wakeAt, std::nullopt));
            wakeAt = step.wakeAt;
            steps.push_back(written(step));
        }
        const StaleCheckRule::Step step = watch.statusFrame(at(ms));
        if (step.show || step.wakeAt)
            steps.push_back(written(step));
    }
    // Each wake-up finds the last frame 5 ms old and asks again 2 s after it.
    QCOMPARE(steps, (std::vector<QString>{"W2000", "W3995", "W5985", "W7975", "W9965", "W11955"}));
    QVERIFY(!watch.stale());
}

QTEST_GUILESS_MAIN(StaleCheckRuleTest)
#include "tst_stale_check_rule.moc"
