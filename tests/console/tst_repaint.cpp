#include "console/bar_geometry.h"
#include "console/repaint_pacing_rule.h"

#include "window_rig.h"

#include <QEvent>
#include <QPaintEvent>
#include <QtTest>

#include <map>

using namespace orvix;
using console::RepaintPacingRule;
using Action = RepaintPacingRule::Action;
using namespace std::chrono_literals;

namespace {

const RepaintPacingRule::Clock::time_point kStart{1h};

RepaintPacingRule::Clock::time_point at(double ms)
{
    return kStart + std::chrono::duration_cast<RepaintPacingRule::Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

double msSinceStart(RepaintPacingRule::Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(t - kStart).count();
}

// Counts the paint events of the widgets it watches and the regions they asked for.
struct PaintCounter : QObject {
    std::map<QObject*, int> paints;
    std::map<QObject*, QRegion> painted;

    void watch(QWidget& widget) { widget.installEventFilter(this); }
    void watch(testing::WindowRig& rig, const std::vector<const char*>& names)
    {
        for (const char* name : names)
            watch(rig.child<QWidget>(name));
    }
    void clear()
    {
        paints.clear();
        painted.clear();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints[watched];
            painted[watched] += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// Where `widget` stands in `view`, the one widget laid over it that draws it.
QRect inView(QWidget& view, QWidget& widget)
{
    return QRect(widget.mapTo(view.window(), QPoint(0, 0)) - view.mapTo(view.window(), QPoint(0, 0)), widget.size());
}

QRegion barInsides(testing::WindowRig& rig, QWidget& bars)
{
    QRegion insides;
    for (const char* name : {"ch1_s", "ch1_n", "ch2_s", "ch2_n", "ch3_s", "ch3_n"})
        insides += inView(bars, rig.child<QWidget>(name)).adjusted(2, 2, -2, -2);
    return insides;
}

// The window on the screen, its port open and every status frame read as it comes.
[[nodiscard]] bool shownReading(testing::WindowRig& rig)
{
    rig.window.show();
    if (!QTest::qWaitForWindowExposed(&rig.window))
        return false;
    rig.port.open("ttyUSB0");
    rig.port.setReceiveThreshold(15);
    return true;
}

std::vector<std::uint8_t> statusFrame(std::uint8_t ch1Signal, std::uint8_t ch1Status)
{
    return {0xFF, 0xFF, 0xFA, ch1Signal, 0, ch1Status, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

} // namespace

class RepaintTest : public QObject {
    Q_OBJECT
private slots:
    void pacing_data();
    void pacing();
    void aFullRateStreamPacesItselfWithoutWakeUps();
    void aPictureRepaintsWhatChangedInOneWidgetPerGroup();
    void changesRepaintNothingBeneathTheBarsAndLamps();
    void stalenessRepaintsEachViewOnce();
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
    RepaintPacingRule pacing;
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
    RepaintPacingRule pacing;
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

// The bars and the lamps are each drawn by one widget: a picture repaints
// that widget once, over exactly what changed, and the named boxes and lamps
// beneath never paint.
void RepaintTest::aPictureRepaintsWhatChangedInOneWidgetPerGroup()
{
    testing::WindowRig rig;
    QVERIFY(shownReading(rig));
    auto& bars = rig.child<QWidget>("barsView");
    auto& lamps = rig.child<QWidget>("lampsView");
    PaintCounter counter;
    counter.watch(bars);
    counter.watch(lamps);
    const std::vector<const char*> named{"ch1_s", "ch1_n", "ch2_s", "ch3_n", "Shape13", "Shape1", "Shape2"};
    counter.watch(rig, named);
    const QRect box = inView(bars, rig.child<QWidget>("ch1_s"));
    const QRect inside = box.adjusted(2, 2, -2, -2);
    QCoreApplication::processEvents();
    counter.clear();

    // The first frame draws every bar's inside, and the lamp that lit.
    rig.port.deliver(statusFrame(50, 0x01));
    QTRY_COMPARE(counter.paints[&bars], 1);
    QTRY_COMPARE(counter.paints[&lamps], 1);
    QCOMPARE(counter.painted[&bars], barInsides(rig, bars));
    QCOMPARE(counter.painted[&lamps], QRegion(inView(lamps, rig.child<QWidget>("Shape1"))));

    // One bar moves, within the display frame: the pacing's wake-up repaints
    // only the rows between its old and new tops.
    counter.clear();
    rig.port.deliver(statusFrame(60, 0x01));
    QTRY_COMPARE(counter.paints[&bars], 1);
    const int from = console::barPixels(60 * 20).top;
    const int to = console::barPixels(50 * 20).top;
    QCOMPARE(counter.painted[&bars], QRegion(inside.left(), inside.top() + from, inside.width(), to - from));
    QCOMPARE(counter.paints[&lamps], 0);

    for (const char* name : named)
        QVERIFY2(counter.paints[&rig.child<QWidget>(name)] == 0, name);
}

// The bars and lamps paint every pixel of their boxes: once the lamps have
// changed the first time, what changes later repaints neither the group
// boxes beneath them nor the window.
void RepaintTest::changesRepaintNothingBeneathTheBarsAndLamps()
{
    testing::WindowRig rig;
    QVERIFY(shownReading(rig));
    auto& bars = rig.child<QWidget>("barsView");
    auto& lamps = rig.child<QWidget>("lampsView");
    PaintCounter counter;
    counter.watch(bars);
    counter.watch(lamps);
    const std::vector<const char*> beneath{"Frame5", "Frame3", "Frame31", "Frame32", "Frame7", "Frame8", "Frame9", "Frame10"};
    counter.watch(rig, beneath);
    counter.watch(rig.window);
    rig.port.deliver(statusFrame(50, 0x01));
    QTRY_COMPARE(counter.paints[&lamps], 1);
    counter.clear();

    int pictures = 0;
    for (const auto& [signal, status] : {std::pair{90, 0x10}, {20, 0x0F}, {70, 0x00}}) {
        rig.port.deliver(statusFrame(static_cast<std::uint8_t>(signal), static_cast<std::uint8_t>(status)));
        ++pictures;
        QTRY_COMPARE(counter.paints[&lamps], pictures);
        QCOMPARE(counter.paints[&bars], pictures);  // in the same pass
    }
    for (const char* name : beneath)
        QVERIFY2(counter.paints[&rig.child<QWidget>(name)] == 0, name);
    QCOMPARE(counter.paints[&rig.window], 0);
}

// Old data and fresh again: each view repaints once, over the insides of the
// bar boxes it has drawn and over the lamps, whatever the pacing does.
void RepaintTest::stalenessRepaintsEachViewOnce()
{
    testing::WindowRig rig;
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    rig.connectToUnit();
    auto& bars = rig.child<QWidget>("barsView");
    auto& lamps = rig.child<QWidget>("lampsView");
    const QRegion insides = barInsides(rig, bars);
    QRegion faces;
    for (int shape = 1; shape <= 15; ++shape)
        faces += inView(lamps, rig.child<QWidget>(qPrintable(QStringLiteral("Shape%1").arg(shape))));
    PaintCounter counter;
    counter.watch(bars);
    counter.watch(lamps);
    rig.port.deliver(statusFrame(50, 0x01));
    QTRY_COMPARE(counter.paints[&bars], 1);
    QTRY_COMPARE(counter.paints[&lamps], 1);
    counter.clear();

    QVERIFY(rig.checkStaleAt(rig.port.now + 2000ms));
    QTRY_COMPARE(counter.paints[&bars], 1);
    QTRY_COMPARE(counter.paints[&lamps], 1);
    QCOMPARE(counter.painted[&bars], insides);
    QCOMPARE(counter.painted[&lamps], faces);

    counter.clear();
    rig.port.deliver(statusFrame(50, 0x01));  // the same levels and lamps: only the colours come back
    QTRY_COMPARE(counter.paints[&bars], 1);
    QTRY_COMPARE(counter.paints[&lamps], 1);
    QCOMPARE(counter.painted[&bars], insides);
    QCOMPARE(counter.painted[&lamps], faces);
    QTest::qWait(40);  // past the repaint pacing's wake-up: nothing more comes
    QCOMPARE(counter.paints[&bars], 1);
    QCOMPARE(counter.paints[&lamps], 1);
}

QTEST_MAIN(RepaintTest)
#include "tst_repaint.moc"
