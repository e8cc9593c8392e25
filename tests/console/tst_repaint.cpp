#include "console/repaint_batch.h"
#include "console/repaint_pacing.h"

#include <QEvent>
#include <QPaintEvent>
#include <QtTest>

using namespace orvix;
using console::RepaintPacing;
using Action = RepaintPacing::Action;
using namespace std::chrono_literals;

namespace {

const RepaintPacing::Clock::time_point kStart{1h};

RepaintPacing::Clock::time_point at(double ms)
{
    return kStart + std::chrono::duration_cast<RepaintPacing::Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

double msSinceStart(RepaintPacing::Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(t - kStart).count();
}

// Counts its paint events and the regions they asked for.
class PaintCounter final : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        painted += event->region();
    }
};

// A shown window with three counters, counting the window's update requests.
struct BatchWindow : QObject {
    QWidget window;
    PaintCounter* a = new PaintCounter(&window);
    PaintCounter* b = new PaintCounter(&window);
    PaintCounter* c = new PaintCounter(&window);
    int updateRequests = 0;

    BatchWindow()
    {
        window.resize(200, 100);
        a->setGeometry(0, 0, 50, 100);
        b->setGeometry(60, 0, 50, 100);
        c->setGeometry(120, 0, 50, 100);
        window.installEventFilter(this);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);  // the first full paint
        for (PaintCounter* counter : {a, b, c}) {
            counter->paints = 0;
            counter->painted = QRegion();
        }
        updateRequests = 0;
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++updateRequests;
        return false;
    }
};

} // namespace

class RepaintTest : public QObject {
    Q_OBJECT
private slots:
    void pacing_data();
    void pacing();
    void aFullRateStreamPacesItselfWithoutWakeUps();
    void batchPaintsAllPartsInOnePassAtOnce();
    void batchWithTheFirstPartHiddenStillPaintsTheRest();
};

void RepaintTest::pacing_data()
{
    // Steps "TIMEc" (a change) or "TIMEw" (the wake-up asked for), each with
    // what the pacing answers: D draw, W<ms> wake at, - nothing.
    QTest::addColumn<QString>("steps");
    QTest::newRow("the first change draws at once") << "0c=D";
    QTest::newRow("a change a display frame after the last drawing draws at once") << "0c=D 16c=D 40c=D";
    QTest::newRow("an early change waits; later ones ride along") << "0c=D 5c=W19 9c=- 14c=-";
    QTest::newRow("the wait ends with the first change past the display frame") << "0c=D 5c=W19 16.5c=D 20c=W35.5";
    QTest::newRow("a quiet line: the wake-up draws") << "0c=D 5c=W19 19w=D 25c=W38 38w=D";
    QTest::newRow("a wake-up with nothing waiting draws nothing") << "0c=D 5c=W19 17c=D 19w=-";
    QTest::newRow("after a wake-up the next change waits again") << "0c=D 1c=W19 19w=D 30c=W38 40c=D";
}

void RepaintTest::pacing()
{
    QFETCH(QString, steps);
    RepaintPacing pacing;
    for (const QString& step : steps.split(u' ')) {
        const QStringList parts = step.split(u'=');
        const QString when = parts[0];
        const double ms = when.chopped(1).toDouble();
        const Action action = when.endsWith(u'c') ? pacing.changed(at(ms)) : pacing.wokeUp(at(ms));
        const QString expected = parts[1];
        if (expected == u"D") {
            QVERIFY2(action == Action::Draw, qPrintable(step));
        } else if (expected == u"-") {
            QVERIFY2(action == Action::Nothing, qPrintable(step));
        } else {
            QVERIFY2(action == Action::WakeAt, qPrintable(step));
            QVERIFY2(std::abs(msSinceStart(pacing.wakeAt()) - expected.mid(1).toDouble()) < 0.001, qPrintable(step));
        }
    }
}

// Status frames at the line's full rate, 768 a second: the drawings keep a
// display frame apart, and each wake-up asked for is overtaken by a frame.
void RepaintTest::aFullRateStreamPacesItselfWithoutWakeUps()
{
    constexpr double kFrameMs = 1000.0 / 768;
    RepaintPacing pacing;
    std::vector<double> draws;
    bool waiting = false;  // a wake-up is asked for, at wakeAt
    double wakeAt = 0;
    for (int frame = 0; frame < 768 * 2; ++frame) {
        const double now = frame * kFrameMs;
        QVERIFY2(!waiting || now < wakeAt, "a wake-up would have come first");
        const Action action = pacing.changed(at(now));
        if (action == Action::Draw) {
            draws.push_back(now);
            waiting = false;
        } else if (action == Action::WakeAt) {
            waiting = true;
            wakeAt = msSinceStart(pacing.wakeAt());
        }
    }
    QVERIFY(draws.size() > 100);
    for (std::size_t i = 1; i < draws.size(); ++i) {
        const double gap = draws[i] - draws[i - 1];
        QVERIFY2(gap >= 16 && gap < 16 + kFrameMs, qPrintable(QString::number(gap)));
    }
    // The stream stops with its last frame undrawn: the wake-up draws it.
    QVERIFY(waiting);
    QVERIFY(std::abs(wakeAt - (draws.back() + 19)) < 0.001);
    QVERIFY(pacing.wokeUp(at(wakeAt)) == Action::Draw);
}

void RepaintTest::batchPaintsAllPartsInOnePassAtOnce()
{
    BatchWindow rig;
    console::RepaintBatch batch(rig.window);
    batch.add(*rig.a, QRect(0, 10, 50, 5));
    batch.add(*rig.b);
    batch.add(*rig.c, QRect(0, 90, 50, 10));

    batch.paint();

    // Painted before the event loop turns again, in the one pass the first
    // part's repaint ran.
    QCOMPARE(rig.updateRequests, 1);
    QCOMPARE(rig.a->paints, 1);
    QCOMPARE(rig.b->paints, 1);
    QCOMPARE(rig.c->paints, 1);
    QCOMPARE(rig.a->painted, QRegion(0, 10, 50, 5));
    QCOMPARE(rig.b->painted, QRegion(rig.b->rect()));
    QCOMPARE(rig.c->painted, QRegion(0, 90, 50, 10));

    // Nothing was left posted for later: no second pass follows.
    QTest::qWait(20);
    QCOMPARE(rig.updateRequests, 1);
    QCOMPARE(rig.a->paints + rig.b->paints + rig.c->paints, 3);

    batch.paint();  // empty: nothing happens
    QCOMPARE(rig.updateRequests, 1);
}

void RepaintTest::batchWithTheFirstPartHiddenStillPaintsTheRest()
{
    BatchWindow rig;
    rig.a->hide();
    QTest::qWait(20);
    rig.b->paints = rig.c->paints = 0;
    console::RepaintBatch batch(rig.window);
    batch.add(*rig.a);
    batch.add(*rig.b);
    batch.add(*rig.c);

    batch.paint();
    QTRY_COMPARE(rig.b->paints, 1);
    QCOMPARE(rig.c->paints, 1);
    QCOMPARE(rig.a->paints, 0);
}

QTEST_MAIN(RepaintTest)
#include "tst_repaint.moc"
