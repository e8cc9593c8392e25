// The main window as a person sees it through a connection's life: before
// the first frame, levels and lamps coming and going, old data, a disabled
// window, disconnected again. Each state's picture must match, pixel for
// pixel, its reference in monitor-pictures/, both on the screen (what the
// repaints of changed parts left there) and in a grab (the whole window drawn
// afresh). The references are the look the console had before its live
// monitor learnt to repaint only what changed; how it paints may change, the
// look may not.
//
// A picture that differs, or has no reference, is left in the test's working
// folder as STATE-screen.png or STATE-grab.png to look at (and, for a new
// state checked by eye, to copy into monitor-pictures/ as STATE.png).

#include "window_rig.h"

#include <QDir>
#include <QImage>
#include <QScreen>
#include <QtTest>

#include <map>

using namespace orvix;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

namespace {

Bytes statusFrame(std::array<std::uint8_t, 3> signal, std::array<std::uint8_t, 3> status,
                  std::array<std::uint8_t, 3> noise)
{
    return {0xFF, 0xFF, 0xFA, signal[0], 0, status[0], noise[0], signal[1], 0, status[1], noise[1],
            signal[2], 0, status[2], noise[2]};
}

QImage comparable(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// Where two pictures of the same size first differ, for the failure's message.
QString firstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    int differing = 0;
    QString first;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) == expected.pixel(x, y))
                continue;
            if (differing++ == 0)
                first = QStringLiteral("(%1, %2) is %3, expected %4")
                            .arg(x)
                            .arg(y)
                            .arg(QColor(actual.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name());
        }
    }
    return QStringLiteral("%1 pixels differ, first %2").arg(differing).arg(first);
}

// What the screen shows of the window.
QImage screenOf(testing::WindowRig& rig)
{
    return comparable(rig.window.screen()->grabWindow(rig.window.winId()).toImage());
}

// The reference of `state`; a null image if there is none.
QImage reference(const QString& state)
{
    const QString path = QFINDTESTDATA(QStringLiteral("monitor-pictures/%1.png").arg(state));
    return path.isEmpty() ? QImage() : comparable(QImage(path));
}

// Empty if the picture matches the reference; otherwise what differs, the
// picture left in the working folder as NAME.png.
QString mismatch(const QImage& actual, const QImage& expected, const QString& name)
{
    if (!expected.isNull() && actual == expected)
        return {};
    const QString file = QDir::current().filePath(name + QStringLiteral(".png"));
    actual.save(file);
    return QStringLiteral("%1: %2; the picture is in %3")
        .arg(name, expected.isNull() ? QStringLiteral("no reference") : firstDifference(actual, expected), file);
}

} // namespace

class MonitorPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void throughAConnectionsLife_data();
    void throughAConnectionsLife();
};

void MonitorPicturesTest::throughAConnectionsLife_data()
{
    // Steps from a window just shown: connect; A to E, a status frame each
    // (two in a row come closer than a display frame); stale, two seconds
    // without one; later, half a second on; disable and enable the window;
    // disconnect.
    QTest::addColumn<QString>("steps");
    QTest::newRow("idle") << "";
    QTest::newRow("first-frame") << "connect A";
    QTest::newRow("moved") << "connect A B C";
    QTest::newRow("stale") << "connect A B C stale";
    QTest::newRow("fresh-again") << "connect A B C stale later C";
    QTest::newRow("disabled") << "connect A B C stale later C disable D";
    QTest::newRow("full") << "connect A B disable D enable E";
    QTest::newRow("zero") << "connect E A B C D E zero";
    QTest::newRow("disconnected") << "connect A B stale disconnect";
}

void MonitorPicturesTest::throughAConnectionsLife()
{
    QFETCH(QString, steps);
    const std::map<QString, Bytes> frames{
        {"A", statusFrame({50, 90, 106}, {0x11, 0x02, 0x1F}, {100, 30, 0})},
        {"B", statusFrame({70, 20, 0}, {0x04, 0x13, 0x00}, {80, 60, 211})},
        {"C", statusFrame({105, 10, 3}, {0x18, 0x01, 0x10}, {5, 75, 150})},
        {"D", statusFrame({30, 40, 50}, {0x1F, 0x00, 0x0A}, {60, 70, 80})},
        {"E", statusFrame({255, 255, 255}, {0x1F, 0x1F, 0x1F}, {255, 255, 255})},
        {"zero", statusFrame({}, {}, {})},
    };
    testing::WindowRig rig;
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
        if (step == u"connect") {
            rig.connectToUnit();
        } else if (step == u"stale") {
            QVERIFY(rig.checkStaleAt(rig.port.now + 2000ms));
        } else if (step == u"later") {
            rig.port.advanceTo(rig.port.now + 500ms);
        } else if (step == u"disable" || step == u"enable") {
            rig.window.setEnabled(step == u"enable");
        } else if (step == u"disconnect") {
            rig.click("CommandOpenCom");
            QVERIFY(!rig.port.isOpen());
        } else {
            QVERIFY2(frames.count(step) == 1, qPrintable(step));
            rig.port.deliver(frames.at(step));
        }
    }

    const QString state = QString::fromLatin1(QTest::currentDataTag());
    const QImage expected = reference(state);
    // The repaint pacing may hold the last change back for a display frame;
    // whether the screen came to match is told just below.
    static_cast<void>(QTest::qWaitFor([&] { return !expected.isNull() && screenOf(rig) == expected; }, 2000));
    const QString onScreen = mismatch(screenOf(rig), expected, state + QStringLiteral("-screen"));
    QVERIFY2(onScreen.isEmpty(), qPrintable(onScreen));
    const QString grabbed = mismatch(comparable(rig.window.grab().toImage()), expected, state + QStringLiteral("-grab"));
    QVERIFY2(grabbed.isEmpty(), qPrintable(grabbed));
}

QTEST_MAIN(MonitorPicturesTest)
#include "tst_monitor_pictures.moc"
