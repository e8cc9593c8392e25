/*
 * Checks the live monitor in two layers: readMonitorBlock and barPixels turn a received block into
 * lamp bits, scaled levels, scan points and bar pixel rows, and the main window paints these into
 * six bar boxes and fifteen lamps. The window tests deliver blocks through a fake port set to a
 * receive threshold of 15, then read colours back from grabs of the window. monitorLook condenses
 * bars and lamps into one line each so that a failing comparison names the element; staleLook
 * gives the same lines as they look once the data is old, and the last tests check when that state
 * begins and ends.
 */
#include "ui/auto_phase_host.h"
#include "console/bar_geometry.h"
#include "console/monitor_reading.h"
#include "console/stale_grey.h"
#include "tests/support/recording_line_observer.h"

#include "window_rig.h"

#include <QImage>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <iterator>

using namespace orvix;
using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;
using namespace std::chrono_literals;

namespace {

// Blue is a lit status lamp or a signal bar, red a lit alarm lamp or a noise bar, and the light
// shades are the unlit lamps.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kLightRed(255, 192, 192);
const QColor kLightBlue(192, 192, 255);

// A status frame: signal, status bits and noise per channel.
Bytes statusFrame(std::array<std::uint8_t, 3> signal, std::array<std::uint8_t, 3> status,
                  std::array<std::uint8_t, 3> noise)
{
    // Bytes 0 to 2 are the header with code 0xFA; each channel then takes four bytes, signal, a
    // zero, status and noise, so CH1 uses offsets 3, 5 and 6, CH2 7, 9 and 10, CH3 11, 13 and 14,
    // 15 bytes in all.
    return {0xFF, 0xFF, 0xFA, signal[0], 0, status[0], noise[0], signal[1], 0, status[1], noise[1],
            signal[2], 0, status[2], noise[2]};
}

// Counts open requests and keeps every scan point handed over; a port loss is ignored.
class RecordingHost final : public ui::AutoPhaseHost {
public:
    void openAutoPhase() override { ++opened; }
    void applyScanPoint(const unit::ScanPoint& point) override { points.push_back(point); }
    void portLost() override {}
    int opened = 0;
    std::vector<unit::ScanPoint> points;
};

// The box's inner area starts after its two-pixel border.
constexpr int kInner = 2;

// What the window shows where the widget stands: the bars and lamps are drawn
// by their groups, not by the named widgets.
QImage lookAt(QWidget& widget)
{
    QWidget* window = widget.window();
    // Grabbing the widget's rectangle from its top-level window includes whatever other widgets
    // paint over it.
    return window->grab(QRect(widget.mapTo(window, QPoint(0, 0)), widget.size())).toImage();
}

// First inner row, from the top, that shows the bar's colour; -1 for none.
int barTopRow(QWidget& box, const QColor& colour)
{
    const QImage image = lookAt(box);
    // Column 6 of the 13 inner columns, the middle of the bar.
    const int column = kInner + 6;
    // The 141 inner rows run from 0 at the top to the foot strip at 140.
    for (int row = 0; row < 141; ++row) {
        if (image.pixelColor(column, kInner + row) == colour)
            return row;
    }
    return -1;
}

QColor centreColour(QWidget& lamp)
{
    const QImage image = lookAt(lamp);
    // The middle pixel of the lamp's rectangle, inside its circle.
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The lamp's leftmost column at its middle row: its outline, or the ring
// that stands for old data.
QColor edgeColour(QWidget& lamp)
{
    // The circle is one pixel smaller than the lamp's shorter side and centred on it, so its left
    // column at the centre row lies on the edge.
    const int diameter = std::min(lamp.width(), lamp.height()) - 1;
    QRect circle(0, 0, diameter, diameter);
    circle.moveCenter(lamp.rect().center());
    return lookAt(lamp).pixelColor(circle.left(), circle.center().y());
}

QString colourName(const QColor& colour)
{
    // Known colours print as words in failure output; any other falls back to its #rrggbb name.
    const std::pair<QColor, const char*> known[] = {
        {kBlue, "blue"},       {kRed, "red"},     {kLightBlue, "light blue"},
        {kLightRed, "light red"}, {Qt::white, "white"}, {console::kStaleGrey, "grey"}};
    for (const auto& [value, name] : known) {
        if (colour == value)
            return QString::fromLatin1(name);
    }
    return colour.name();
}

// How the monitor looks, one line a bar box (the bar's colour and top row)
// and one a lamp (its fill, and whether its edge is its outline or the grey
// ring of old data): a failure names what differs.
QStringList monitorLook(testing::WindowRig& rig)
{
    QStringList look;
    for (const char* name : {"ch1_s", "ch1_n", "ch2_s", "ch2_n", "ch3_s", "ch3_n"}) {
        QWidget& box = rig.child<QWidget>(name);
        // Row 140 is the foot strip; its colour is taken as the bar's, and barTopRow then searches
        // for that colour from the top.
        const QColor foot = lookAt(box).pixelColor(kInner + 6, kInner + 140);
        look << QStringLiteral("%1 %2 from row %3").arg(name, colourName(foot)).arg(barTopRow(box, foot));
    }
    for (int shape = 1; shape <= 15; ++shape) {
        QWidget& lamp = rig.child<QWidget>(qPrintable(QStringLiteral("Shape%1").arg(shape)));
        const QColor edge = edgeColour(lamp);
        // Antialiased, the ring's pixels come near its grey.
        const bool ringed = std::abs(edge.red() - console::kStaleGrey.red()) <= 8 &&
                            std::abs(edge.green() - console::kStaleGrey.green()) <= 8 &&
                            std::abs(edge.blue() - console::kStaleGrey.blue()) <= 8;
        // A lamp line gives its centre fill and whether its edge is the grey ring or the outline.
        look << QStringLiteral("Shape%1 %2 %3").arg(shape).arg(colourName(centreColour(lamp)), ringed ? "ringed" : "outlined");
    }
    return look;
}

// The same look gone stale: grey bars at the same heights, lamps ringed.
QStringList staleLook(QStringList look)
{
    for (QString& line : look) {
        // Bar lines swap blue or red for grey and keep their top row; lamp lines keep their fill
        // and only turn outlined into ringed.
        if (line.startsWith(QLatin1String("ch")))
            line.replace(QLatin1String(" blue "), QLatin1String(" grey ")).replace(QLatin1String(" red "), QLatin1String(" grey "));
        else
            line.replace(QLatin1String("outlined"), QLatin1String("ringed"));
    }
    return look;
}

} // namespace

class LiveMonitorTest : public QObject {
    Q_OBJECT
private slots:
    // The reading of a block.
    void lampsFollowStatusBytesInsideTheBlock_data();
    void lampsFollowStatusBytesInsideTheBlock();
    void statusFrameGivesScaledLevels();
    void onlyCompleteFramesCarryLevelsOrScanPoints();
    void linePartsSayWhatWasRead_data();
    void linePartsSayWhatWasRead();
    void barGeometry_data();
    void barGeometry();

    // The window on received blocks.
    void lampColours_data();
    void lampColours();
    void lampChangesKeepWhatIsBeneath_data();
    void lampChangesKeepWhatIsBeneath();
    void barTops_data();
    void barTops();
    void allZeroLevelsLeaveTheFootStrip();
    void barsOnScreenFollowLevelsUpAndDown();
    void onlyTheFirstFrameOfABlockShows();
    void scanPointMovesLampsAndReachesTheHost();
    void waitingBytesAreDiscardedOnOverrun_data();
    void waitingBytesAreDiscardedOnOverrun();

    // Old data while connected.
    void onlyStatusFramesKeepTheMonitorFresh_data();
    void onlyStatusFramesKeepTheMonitorFresh();
    void aStatusFrameBringsTheColoursBack();
    void aClosedPortShowsTheMonitorAsBefore_data();
    void aClosedPortShowsTheMonitorAsBefore();
};

void LiveMonitorTest::lampsFollowStatusBytesInsideTheBlock_data()
{
    QTest::addColumn<Bytes>("block");
    QTest::addColumn<QList<bool>>("channelsRead");
    // Status bytes sit at 5, 9 and 13, and a block reads a channel's lamps only when it reaches
    // that byte, whatever comes before: 6 bytes reach CH1, 10 reach CH1 and CH2, 5 reach none.
    QTest::newRow("status frame") << statusFrame({}, {1, 2, 4}, {}) << QList<bool>{true, true, true};
    QTest::newRow("6 bytes from mid-frame") << Bytes{9, 9, 9, 9, 9, 0x10} << QList<bool>{true, false, false};
    QTest::newRow("10 bytes") << Bytes(10, 0) << QList<bool>{true, true, false};
    QTest::newRow("5 bytes") << Bytes(5, 0xFF) << QList<bool>{false, false, false};
}

void LiveMonitorTest::lampsFollowStatusBytesInsideTheBlock()
{
    QFETCH(Bytes, block);
    QFETCH(QList<bool>, channelsRead);
    const console::MonitorReading reading = console::readMonitorBlock(block);
    for (int ch = 0; ch < 3; ++ch)
        QCOMPARE(reading.lamps[ch].has_value(), channelsRead[ch]);
}

void LiveMonitorTest::statusFrameGivesScaledLevels()
{
    const console::MonitorReading reading =
        console::readMonitorBlock(statusFrame({1, 106, 255}, {0x1F, 0xE0, 0x11}, {2, 211, 255}));
    QVERIFY(reading.levels);
    // Signal bytes scale by 20 (1, 106, 255 give 20, 2120, 5100) and noise bytes by 10 (2, 211,
    // 255 give 20, 2110, 2550).
    QCOMPARE(reading.levels->signal, (std::array<int, 3>{20, 2120, 5100}));
    QCOMPARE(reading.levels->noise, (std::array<int, 3>{20, 2110, 2550}));
    // A lamp state is the alarm bit 0x10 and then bits 0x01 to 0x08: 0x1F lights all five, 0xE0
    // none, 0x11 the alarm and the first lamp.
    QCOMPARE(*reading.lamps[0], (console::LampState{true, {true, true, true, true}}));
    QCOMPARE(*reading.lamps[1], (console::LampState{false, {false, false, false, false}}));
    QCOMPARE(*reading.lamps[2], (console::LampState{true, {true, false, false, false}}));
    QVERIFY(!reading.scanPoint);
}

void LiveMonitorTest::onlyCompleteFramesCarryLevelsOrScanPoints()
{
    Bytes status = statusFrame({5, 5, 5}, {}, {5, 5, 5});
    // One byte short of 15, a status frame gives no levels.
    status.pop_back();
    QVERIFY(!console::readMonitorBlock(status).levels);

    // A 15-byte frame with code 0xF8 gives a scan point but no levels; one byte short it gives
    // neither.
    Bytes scan{0xFF, 0xFF, 0xF8, 7, 1, 0, 12, 0, 0, 0, 13, 0, 0, 0, 14};
    QVERIFY(console::readMonitorBlock(scan).scanPoint);
    QVERIFY(!console::readMonitorBlock(scan).levels);
    scan.pop_back();
    QVERIFY(!console::readMonitorBlock(scan).scanPoint);

    // A reply to some command is neither.
    const console::MonitorReading other =
        console::readMonitorBlock(testing::acknowledgement(unit::CommandCode::WriteSettings));
    QVERIFY(!other.levels);
    QVERIFY(!other.scanPoint);
}

void LiveMonitorTest::linePartsSayWhatWasRead_data()
{
    QTest::addColumn<Bytes>("block");
    QTest::addColumn<QString>("parts");
    Bytes status = statusFrame({5, 5, 5}, {}, {5, 5, 5});
    Bytes twoFrames = status;
    twoFrames.insert(twoFrames.end(), status.begin(), status.end());
    // Parts name each stretch and its length: a full status frame is "status 15", a second frame
    // in the same block "unread 15", a short frame "unread 14", a 24-byte reply "unread 24", and a
    // scan point adds its phase.
    QTest::newRow("status frame") << status << "status 15";
    // Only a block's first frame is read.
    QTest::newRow("two frames in one block") << twoFrames << "status 15, unread 15";
    QTest::newRow("scan point") << Bytes{0xFF, 0xFF, 0xF8, 7, 1, 0, 12, 0, 0, 0, 13, 0, 0, 0, 14} << "scan 15 phase 7";
    status.pop_back();
    QTest::newRow("short frame") << status << "unread 14";
    QTest::newRow("a reply") << testing::acknowledgement(unit::CommandCode::WriteSettings) << "unread 24";
}

void LiveMonitorTest::linePartsSayWhatWasRead()
{
    QFETCH(Bytes, block);
    QFETCH(QString, parts);
    const console::MonitorReading reading = console::readMonitorBlock(block);
    QCOMPARE(testing::RecordingLineObserver::partsText(console::partsOf(reading, block)), parts);
}

void LiveMonitorTest::barGeometry_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    // Twips 2115 - level down to 2110, one pixel per 15 twips, inner box 13 x 141.
    QTest::newRow("0: the 5-twip strip") << 0 << 140 << 140;
    QTest::newRow("5") << 5 << 140 << 140;
    QTest::newRow("16") << 16 << 139 << 140;
    QTest::newRow("1000") << 1000 << 74 << 140;
    QTest::newRow("2100 (signal byte 105)") << 2100 << 1 << 140;
    QTest::newRow("2110, full") << 2110 << 0 << 140;
    QTest::newRow("2120 clamps") << 2120 << 0 << 140;
    QTest::newRow("5100 clamps") << 5100 << 0 << 140;
}

void LiveMonitorTest::barGeometry()
{
    QFETCH(int, level);
    QFETCH(int, top);
    QFETCH(int, bottom);
    // In every row the bar spans inner columns 0 to 12 and ends on row 140.
    QCOMPARE(console::barPixels(level), (console::BarPixels{0, top, 12, bottom}));
}

void LiveMonitorTest::lampColours_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("lamps");  // alarm lamp first, then status lamps 1..4
    QTest::addColumn<QList<QColor>>("colours");
    const QList<QColor> allLit{kRed, kBlue, kBlue, kBlue, kBlue};
    const QList<QColor> allDark{kLightRed, kLightBlue, kLightBlue, kLightBlue, kLightBlue};
    const QStringList ch1{"Shape13", "Shape1", "Shape2", "Shape3", "Shape4"};
    const QStringList ch2{"Shape14", "Shape5", "Shape6", "Shape7", "Shape8"};
    const QStringList ch3{"Shape15", "Shape9", "Shape10", "Shape11", "Shape12"};
    // Offsets 5, 9 and 13 are the channels' status bytes; 0x12 sets the alarm bit 0x10 and bit
    // 0x02, so the alarm lamp and the second status lamp are lit and the others dark.
    QTest::newRow("CH1 0x1F") << 5 << 0x1F << ch1 << allLit;
    QTest::newRow("CH1 0xE0") << 5 << 0xE0 << ch1 << allDark;
    QTest::newRow("CH2 0x1F") << 9 << 0x1F << ch2 << allLit;
    QTest::newRow("CH3 0x1F") << 13 << 0x1F << ch3 << allLit;
    QTest::newRow("CH3 0x12") << 13 << 0x12 << ch3 << QList<QColor>{kRed, kLightBlue, kBlue, kLightBlue, kLightBlue};
}

void LiveMonitorTest::lampColours()
{
    QFETCH(int, offset);
    QFETCH(int, status);
    QFETCH(QStringList, lamps);
    QFETCH(QList<QColor>, colours);
    testing::WindowRig rig;
    rig.port.open("ttyUSB0");
    rig.port.setReceiveThreshold(15);
    // Before any frame every lamp shows its dark shade, light red for the alarm and light blue for
    // the rest.
    for (const QString& lamp : lamps)
        QCOMPARE(centreColour(rig.child<QWidget>(qPrintable(lamp))), lamp == lamps.front() ? kLightRed : kLightBlue);

    // Lamps light first so that the 0xE0 rows show the bits being cleared.
    rig.port.deliver(statusFrame({}, {0x1F, 0x1F, 0x1F}, {}));
    Bytes block = statusFrame({}, {0x1F, 0x1F, 0x1F}, {});
    // Only the row's channel differs from the all-lit frame before it.
    block[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(status);
    rig.port.deliver(block);

    // The 15-byte block is taken whole at the threshold of 15, leaving nothing waiting.
    QCOMPARE(rig.port.bytesWaiting(), std::size_t{0});
    for (qsizetype i = 0; i < lamps.size(); ++i)
        QCOMPARE(centreColour(rig.child<QWidget>(qPrintable(lamps[i]))), colours[i]);
}

void LiveMonitorTest::lampChangesKeepWhatIsBeneath_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("window enabled") << true;
    QTest::newRow("window disabled, as behind the auto-phase window") << false;
}

// A lamp that changes repaints only its own box, over the tinted group boxes
// beneath it: lit and dark again, every lamp must look as in a window whose
// lamps never changed.
void LiveMonitorTest::lampChangesKeepWhatIsBeneath()
{
    QFETCH(bool, enabled);
    // Shows the window so the layout is done, then maps the widget's rectangle into window
    // coordinates.
    const auto boxOf = [](testing::WindowRig& rig, const char* name) {
        rig.window.show();
        QWidget& widget = rig.child<QWidget>(name);
        return QRect(widget.mapTo(&rig.window, QPoint(0, 0)), widget.size());
    };
    // A rig whose lamps never change gives the reference images of the CH1 alarm lamp and of the
    // lamp group Frame7.
    testing::WindowRig untouched;
    const QRect box = boxOf(untouched, "Shape13");
    const QRect group = boxOf(untouched, "Frame7");
    untouched.window.setEnabled(enabled);
    const QImage dark = untouched.window.grab(box).toImage();
    const QImage darkGroup = untouched.window.grab(group).toImage();

    testing::WindowRig rig;
    // Both rigs lay the lamp out at the same place, so their grabs compare pixel for pixel.
    QCOMPARE(boxOf(rig, "Shape13"), box);
    rig.port.open("ttyUSB0");
    rig.port.setReceiveThreshold(15);
    rig.port.deliver(statusFrame({}, {0x1F, 0, 0}, {}));  // CH1 changes first
    rig.port.deliver(statusFrame({}, {}, {}));
    rig.window.setEnabled(enabled);
    rig.port.deliver(statusFrame({}, {0x1F, 0x1F, 0x1F}, {}));  // CH2 and CH3 change for the first time
    // Grabbed while every lamp is lit.
    const QImage lit = rig.window.grab(box).toImage();
    rig.port.deliver(statusFrame({}, {}, {}));

    // Dark again, the lamp box and the whole group must match the untouched rig exactly.
    QCOMPARE(rig.window.grab(box).toImage(), dark);
    QCOMPARE(rig.window.grab(group).toImage(), darkGroup);
    // Lit, the alarm lamp is red at its centre, while three corners outside its circle still show
    // what lies beneath.
    QCOMPARE(lit.pixelColor(lit.width() / 2, lit.height() / 2), kRed);
    for (const QPoint corner : {QPoint(0, 0), QPoint(box.width() - 1, 0), QPoint(0, box.height() - 1)})
        QCOMPARE(lit.pixelColor(corner), dark.pixelColor(corner));
}

void LiveMonitorTest::barTops_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("topRow");
    // Offsets 3, 7 and 11 are signal bytes and 6, 10 and 14 noise bytes; signal scales by 20 and
    // noise by 10, so signal 105 is 2100, row 1, 106 is 2120, clamped to row 0, 50 is 1000, row
    // 74, and noise 210 is 2100, row 1.
    QTest::newRow("CH1 signal 105 reaches y 15") << "ch1_s" << 3 << 105 << kBlue << 1;
    QTest::newRow("CH1 signal 106 is full") << "ch1_s" << 3 << 106 << kBlue << 0;
    QTest::newRow("CH2 signal 255 is full") << "ch2_s" << 7 << 255 << kBlue << 0;
    QTest::newRow("CH3 signal 50") << "ch3_s" << 11 << 50 << kBlue << 74;
    QTest::newRow("CH1 noise 210") << "ch1_n" << 6 << 210 << kRed << 1;
    QTest::newRow("CH2 noise 211 is full") << "ch2_n" << 10 << 211 << kRed << 0;
    QTest::newRow("CH3 noise 100") << "ch3_n" << 14 << 100 << kRed << 74;
}

void LiveMonitorTest::barTops()
{
    QFETCH(QString, box);
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(QColor, colour);
    QFETCH(int, topRow);
    testing::WindowRig rig;
    rig.port.open("ttyUSB0");
    rig.port.setReceiveThreshold(15);
    QWidget& bar = rig.child<QWidget>(qPrintable(box));
    QCOMPARE(barTopRow(bar, colour), -1);  // nothing drawn before the first frame

    Bytes block = statusFrame({}, {}, {});
    block[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value);
    rig.port.deliver(block);

    QCOMPARE(barTopRow(bar, colour), topRow);
    const QImage image = lookAt(bar);
    QCOMPARE(image.pixelColor(kInner + 6, kInner + 140), colour);           // standing on the foot
    QCOMPARE(image.pixelColor(kInner + 0, kInner + 140), colour);           // x 5 twips: first column
    QCOMPARE(image.pixelColor(kInner + 12, kInner + 140), colour);          // x 190 twips: last column
    // The pixel just above the top row is white, so the bar stops exactly at topRow.
    if (topRow > 0)
        QCOMPARE(image.pixelColor(kInner + 6, kInner + topRow - 1), QColor(Qt::white));
}

void LiveMonitorTest::allZeroLevelsLeaveTheFootStrip()
{
    testing::WindowRig rig;
    rig.port.open("ttyUSB0");
    rig.port.setReceiveThreshold(15);
    // A tall first frame makes sure the zero frame has bars to shrink.
    rig.port.deliver(statusFrame({200, 200, 200}, {}, {200, 200, 200}));

    rig.port.deliver(statusFrame({}, {}, {}));

    // All-zero levels leave only the foot row 140 in each bar's colour.
    for (const char* box : {"ch1_s", "ch2_s", "ch3_s"})
        QCOMPARE(barTopRow(rig.child<QWidget>(box), kBlue), 140);
    for (const char* box : {"ch1_n", "ch2_n", "ch3_n"})
        QCOMPARE(barTopRow(rig.child<QWidget>(box), kRed), 140);
}

// The bars repaint only the rows that change, and a fast stream's frames wait
// for the repaint pacing; what the screen shows once a stream pauses must
// still be the whole bar at the last level and the lamps at the last bits.
void LiveMonitorTest::barsOnScreenFollowLevelsUpAndDown()
{
    testing::WindowRig rig;
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    rig.port.open("ttyUSB0");
    rig.port.setReceiveThreshold(15);
    const auto boxOf = [&rig](const char* name) {
        QWidget& widget = rig.child<QWidget>(name);
        return QRect(widget.mapTo(&rig.window, QPoint(0, 0)), widget.size());
    };
    const QRect boxes[] = {boxOf("ch1_s"), boxOf("ch3_n"), boxOf("Shape13"), boxOf("Shape1")};

    // The levels go up and down, so the pairs both grow and shrink the bars.
    const std::uint8_t levels[] = {50, 90, 10, 60, 30};
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        // Two frames back to back: the second comes within the display frame
        // of the first and waits for the pacing's wake-up.
        const std::uint8_t lamps = i % 2 == 0 ? 0x11 : 0x00;
        // The lamp byte alternates between 0x11 and 0x00 from frame to frame, so CH1's alarm and
        // first lamp change with every frame.
        rig.port.deliver(statusFrame({levels[i], 0, 0}, {lamps, 0, 0}, {0, 0, levels[i]}));
        rig.port.deliver(statusFrame({static_cast<std::uint8_t>(levels[i] + 20), 0, 0},
                                     {static_cast<std::uint8_t>(lamps ^ 0x11), 0, 0},
                                     {0, 0, static_cast<std::uint8_t>(levels[i] + 20)}));
        // The screen shows the second frame once the pacing's wake-up has
        // come, however late a loaded machine lets it come.
        const auto screenShowsTheWidgets = [&rig, &boxes] {
            // Compares what the screen shows with what the widgets paint, for the four boxes;
            // QTRY_VERIFY2 repeats the check while the event loop runs until it holds or times
            // out.
            const QImage screen = rig.window.screen()->grabWindow(rig.window.winId()).toImage();
            return std::all_of(std::begin(boxes), std::end(boxes), [&](const QRect& box) {
                return screen.copy(box) == rig.window.grab(box).toImage().convertToFormat(screen.format());
            });
        };
        QTRY_VERIFY2(screenShowsTheWidgets(), qPrintable(QStringLiteral("frame pair %1").arg(i)));
    }
}

void LiveMonitorTest::onlyTheFirstFrameOfABlockShows()
{
    testing::WindowRig rig;
    rig.port.open("ttyUSB0");
    rig.port.setReceiveThreshold(15);
    Bytes block = statusFrame({50, 0, 0}, {0x01, 0, 0}, {0, 0, 0});
    const Bytes second = statusFrame({106, 106, 106}, {0x10, 0x10, 0x10}, {211, 211, 211});
    block.insert(block.end(), second.begin(), second.end());
    // Two 15-byte status frames in one 30-byte block.
    QCOMPARE(block.size(), std::size_t{30});

    rig.port.deliver(block);

    // Only the first frame shows: CH1 signal 50 gives row 74, CH2 signal and CH3 noise 0 stay at
    // row 140, lamp 1 is lit by 0x01, and the alarm stays dark because 0x10 is only in the second
    // frame.
    QCOMPARE(barTopRow(rig.child<QWidget>("ch1_s"), kBlue), 74);
    QCOMPARE(barTopRow(rig.child<QWidget>("ch2_s"), kBlue), 140);
    QCOMPARE(barTopRow(rig.child<QWidget>("ch3_n"), kRed), 140);
    QCOMPARE(centreColour(rig.child<QWidget>("Shape1")), kBlue);
    QCOMPARE(centreColour(rig.child<QWidget>("Shape13")), kLightRed);
}

void LiveMonitorTest::scanPointMovesLampsAndReachesTheHost()
{
    testing::WindowRig rig;
    RecordingHost host;
    rig.window.setAutoPhaseHost(&host);
    rig.port.open("ttyUSB0");
    rig.port.setReceiveThreshold(15);
    // Phase 3, valid, 1T SYNC half (byte 5 = 1), noises 12, 13, 14.
    const Bytes point{0xFF, 0xFF, 0xF8, 3, 1, 1, 12, 0, 0, 0, 13, 0, 0, 0, 14};

    rig.port.deliver(point);

    // Byte 3 gives the phase, byte 4 validity, byte 5 the sync section, and the noises come from
    // offsets 6, 10 and 14.
    const unit::ScanPoint decoded{.phase = 3, .valid = true, .syncSection = 1, .noise = {12, 13, 14}};
    QCOMPARE(host.points, std::vector<unit::ScanPoint>{decoded});
    QCOMPARE(host.opened, 0);
    // The scan point lights CH1's first lamp and leaves its second lamp and the alarm dark.
    QCOMPARE(centreColour(rig.child<QWidget>("Shape1")), kBlue);
    QCOMPARE(centreColour(rig.child<QWidget>("Shape2")), kLightBlue);
    QCOMPARE(centreColour(rig.child<QWidget>("Shape13")), kLightRed);
    QCOMPARE(barTopRow(rig.child<QWidget>("ch1_n"), kRed), -1);  // scan noise is not a level

    // Command6 asks the host to open the auto-phase window.
    rig.click("Command6");
    QCOMPARE(host.opened, 1);

    rig.window.setAutoPhaseHost(nullptr);
    rig.port.deliver(point);  // nobody to take it: lamps only
    rig.click("Command6");
    // With the host removed, neither the second point nor the click reaches it, and no message
    // takes its place.
    QCOMPARE(host.points.size(), std::size_t{1});
    QCOMPARE(host.opened, 1);
    QVERIFY(rig.presenter.informed.empty());
}

void LiveMonitorTest::waitingBytesAreDiscardedOnOverrun_data()
{
    QTest::addColumn<link::PortEvent>("event");
    QTest::newRow("receive overrun") << link::PortEvent::ReceiveOverrun;
    QTest::newRow("buffer overflow") << link::PortEvent::ReceiveBufferOverflow;
}

void LiveMonitorTest::waitingBytesAreDiscardedOnOverrun()
{
    QFETCH(link::PortEvent, event);
    testing::WindowRig rig;
    rig.port.open("ttyUSB0");
    rig.port.setReceiveThreshold(15);
    // Eight bytes are held back, below the threshold of 15.
    rig.port.deliver(Bytes{0xFF, 0xFF, 0xFA, 1, 2, 3, 4, 5});

    rig.port.raise(event);

    // The event drops the waiting bytes and leaves the port open.
    QCOMPARE(rig.port.bytesWaiting(), std::size_t{0});
    QVERIFY(rig.port.isOpen());
    rig.port.deliver(statusFrame({105, 0, 0}, {}, {}));  // and carries on
    // The next frame is read in full, at row 1, so none of the dropped bytes were joined to it.
    QCOMPARE(barTopRow(rig.child<QWidget>("ch1_s"), kBlue), 1);
    QVERIFY(rig.presenter.informed.empty());
}

void LiveMonitorTest::onlyStatusFramesKeepTheMonitorFresh_data()
{
    QTest::addColumn<Bytes>("block");  // 1.5 s after the last status frame
    QTest::addColumn<int>("staleAfterMs");
    // The monitor goes stale 2 s after the last status frame: a block of another kind leaves that
    // at 2000 ms, while a status frame 1.5 s later moves it to 3500 ms.
    QTest::newRow("nothing") << Bytes{} << 2000;
    QTest::newRow("a scan point") << testing::scanPoint(3, 1, 12, 13, 14) << 2000;
    QTest::newRow("a reply") << testing::acknowledgement(unit::CommandCode::WriteSettings) << 2000;
    QTest::newRow("a status frame") << statusFrame({50, 0, 0}, {0x01, 0, 0}, {0, 0, 100}) << 3500;
}

void LiveMonitorTest::onlyStatusFramesKeepTheMonitorFresh()
{
    QFETCH(Bytes, block);
    QFETCH(int, staleAfterMs);
    testing::WindowRig rig;
    rig.connectToUnit();
    // CH1's lamps as a scan point of the 1T SYNC half sets them.
    rig.port.deliver(statusFrame({50, 0, 0}, {0x01, 0, 0}, {0, 0, 100}));
    // The time of the last status frame, from which staleness is measured.
    const milliseconds last = rig.port.now;
    rig.port.advanceTo(last + 1500ms);
    rig.port.deliver(block);
    const QStringList fresh = monitorLook(rig);
    // Nothing is ringed while the data is fresh.
    QCOMPARE(fresh.filter("ringed"), QStringList{});

    // One millisecond before the deadline nothing has changed; at the deadline every bar turns
    // grey and every lamp is ringed.
    QVERIFY(rig.checkStaleAt(last + milliseconds(staleAfterMs - 1)));
    QCOMPARE(monitorLook(rig), fresh);

    QVERIFY(rig.checkStaleAt(last + milliseconds(staleAfterMs)));
    QCOMPARE(monitorLook(rig), staleLook(fresh));
    QVERIFY(!rig.staleCheck().isActive());  // nothing more to wait for
}

void LiveMonitorTest::aStatusFrameBringsTheColoursBack()
{
    testing::WindowRig rig;
    rig.connectToUnit();
    const Bytes frame = statusFrame({50, 90, 106}, {0x11, 0x02, 0x1F}, {100, 30, 0});
    rig.port.deliver(frame);
    const QImage fresh = lookAt(rig.child<QWidget>("Frame5"));
    const QImage freshLamps = lookAt(rig.child<QWidget>("Frame7"));
    const QStringList freshLook = monitorLook(rig);
    // Stale 2 s after the frame.
    QVERIFY(rig.checkStaleAt(rig.port.now + 2000ms));
    QCOMPARE(monitorLook(rig), staleLook(freshLook));

    rig.port.advanceTo(rig.port.now + 500ms);
    rig.port.deliver(frame);

    // The same frame 500 ms later restores the fresh bar and lamp images exactly.
    QCOMPARE(lookAt(rig.child<QWidget>("Frame5")), fresh);
    QCOMPARE(lookAt(rig.child<QWidget>("Frame7")), freshLamps);
    // The next check is armed for 2 s after this frame.
    QVERIFY(rig.staleCheck().remainingTime() > 1500);
    QVERIFY(rig.staleCheck().remainingTime() <= 2000);
}

void LiveMonitorTest::aClosedPortShowsTheMonitorAsBefore_data()
{
    QTest::addColumn<bool>("portLost");
    QTest::newRow("disconnected") << false;
    QTest::newRow("port lost") << true;
}

// A unit that never sends a status frame: the monitor goes grey 2 s after
// the port opened, and once the port closes it looks as it did before.
void LiveMonitorTest::aClosedPortShowsTheMonitorAsBefore()
{
    QFETCH(bool, portLost);
    testing::WindowRig rig;
    // The look before connecting, the reference both for the stale check and for after the close.
    const QImage bars = lookAt(rig.child<QWidget>("Frame5"));
    const QImage lamps = lookAt(rig.child<QWidget>("Frame7"));
    const QStringList before = monitorLook(rig);
    const milliseconds opened = rig.port.now;
    rig.connectToUnit();
    QVERIFY(rig.port.now > opened);  // the handshake took its time
    // The handshake took time, so the armed check must fire within 500 ms before 2 s after the
    // open.
    const auto untilStale = opened + 2000ms - rig.port.now;
    QVERIFY(rig.staleCheck().remainingTime() <= untilStale.count());
    QVERIFY(rig.staleCheck().remainingTime() > untilStale.count() - 500);

    // With no status frame ever received, staleness counts from the open.
    QVERIFY(rig.checkStaleAt(opened + 1999ms));
    QCOMPARE(monitorLook(rig), before);
    QVERIFY(rig.checkStaleAt(opened + 2000ms));
    QCOMPARE(monitorLook(rig), staleLook(before));

    // Either way of closing must give the same result.
    if (portLost)
        rig.port.loseDevice();
    else
        rig.click("CommandOpenCom");

    QVERIFY(!rig.port.isOpen());
    // Closing stops the stale check and restores the images from before connecting.
    QVERIFY(!rig.staleCheck().isActive());
    QCOMPARE(lookAt(rig.child<QWidget>("Frame5")), bars);
    QCOMPARE(lookAt(rig.child<QWidget>("Frame7")), lamps);
}

QTEST_MAIN(LiveMonitorTest)
#include "tst_live_monitor.moc"
