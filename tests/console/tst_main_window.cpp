/*
 * Qt Test suite that drives the console main window through fake hardware and checks what the user
 * would see and what bytes go out. Most tests build a testing::WindowRig, which bundles the window
 * with a fake port, a scripted unit and a recording presenter. The others wire those fakes by
 * hand, so every test starts from a fresh window and shares no state with the rest. Data-driven
 * tests name each row after the object name of the control under test and look that control up
 * with QTest::currentDataTag(). Commands sent to the unit are compared by the code byte of each
 * written frame, gathered by sentCodes.
 */
#include "window_rig.h"

#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using namespace orvix;
using Strings = std::vector<std::string>;

namespace {

// Window layouts are in twips, 15 to the pixel; the lamps fall between pixels.
int px(int twips)
{
    // Rounds to the nearest pixel rather than truncating: 240 twips is exactly 16 px, but 470
    // gives 31.33 and becomes 31, and 1150 gives 76.67 and becomes 77.
    return static_cast<int>(std::lround(twips / 15.0));
}

// Gives the caption a user reads on a group box, label or button, and an empty string for anything
// else (combo boxes, scroll bars), so table rows with no text compare equal to the default "".
QString textOf(QWidget& widget)
{
    if (auto* group = qobject_cast<QGroupBox*>(&widget))
        return group->title();
    if (auto* label = qobject_cast<QLabel*>(&widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        return button->text();
    return {};
}

// One row per channel, in the order threshold, filter (dft), correlation. That matches the
// threshold, filter and snr columns of presets_data, so the inner loop in presets can pair bar i
// with expected[i].
const char* const kChannelBars[3][3] = {
    {"hs_thres_ch1", "hs_dft_ch1", "hs_corr_ch1"},
    {"hs_thres_ch2", "hs_dft_ch2", "hs_corr_ch2"},
    {"hs_thres_ch3", "hs_dft_ch3", "hs_corr_ch3"},
};

// Joins byte 3 of each frame the fake port recorded, in upper-case hex with a trailing space:
// frames coded 0xFE then 0xF9 give "FE F9 ". Assumes every frame has at least four bytes, and
// prints no leading zero for codes below 0x10.
std::string sentCodes(const testing::FakePort& port)
{
    std::string codes;
    for (const auto& sent : port.sent)
        codes += QString::number(sent.bytes[3], 16).toUpper().toStdString() + " ";
    return codes;
}

} // namespace

// Qt Test runs these private slots in declaration order, and each foo_data slot supplies the rows
// for the foo slot that follows it.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void window();
    void controlTable_data();
    void controlTable();
    void scrollBars_data();
    void scrollBars();
    void lists_data();
    void lists();
    void echoFollowsDragAndSteps();
    void presets_data();
    void presets();
    void middleThenSaveSendsThePreset();
    void factoryReset_data();
    void factoryReset();
    void replyIsAppliedToThePanel();
    void connectBeforeThePortListIsInSaysSo();
    void outOfRangeFieldsAreToldAfterTheClosingMessage_data();
    void outOfRangeFieldsAreToldAfterTheClosingMessage();
    void connectionTexts_data();
    void connectionTexts();
    void connectOpensTheSelectedEntrysPort_data();
    void connectOpensTheSelectedEntrysPort();
    void opensWithAnEmptyPortList();
    void lostPortIsReportedAfterTheExchange();
    void lostPortBetweenExchanges();
};

// Equal minimum, maximum and current sizes make the window fixed-size. QFontInfo reports the face
// actually resolved, so the Liberation Serif alternative lets the check pass where Times New Roman
// is not installed.
void MainWindowTest::window()
{
    testing::WindowRig rig;
    QCOMPARE(rig.window.objectName(), "form1");
    QCOMPARE(rig.window.windowTitle(), "Orvix debugger V1.0");
    QCOMPARE(rig.window.size(), QSize(498, 601));
    QCOMPARE(rig.window.minimumSize(), QSize(498, 601));
    QCOMPARE(rig.window.maximumSize(), QSize(498, 601));
    QVERIFY(!(rig.window.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(rig.window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(rig.window.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!rig.window.windowIcon().isNull());
    QCOMPARE(rig.window.font().family(), "Times New Roman");
    QCOMPARE(rig.window.font().pointSizeF(), 9.0);
    const QString face = QFontInfo(rig.window.font()).family();
    QVERIFY2(face == "Times New Roman" || face == "Liberation Serif", qPrintable(face));
    QCOMPARE(rig.child<QLabel>("ComStatusLabel").font().bold(), true);
}

// Each row gives a control's position and size in twips relative to a named ancestor, plus its
// caption; the row tag is the control's object name. A width or height of -1 skips that
// comparison.
void MainWindowTest::controlTable_data()
{
    QTest::addColumn<QString>("relativeTo");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");   // -1: not fixed
    QTest::addColumn<int>("height");  // -1: not fixed
    QTest::addColumn<QString>("text");
    const auto row = [](const char* name, const char* relativeTo, int left, int top, int width, int height,
                        const char* text = "") {
        QTest::newRow(name) << relativeTo << left << top << width << height << text;
    };
    // Example: Frame1 must sit at (16, 0) px inside the window with size 465 x 57 px (6975/15,
    // 855/15).
    row("Frame1", "form1", 240, 0, 6975, 855, "Port initialization");
    row("Label4", "Frame1", 240, 240, 1095, 255, "Port NUM:");
    row("Combo1Serial", "Frame1", 1200, 240, 1335, 345);
    row("CommandOpenCom", "Frame1", 2880, 240, 975, 375, "Connect");
    row("Label3", "Frame1", 4560, 240, 735, 495, "Connect status:");
    row("ComStatusLabel", "Frame1", 5520, 360, 1335, 375, "Not connected");

    row("Frame2", "form1", 240, 960, 3015, 3135, "Common settings");
    row("Combo_tianxian", "Frame2", 1680, 240, 1095, -1);
    row("Combo_zhuji", "Frame2", 1680, 720, 1095, -1);
    row("Combo_fre", "Frame2", 1680, 1200, 1095, -1);
    row("hs_phase", "Frame2", 1560, 1680, 1215, 255);
    row("hs_rxdelay", "Frame2", 1560, 2160, 1215, 255);
    row("hs_alarm_time", "Frame2", 1560, 2640, 1215, 255);
    row("l_phase", "Frame2", 1200, 1680, -1, -1, "0");
    row("l_rxdelay", "Frame2", 1200, 2160, -1, -1, "0");
    row("l_alarm_time", "Frame2", 1200, 2640, -1, -1, "1");

    row("Frame5", "form1", 3600, 960, 3615, 3135, "Signal indication");
    // The channel frames are measured from form1 rather than from Frame5; mapTo accepts any
    // ancestor, so the offset is summed through every parent in between.
    row("Frame3", "form1", 4200, 1200, 855, 2775, "CH1");
    row("Frame31", "form1", 5160, 1200, 855, 2775, "CH2");
    row("Frame32", "form1", 6120, 1200, 855, 2775, "CH3");
    row("ch1_s", "Frame3", 120, 240, 255, 2175);
    row("ch1_n", "Frame3", 480, 240, 255, 2175);
    row("ch2_s", "Frame31", 120, 240, 255, 2175);
    row("ch3_n", "Frame32", 480, 240, 255, 2175);

    row("Frame4", "form1", 240, 4200, 6975, 2895, "Sensitivity settings");
    row("Frame41", "form1", 360, 4440, 2175, 1695, "CH1 Sensitivity ");
    row("Frame42", "form1", 2640, 4440, 2175, 1695, "CH2 Sensitivity ");
    row("Frame43", "form1", 4920, 4440, 2175, 1695, "CH3 Sensitivity ");
    row("hs_thres_ch1", "Frame41", 1200, 360, 855, 255);
    row("hs_dft_ch2", "Frame42", 1200, 840, 855, 255);
    row("hs_corr_ch3", "Frame43", 1200, 1320, 855, 255);
    row("l_thres_ch1", "Frame41", 960, 360, -1, -1, "10");
    row("l_dft_ch2", "Frame42", 960, 840, -1, -1, "12");
    row("l_corr_ch3", "Frame43", 960, 1320, -1, -1, "20");
    row("Frame6", "Frame4", 120, 2040, 6735, 735, "Sensitivity shortcuts");
    row("Command5", "form1", 2160, 6480, 855, 375, "very low");
    row("Command1", "form1", 3120, 6480, 855, 375, "Low");
    row("Command2", "form1", 4080, 6480, 855, 375, "Middle");
    row("Command3", "form1", 5040, 6480, 855, 375, "High");
    row("Command4", "form1", 6000, 6480, 855, 375, "Very high");

    row("cmd_load", "form1", 480, 7200, 1455, 495, "Read settings");
    row("cmd_save", "form1", 2160, 7200, 1455, 495, "Save settings");
    row("cmd_reset", "form1", 3840, 7200, 1455, 495, "Reset to factory");
    row("Command6", "form1", 5520, 7200, 1455, 495, "Auto phase");

    row("Frame7", "form1", 240, 7800, 6975, 1095, "Alarm status");
    row("Frame8", "Frame7", 240, 240, 1935, 735, "CH1");
    row("Frame9", "Frame7", 2520, 240, 1935, 735, "CH2");
    row("Frame10", "Frame7", 4800, 240, 1935, 735, "CH3");
    // The lamps' twip offsets do not divide evenly by 15: Shape1 to Shape4 start at 470, 810, 1150
    // and 1480 twips, which round to 31, 54, 77 and 99 px.
    row("Shape13", "Frame8", 75, 240, 375, 380);
    row("Shape1", "Frame8", 470, 270, 375, 255);
    row("Shape2", "Frame8", 810, 270, 375, 255);
    row("Shape3", "Frame8", 1150, 270, 375, 255);
    row("Shape4", "Frame8", 1480, 270, 375, 255);
    row("Shape14", "Frame9", 75, 240, 375, 380);
    row("Shape5", "Frame9", 470, 270, 375, 255);
    row("Shape15", "Frame10", 75, 240, 375, 380);
    row("Shape12", "Frame10", 1480, 270, 375, 255);
}

void MainWindowTest::controlTable()
{
    QFETCH(QString, relativeTo);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, text);
    testing::WindowRig rig;
    QWidget& control = rig.child<QWidget>(QTest::currentDataTag());
    // mapTo needs the reference to be an ancestor of the control, so relativeTo must name a parent
    // frame or the window itself.
    QWidget* reference = relativeTo == "form1" ? &rig.window : &rig.child<QWidget>(qPrintable(relativeTo));

    // Maps the control's own origin into the reference's coordinates, giving its top-left corner
    // inside that ancestor.
    QCOMPARE(control.mapTo(reference, QPoint(0, 0)), QPoint(px(left), px(top)));
    if (width >= 0)
        QCOMPARE(control.width(), px(width));
    if (height >= 0)
        QCOMPARE(control.height(), px(height));
    QCOMPARE(textOf(control), text);
}

void MainWindowTest::scrollBars_data()
{
    // The loop adds three rows per channel, so twelve bars are checked in all. The page steps are
    // a tenth of the range rounded down, such as (250-10)/10 = 24 and (99-20)/10 = 7. Alarm time
    // is the exception: 3/10 would be 0, but its step is 1.
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("pageStep");
    QTest::addColumn<QString>("echo");
    QTest::newRow("hs_phase") << 0 << 199 << 19 << "l_phase";
    QTest::newRow("hs_rxdelay") << 0 << 800 << 80 << "l_rxdelay";
    QTest::newRow("hs_alarm_time") << 1 << 4 << 1 << "l_alarm_time";
    for (int ch = 1; ch <= 3; ++ch) {
        QTest::addRow("hs_thres_ch%d", ch) << 10 << 250 << 24 << QString("l_thres_ch%1").arg(ch);
        QTest::addRow("hs_dft_ch%d", ch) << 12 << 25 << 1 << QString("l_dft_ch%1").arg(ch);
        QTest::addRow("hs_corr_ch%d", ch) << 20 << 99 << 7 << QString("l_corr_ch%1").arg(ch);
    }
}

void MainWindowTest::scrollBars()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, pageStep);
    QFETCH(QString, echo);
    testing::WindowRig rig;
    auto& bar = rig.child<QScrollBar>(QTest::currentDataTag());
    auto& label = rig.child<QLabel>(qPrintable(echo));

    QCOMPARE(bar.orientation(), Qt::Horizontal);
    QCOMPARE(bar.minimum(), minimum);
    QCOMPARE(bar.maximum(), maximum);
    // A new bar must start at its minimum, and its echo label must already show that number before
    // any user input.
    QCOMPARE(bar.value(), minimum);
    QCOMPARE(bar.singleStep(), 1);
    QCOMPARE(bar.pageStep(), pageStep);
    QCOMPARE(label.text(), QString::number(minimum));
}

void MainWindowTest::lists_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("label");
    QTest::newRow("Combo_tianxian") << QStringList{"TCTCTC", "TCTXRX", "RXTXRX", "TXRXTX"} << "Antenna mode:";
    QTest::newRow("Combo_zhuji") << QStringList{"2T SYNC", "1T SYNC"} << "SYN mode:";
    QTest::newRow("Combo_fre") << QStringList{"narrow", "wide"} << "Tag BW:";
}

// Besides checking the entries, this finds the caption label that sits beside the list in Frame2.
void MainWindowTest::lists()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, label);
    testing::WindowRig rig;
    auto& list = rig.child<QComboBox>(QTest::currentDataTag());
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown << list.itemText(i);
    QCOMPARE(shown, entries);
    QCOMPARE(list.currentIndex(), 0);
    QVERIFY(!list.isEditable());

    bool labelled = false;
    // A matching label starts at x = 16 px (240 twips) and its vertical span reaches the list's
    // top edge, with up to 4 px of slack above it. labelled stays true once any label in Frame2
    // fits.
    for (QLabel* text : rig.child<QWidget>("Frame2").findChildren<QLabel*>())
        labelled = labelled || (text->text() == label && text->geometry().left() == 16 && text->y() <= list.y() + 4 &&
                                text->y() + text->height() >= list.y());
    QVERIFY2(labelled, qPrintable(label));
}

// Covers the three ways a bar moves: dragging, a single step and a page step.
void MainWindowTest::echoFollowsDragAndSteps()
{
    testing::WindowRig rig;
    auto& rxDelay = rig.child<QScrollBar>("hs_rxdelay");
    // With the slider held down, setSliderPosition acts like a drag, so the label must show 800
    // before the slider is released.
    rxDelay.setSliderDown(true);
    rxDelay.setSliderPosition(800);
    QCOMPARE(rig.child<QLabel>("l_rxdelay").text(), "800");
    rxDelay.setSliderDown(false);

    auto& alarm = rig.child<QScrollBar>("hs_alarm_time");
    // Alarm time starts at its minimum of 1, so one single step makes 2.
    alarm.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(rig.child<QLabel>("l_alarm_time").text(), "2");
    auto& threshold = rig.child<QScrollBar>("hs_thres_ch2");
    // hs_thres_ch2 starts at 10 with page step 24, so one page step makes 34.
    threshold.triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(rig.child<QLabel>("l_thres_ch2").text(), "34");
}

void MainWindowTest::presets_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("snr");
    // Each row tag is a shortcut button. Its three values are applied to every channel's
    // threshold, filter and correlation bar.
    QTest::newRow("Command5") << 100 << 20 << 95;
    QTest::newRow("Command1") << 50 << 17 << 90;
    QTest::newRow("Command2") << 40 << 15 << 85;
    QTest::newRow("Command3") << 25 << 12 << 75;
    QTest::newRow("Command4") << 15 << 12 << 50;
}

void MainWindowTest::presets()
{
    QFETCH(int, threshold);
    QFETCH(int, filter);
    QFETCH(int, snr);
    testing::WindowRig rig;
    rig.connectToUnit();
    // Remembers the frame count after connecting so the end of the test can show the shortcut sent
    // nothing.
    const std::size_t sentBefore = rig.port.sent.size();
    const int phase = rig.child<QScrollBar>("hs_phase").value();

    rig.click(QTest::currentDataTag());

    for (const auto& channel : kChannelBars) {
        const int expected[] = {threshold, filter, snr};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rig.child<QScrollBar>(channel[i]).value(), expected[i]);
            // Each bar's echo label shares its name with "hs_" replaced by "l_": hs_dft_ch2
            // becomes l_dft_ch2.
            const QString echo = QString(channel[i]).replace("hs_", "l_");
            QCOMPARE(rig.child<QLabel>(qPrintable(echo)).text(), QString::number(expected[i]));
        }
    }
    // The shortcuts touch only the nine sensitivity bars; phase keeps the value the handshake gave
    // it.
    QCOMPARE(rig.child<QScrollBar>("hs_phase").value(), phase);
    QCOMPARE(rig.port.sent.size(), sentBefore);  // nothing goes to the unit until "Save settings"
}

void MainWindowTest::middleThenSaveSendsThePreset()
{
    testing::WindowRig rig;
    // answerEverything lets the unit reply to every command; the next line then replaces only the
    // handshake (0xFE) reply.
    rig.unit.answerEverything();
    // A handshake reply of zeros after its antenna byte 1: the fields out of
    // range (alarm time and the channels') keep their initial values, and the
    // window says so.
    rig.unit.replies[0xFE] = testing::acknowledgement(unit::CommandCode::ReadSettings);
    rig.click("CommandOpenCom");
    QCOMPARE(rig.child<QLabel>("ComStatusLabel").text(), "Connected");
    QCOMPARE(rig.presenter.informed.size(), std::size_t{1});
    QVERIFY(rig.presenter.informed[0].starts_with(
        "The unit sent values out of range for Alarm time (0), CH1 Tag ENG (0), CH1 Filtering coefficient (0), "));
    // Clears the handshake's out-of-range notice so the final comparison sees only the save
    // result.
    rig.presenter.informed.clear();

    rig.click("Command2");
    rig.click("cmd_save");

    // The last frame written is the save command: 25 bytes, with code 253 (0xFD) at index 3.
    const std::vector<std::uint8_t>& frame = rig.port.sent.back().bytes;
    QCOMPARE(frame.size(), std::size_t{25});
    QCOMPARE(frame[3], 253);
    // Bytes 11 to 19 hold the nine sensitivity values channel by channel, each in the order
    // threshold, filter, snr. Middle gives 40, 15, 85 three times.
    const std::vector<std::uint8_t> sensitivity(frame.begin() + 11, frame.begin() + 20);
    QCOMPARE(sensitivity, (std::vector<std::uint8_t>{40, 15, 85, 40, 15, 85, 40, 15, 85}));
    // The rest of the panel at its initial values: TCTCTC, 2T SYNC, narrow, 0, 0, 1.
    QCOMPARE(std::vector<std::uint8_t>(frame.begin() + 4, frame.begin() + 11),
             (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 1}));
    QCOMPARE(rig.presenter.informed, Strings{"Setting ok!"});
}

void MainWindowTest::factoryReset_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("codesSent");
    QTest::addColumn<int>("phaseAfter");
    // Cancel leaves phase at the 7 set below and sends nothing. OK sends code FB, and phase takes
    // 150 from the unit's answer.
    QTest::newRow("cancel sends nothing") << false << "" << 7;
    QTest::newRow("OK resets") << true << "FB " << 150;
}

void MainWindowTest::factoryReset()
{
    QFETCH(bool, ok);
    QFETCH(QString, codesSent);
    QFETCH(int, phaseAfter);
    testing::WindowRig rig;
    rig.connectToUnit();
    rig.child<QScrollBar>("hs_phase").setValue(7);
    // Drops the handshake frames so sentCodes sees only what the reset button sends.
    rig.port.sent.clear();
    // Sets what the recording presenter returns when the window asks for confirmation.
    rig.presenter.answer = ok;

    rig.click("cmd_reset");

    // shown records the full prompt with its OK/Cancel prefix; confirmed records only the
    // question.
    QCOMPARE(rig.presenter.shown.front(), std::string("OK/(Cancel): Reset to factory settings?"));
    QCOMPARE(rig.presenter.confirmed, Strings{"Reset to factory settings?"});
    QCOMPARE(QString::fromStdString(sentCodes(rig.port)), codesSent);
    QCOMPARE(rig.child<QScrollBar>("hs_phase").value(), phaseAfter);
    QCOMPARE(rig.presenter.informed, ok ? Strings{"Reset to factory setting ok!"} : Strings{});
}

void MainWindowTest::replyIsAppliedToThePanel()
{
    testing::WindowRig rig;
    rig.connectToUnit();

    // These values are what the rig's unit answers during connectToUnit; they differ from every
    // initial panel value, so each check proves the reply was applied.
    QCOMPARE(rig.child<QComboBox>("Combo_tianxian").currentText(), "TCTXRX");
    QCOMPARE(rig.child<QComboBox>("Combo_zhuji").currentText(), "1T SYNC");
    QCOMPARE(rig.child<QComboBox>("Combo_fre").currentText(), "wide");
    const std::pair<const char*, const char*> shown[] = {
        {"l_phase", "150"},     {"l_rxdelay", "800"},  {"l_alarm_time", "4"}, {"l_thres_ch1", "200"},
        {"l_dft_ch1", "25"},    {"l_corr_ch1", "99"},  {"l_thres_ch2", "60"}, {"l_dft_ch2", "13"},
        {"l_corr_ch2", "21"},   {"l_thres_ch3", "70"}, {"l_dft_ch3", "14"},   {"l_corr_ch3", "22"},
    };
    for (const auto& [label, text] : shown)
        QCOMPARE(rig.child<QLabel>(label).text(), text);

    // "Read settings" reads the panel back from the unit.
    rig.child<QScrollBar>("hs_dft_ch3").setValue(20);
    rig.click("cmd_load");
    QCOMPARE(rig.child<QLabel>("l_dft_ch3").text(), "14");
    QCOMPARE(rig.presenter.informed, Strings{"Read setting ok!"});
}

// Builds the window by hand without calling listPorts, so the first click comes while the port
// list is still unknown.
void MainWindowTest::connectBeforeThePortListIsInSaysSo()
{
    testing::FakePort port;
    testing::FakeSleeper sleeper{port};
    testing::RecordingPresenter presenter;
    console::MainWindow window(port, presenter, sleeper);
    auto& connect = testing::control<QAbstractButton>(window, "CommandOpenCom");

    connect.click();
    // An empty list is different from no list yet: after it, the second click must give the
    // no-port message instead.
    window.listPorts({});
    connect.click();

    QCOMPARE(presenter.informed,
             (Strings{"The list of serial ports is still being built. Please try again in a moment.",
                      "No serial port to connect to. Plug in the adapter and start the console again."}));
    QVERIFY(port.openedNames.empty());
}

void MainWindowTest::outOfRangeFieldsAreToldAfterTheClosingMessage_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("closing");  // empty: the exchange has no closing message

    // The handshake has no message of its own, so its out-of-range notice is the only one shown.
    // The other two exchanges must show their success message first.
    QTest::newRow("connect") << "CommandOpenCom" << 0xFE << "";
    QTest::newRow("read settings") << "cmd_load" << 0xFE << "Read setting ok!";
    QTest::newRow("factory reset") << "cmd_reset" << 0xFB << "Reset to factory setting ok!";
}

void MainWindowTest::outOfRangeFieldsAreToldAfterTheClosingMessage()
{
    QFETCH(QString, button);
    QFETCH(int, code);
    QFETCH(QString, closing);
    testing::WindowRig rig;
    rig.unit.answerEverything();
    if (button != "CommandOpenCom")
        rig.connectToUnit();
    // Gives the panel values unlike the reply, so the test can tell which fields were kept and
    // which were applied.
    rig.child<QScrollBar>("hs_phase").setValue(7);
    rig.child<QScrollBar>("hs_rxdelay").setValue(300);
    rig.child<QComboBox>("Combo_fre").setCurrentIndex(0);
    rig.presenter.informed.clear();
    // Phase 250 and RX delay 65535; the rest as the unit always sends it.
    const unit::CommandCode replyCode{std::uint8_t(code)};
    // In this reply, byte 6 is phase and bytes 7 and 8 are the RX delay. Writing 255 into both
    // delay bytes makes 65535 whatever their order, and phase 250 is above the phase bar's maximum
    // of 199.
    std::vector<std::uint8_t> reply = testing::settingsReply(replyCode, testing::kAnsweringUnitSettings);
    reply[6] = 250;
    reply[7] = reply[8] = 255;
    rig.unit.replies[std::uint8_t(code)] = reply;

    rig.click(qPrintable(button));

    Strings expected;
    if (!closing.isEmpty())
        expected.push_back(closing.toStdString());
    expected.push_back("The unit sent values out of range for Phase (250) and RX delay (65535); "
                       "they keep their previous values.");
    QCOMPARE(rig.presenter.informed, expected);
    QCOMPARE(rig.child<QLabel>("l_phase").text(), "7");
    QCOMPARE(rig.child<QLabel>("l_rxdelay").text(), "300");
    QCOMPARE(rig.child<QComboBox>("Combo_fre").currentText(), "wide");  // in range: applied
    QCOMPARE(rig.child<QLabel>("ComStatusLabel").text(), "Connected");
}

namespace {
// Unit selects how the scripted unit behaves. Then selects what happens after the connect clicks:
// a further click on the same button, or closing the window.
enum class Unit { Answers, FailsTest, Silent, IgnoresDisconnect };
enum class Then { Nothing, ClickAgain, CloseWindow };
} // namespace

void MainWindowTest::connectionTexts_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<Then>("then");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("codesSent");
    // Note the two status texts: "Not connected" before any connect attempt or after a reply fails
    // its test, and "Not connect" after a disconnect, a close, or a handshake that got no reply.
    QTest::newRow("program start") << 0 << Unit::Answers << Then::Nothing << false << "Connect" << "Not connected"
                                   << "";
    QTest::newRow("handshake passed") << 1 << Unit::Answers << Then::Nothing << true << "Close connection"
                                      << "Connected" << "FE ";
    QTest::newRow("handshake reply fails its test")
        << 1 << Unit::FailsTest << Then::Nothing << true << "Connect" << "Not connected" << "FE ";
    // With no reply, the handshake code goes out 21 times before the window gives up. The port
    // ends closed and the button reads lower-case "connect".
    QTest::newRow("handshake without reply")
        << 1 << Unit::Silent << Then::Nothing << false << "connect" << "Not connect" << QString("FE ").repeated(21);
    QTest::newRow("after disconnecting") << 1 << Unit::Answers << Then::ClickAgain << false << "Connect"
                                         << "Not connect" << "FE F9 ";
    // When the disconnect command goes unanswered, F9 is sent four times in all, and the port
    // still ends closed.
    QTest::newRow("disconnect from a silent unit")
        << 1 << Unit::IgnoresDisconnect << Then::ClickAgain << false << "Connect" << "Not connect" << "FE F9 F9 F9 F9 ";
    QTest::newRow("failed handshake, then click") << 1 << Unit::FailsTest << Then::ClickAgain << false << "Connect"
                                                  << "Not connect" << "FE F9 ";
    // Closing the window also closes the port. The disconnect code is not sent here, unlike a
    // second click.
    QTest::newRow("window closing") << 1 << Unit::Answers << Then::CloseWindow << false << "Connect"
                                    << "Not connect" << "FE ";
}

void MainWindowTest::connectionTexts()
{
    QFETCH(int, clicks);
    QFETCH(Unit, unit);
    QFETCH(Then, then);
    QFETCH(bool, open);
    QFETCH(QString, button);
    QFETCH(QString, status);
    QFETCH(QString, codesSent);
    testing::WindowRig rig;
    rig.unit.answerEverything();
    if (unit == Unit::FailsTest)  // a status header where a reply belongs: no encoder builds that
        rig.unit.replies[0xFE] = {0xFF, 0xFF, 0xFA, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                  20, 21};
    // Clearing every reply makes the unit silent to all commands, the handshake included.
    if (unit == Unit::Silent)
        rig.unit.replies.clear();
    // Removes only the disconnect reply, so the handshake still succeeds.
    if (unit == Unit::IgnoresDisconnect)
        rig.unit.replies.erase(0xF9);

    for (int i = 0; i < clicks; ++i)
        rig.click("CommandOpenCom");
    if (then == Then::ClickAgain)
        rig.click("CommandOpenCom");
    if (then == Then::CloseWindow)
        rig.window.close();

    QCOMPARE(rig.port.isOpen(), open);
    QCOMPARE(rig.child<QAbstractButton>("CommandOpenCom").text(), button);
    // The connect button must stay usable in every row, whatever state the connection ended in.
    QVERIFY(rig.child<QAbstractButton>("CommandOpenCom").isEnabled());
    QCOMPARE(rig.child<QLabel>("ComStatusLabel").text(), status);
    QCOMPARE(QString::fromStdString(sentCodes(rig.port)), codesSent);
}

void MainWindowTest::connectOpensTheSelectedEntrysPort_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("opened");
    QTest::newRow("COM12") << 1 << "COM12";
    // An entry with text after the port name, "COM3 used", opens just "COM3".
    QTest::newRow("COM3 used") << 2 << "COM3";
    QTest::newRow("pseudo-terminal") << 3 << "/dev/pts/7";
}

void MainWindowTest::connectOpensTheSelectedEntrysPort()
{
    QFETCH(int, index);
    QFETCH(QString, opened);
    testing::WindowRig rig({"COM1", "COM12", "COM3 used", "/dev/pts/7"});
    auto& list = rig.child<QComboBox>("Combo1Serial");
    QCOMPARE(list.currentIndex(), 0);
    list.setCurrentIndex(index);
    QVERIFY(rig.port.openedNames.empty());  // choosing an entry does nothing by itself

    rig.click("CommandOpenCom");

    QCOMPARE(rig.port.openedNames, Strings{opened.toStdString()});
}

void MainWindowTest::opensWithAnEmptyPortList()
{
    // An explicitly empty port list leaves Combo1Serial without entries, yet the three settings
    // lists still start on their first entry.
    testing::WindowRig rig(Strings{});
    QCOMPARE(rig.child<QComboBox>("Combo1Serial").count(), 0);
    for (const char* list : {"Combo_tianxian", "Combo_zhuji", "Combo_fre"})
        QCOMPARE(rig.child<QComboBox>(list).currentIndex(), 0);

    rig.click("CommandOpenCom");

    QVERIFY(rig.port.openedNames.empty());
    // Clicking connect with nothing listed gives exactly one message and opens no port.
    QCOMPARE(rig.presenter.informed.size(), std::size_t{1});
    QCOMPARE(rig.child<QLabel>("ComStatusLabel").text(), "Not connected");
}

namespace {

// Waits like the program's sleeper: the event loop turns during the wait.
class TurningSleeper final : public link::Sleeper {
public:
    explicit TurningSleeper(testing::FakeSleeper& clock) : clock_(clock) {}
    void sleep(std::chrono::milliseconds interval) override
    {
        // Turning the event loop on both sides of the wait lets zero-delay timers fire while an
        // exchange is still waiting for its reply, as they would in the running program.
        QCoreApplication::processEvents();
        // Delegates the wait itself to the FakeSleeper built on the same port.
        clock_.sleep(interval);
        QCoreApplication::processEvents();
    }

private:
    testing::FakeSleeper& clock_;
};

constexpr const char* kLost = "The connection to the unit was lost. Please check the connection cable.";

} // namespace

void MainWindowTest::lostPortIsReportedAfterTheExchange()
{
    testing::FakePort port;
    testing::FakeSleeper clock(port);
    TurningSleeper sleeper(clock);
    testing::ScriptedUnit unit(port);
    testing::RecordingPresenter presenter;
    console::MainWindow window(port, presenter, sleeper);
    window.listPorts({"ttyUSB0"});
    bool shownDuringExchange = false;
    // Records whether any message reaches the presenter while the device link is still busy with
    // an exchange.
    presenter.onMessage = [&] { shownDuringExchange = shownDuringExchange || window.deviceLink().busy(); };
    unit.answerEverything();
    window.findChild<QAbstractButton*>("CommandOpenCom")->click();
    QVERIFY(port.isOpen());

    // The adapter is pulled while "Read settings" waits for its reply.
    unit.replies.clear();
    // A zero-delay timer defers the loss until the next event-loop turn. That turn happens inside
    // TurningSleeper during the read's wait, not inside write itself.
    port.onWrite = [&](std::span<const std::uint8_t>) { QTimer::singleShot(0, [&] { port.loseDevice(); }); };
    window.findChild<QAbstractButton*>("cmd_load")->click();

    // Once the click returns, the window has already closed the port and reset the connect texts.
    QVERIFY(!port.isOpen());
    QCOMPARE(window.findChild<QAbstractButton*>("CommandOpenCom")->text(), "Connect");
    QCOMPARE(window.findChild<QLabel*>("ComStatusLabel")->text(), "Not connect");
    // QTRY_COMPARE keeps turning the event loop, because the loss message is shown only after the
    // exchange has ended.
    QTRY_COMPARE(presenter.informed, Strings{kLost});
    QVERIFY(!shownDuringExchange);
    QTest::qWait(100);  // no second message follows
    QCOMPARE(presenter.informed, Strings{kLost});
}

void MainWindowTest::lostPortBetweenExchanges()
{
    testing::WindowRig rig;
    rig.connectToUnit();

    // A loss with no exchange running. The duplicate report must not produce a second message or
    // undo any state.
    rig.port.loseDevice();
    rig.port.loseDevice();  // a second report of the same loss

    QCOMPARE(rig.child<QAbstractButton>("CommandOpenCom").text(), "Connect");
    QCOMPARE(rig.child<QLabel>("ComStatusLabel").text(), "Not connect");
    QVERIFY(rig.presenter.informed.empty());  // not from inside the port's event
    // The message appears on a later event-loop turn, which QTRY_COMPARE lets run.
    QTRY_COMPARE(rig.presenter.informed, Strings{kLost});
    QTest::qWait(100);  // no second message follows
    QCOMPARE(rig.presenter.informed, Strings{kLost});

    // The next click connects again.
    rig.click("CommandOpenCom");
    QCOMPARE(rig.child<QLabel>("ComStatusLabel").text(), "Connected");
}

// Creates the QApplication and runs every slot. The .moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
