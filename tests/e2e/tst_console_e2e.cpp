#include "bench/event_loop_watch.h"
#include "tests/support/pty_console.h"
#include "tests/support/unit_sim_process.h"

#include "phase/phase_table.h"
#include "phase/phase_table_text.h"
#include "console/console_texts.h"

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <set>

using namespace orvix;

namespace {

const QString kIdle = QStringLiteral("10111");
const QString kBusy = QStringLiteral("01000");

// Status frames during an exchange are the console's own business and are
// tried elsewhere; these tests want every exchange to pass at the first try.
const QStringList kNoStatus = {"--status-rate", "0"};

// The unit's default pace. AddressSanitizer makes the console two to three
// times slower, so a sanitized build scans at a pace it can keep.
#ifdef __SANITIZE_ADDRESS__
constexpr int kPaceMs = 60;
#else
constexpr int kPaceMs = 25;
#endif
constexpr int kScanTimeoutMs = 400 * kPaceMs + 10000;

// The console as the program builds it, facing orvix-unit-sim on a pty.
struct ConsoleRig {
    explicit ConsoleRig(const QStringList& unitOptions) : unit(unitOptions), console({unit.path()}) {}

    void click(const char* name) { console.click(name); }
    template <typename T>
    T& child(const char* name)
    {
        return console.child<T>(name);
    }

    // The auto-phase window, opened from the main window.
    autophase::AutoPhaseWindow& autoPhaseWindow()
    {
        if (!console.autoPhase.window())
            click("Command6");
        return *console.autoPhase.window();
    }
    void clickAutoPhase(const char* name)
    {
        autoPhaseWindow().findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    }
    // "Scan all phase", "Stop scan", "open data", "Save data", "Back": 1 enabled, 0 not.
    QString autoPhaseButtons()
    {
        QString states;
        for (const char* name : {"Command1", "Command5", "Command2", "Command3", "Command4"}) {
            const auto* button = autoPhaseWindow().findChild<QAbstractButton*>(QString::fromLatin1(name));
            states += button->isEnabled() ? '1' : '0';
        }
        return states;
    }

    // The last line the unit logged for a code: "<code> replied|dropped record
    // <the 15 settings it then holds>".
    QString lastLogged(const char* code)
    {
        log += QString::fromLocal8Bit(unit.readLog());
        const QRegularExpression ofCode(QStringLiteral("^%1 ").arg(code));
        const QStringList lines = log.split('\n', Qt::SkipEmptyParts).filter(ofCode);
        return lines.isEmpty() ? QString() : lines.last();
    }

    testing::UnitSimProcess unit;
    testing::PtyConsole console;
    QString log;
};

QStringList panelValues(ConsoleRig& rig)
{
    QStringList values;
    for (const char* list : {"Combo_tianxian", "Combo_zhuji", "Combo_fre"})
        values << rig.child<QComboBox>(list).currentText();
    for (const char* bar : {"hs_phase", "hs_rxdelay", "hs_alarm_time"})
        values << QString::number(rig.child<QScrollBar>(bar).value());
    for (int ch = 1; ch <= 3; ++ch) {
        for (const char* kind : {"thres", "dft", "corr"}) {
            const QString bar = QStringLiteral("hs_%1_ch%2").arg(kind).arg(ch);
            values << QString::number(rig.child<QScrollBar>(qPrintable(bar)).value());
        }
    }
    return values;
}

std::vector<std::string> messages(std::initializer_list<const char*> texts)
{
    return {texts.begin(), texts.end()};
}

int filledRows(const phase::PhaseTable& table)
{
    int filled = 0;
    for (int row = 1; row <= 400; ++row)
        filled += phase::tableText(table, row, 1).empty() ? 0 : 1;
    return filled;
}

} // namespace

class ConsoleEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void connectLoadsTheUnitsSettings()
    {
        ConsoleRig rig(kNoStatus);
        rig.click("CommandOpenCom");
        QCOMPARE(rig.child<QLabel>("ComStatusLabel").text(), "Connected");
        QCOMPARE(rig.child<QAbstractButton>("CommandOpenCom").text(), "Close connection");
        QCOMPARE(panelValues(rig), (QStringList{"TCTCTC", "2T SYNC", "narrow", "100", "0", "1", "40", "15", "85",
                                                "40", "15", "85", "40", "15", "85"}));
        QCOMPARE(rig.child<QLabel>("l_phase").text(), "100");
        QCOMPARE(rig.console.presenter.informed, messages({}));
    }

    void presetsAreSavedAndFactoryResetRestores()
    {
        ConsoleRig rig(kNoStatus);
        rig.click("CommandOpenCom");

        rig.click("Command4");  // "Very high"
        rig.click("cmd_save");
        QCOMPARE(rig.lastLogged("253"), "253 replied record 1 0 0 100 0 1 15 12 50 15 12 50 15 12 50");

        rig.click("Command2");  // "Middle"
        rig.click("cmd_save");
        QCOMPARE(rig.lastLogged("253"), "253 replied record 1 0 0 100 0 1 40 15 85 40 15 85 40 15 85");

        rig.child<QComboBox>("Combo_zhuji").setCurrentIndex(1);
        rig.child<QScrollBar>("hs_phase").setValue(137);
        rig.child<QScrollBar>("hs_rxdelay").setValue(800);
        rig.click("Command5");  // "very low"
        rig.click("cmd_save");
        QCOMPARE(rig.lastLogged("253"), "253 replied record 1 1 0 137 800 1 100 20 95 100 20 95 100 20 95");

        // "Read settings" brings back what the unit holds, not what the panel shows.
        rig.click("Command1");  // "Low"
        rig.child<QScrollBar>("hs_phase").setValue(5);
        rig.click("cmd_load");
        QCOMPARE(panelValues(rig), (QStringList{"TCTCTC", "1T SYNC", "narrow", "137", "800", "1", "100", "20", "95",
                                                "100", "20", "95", "100", "20", "95"}));

        rig.click("cmd_reset");
        QCOMPARE(panelValues(rig), (QStringList{"TCTCTC", "2T SYNC", "narrow", "100", "0", "1", "40", "15", "85",
                                                "40", "15", "85", "40", "15", "85"}));
        QCOMPARE(rig.lastLogged("251"), "251 replied record 1 0 0 100 0 1 40 15 85 40 15 85 40 15 85");
        QCOMPARE(rig.console.presenter.confirmed, messages({"Reset to factory settings?"}));
        QCOMPARE(rig.console.presenter.informed,
                 messages({console::text::kWriteOk, console::text::kWriteOk, console::text::kWriteOk, console::text::kReadOk,
                           console::text::kResetOk}));
    }

    void statusFramesDriveBarsAndLamps()
    {
        // With this seed a tag passes about 2.3 s after the unit starts and
        // exceeds the factory threshold on every channel.
        ConsoleRig rig({"--seed", "52"});
        rig.click("CommandOpenCom");
        QCOMPARE(rig.child<QLabel>("ComStatusLabel").text(), "Connected");

        // Noise at the factory phase stands well off zero and jitters.
        std::set<int> noiseLevels;
        const auto level = [&rig](const char* bar) { return testing::barLevel(rig.console.window, bar); };
        QTRY_VERIFY_WITH_TIMEOUT((noiseLevels.insert(level("ch1_n")), noiseLevels.size() >= 3), 5000);
        for (const char* bar : {"ch1_n", "ch2_n", "ch3_n"})
            QVERIFY2(level(bar) >= 300, bar);

        const QColor alarmLit(255, 0, 0);
        const QColor alarmDark(255, 192, 192);
        const auto alarm = [&rig] { return testing::lampColour(rig.console.window, "Shape13"); };
        const auto tagInField = [&rig] { return testing::lampColour(rig.console.window, "Shape2"); };
        int highestSignal = 0;
        QCOMPARE(alarm(), alarmDark);
        QTRY_VERIFY_WITH_TIMEOUT((highestSignal = std::max(highestSignal, level("ch1_s")), alarm() == alarmLit), 10000);
        QCOMPARE(tagInField(), QColor(0, 0, 255));
        QVERIFY(highestSignal > 40 * 20);  // above the threshold, on the bar's scale
        // The alarm time is 1 s; the lamps go dark once the tag has gone.
        QTRY_COMPARE_WITH_TIMEOUT(alarm(), alarmDark, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(tagInField(), QColor(192, 192, 255), 5000);
        QVERIFY(level("ch1_s") < 40 * 20);
    }

    void wholeScanAtTheDefaultPaceFillsEveryRow()
    {
        // Two points share a block, and the console keeps only the first,
        // when it was held up for a pace; on a busy host that is the host's
        // doing, so such a run is tried again.
        for (int run = 1;; ++run) {
            ConsoleRig rig({"--scan-pace", QString::number(kPaceMs)});  // status frames on
            rig.click("CommandOpenCom");
            QCOMPARE(rig.autoPhaseButtons(), kIdle);
            bench::EventLoopWatch watch;
            watch.start();
            rig.clickAutoPhase("Command1");
            QTRY_COMPARE(rig.autoPhaseButtons(), kBusy);
            const bool complete = QTest::qWaitFor([&] { return rig.autoPhaseButtons() == kIdle; }, kScanTimeoutMs);

            const phase::PhaseTable& table = rig.autoPhaseWindow().table();
            const int filled = filledRows(table);
            if (!complete || filled < 400) {
                const double heldUp = watch.latenessAt(1.0) + bench::EventLoopWatch::kInterval.count();
                const QString lost =
                    QStringLiteral("%1 rows filled, the console held up for %2 ms at most").arg(filled).arg(heldUp);
                QVERIFY2(heldUp >= kPaceMs - 5 && run < 4, qPrintable(lost));
                qWarning("%s: scanning again", qPrintable(lost));
                continue;
            }

            for (int row = 1; row <= 400; ++row) {
                for (int column = 1; column <= 3; ++column) {
                    const QString cell = QString::fromStdString(phase::tableText(table, row, column));
                    QVERIFY2(cell.startsWith(' ') && cell.mid(1).toInt() > 0,
                             qPrintable(QStringLiteral("row %1").arg(row)));
                }
            }
            // The points land in their own rows: the unit is quietest at phase 63 in 2T SYNC.
            int quietest = 1;
            for (int row = 2; row <= 200; ++row) {
                if (std::stoi(phase::tableText(table, row, 1)) < std::stoi(phase::tableText(table, quietest, 1)))
                    quietest = row;
            }
            QVERIFY2(quietest >= 62 && quietest <= 66, qPrintable(QString::number(quietest)));
            QCOMPARE(rig.console.presenter.informed, messages({}));
            return;
        }
    }

    void stopScanEndsTheScanMidway()
    {
        ConsoleRig rig({"--status-rate", "0", "--scan-pace", "10"});
        rig.click("CommandOpenCom");
        rig.clickAutoPhase("Command1");
        const phase::PhaseTable& table = rig.autoPhaseWindow().table();
        QTRY_VERIFY_WITH_TIMEOUT(filledRows(table) >= 50, 5000);
        QCOMPARE(rig.autoPhaseButtons(), kBusy);

        rig.clickAutoPhase("Command5");
        QCOMPARE(rig.autoPhaseButtons(), kIdle);
        QCOMPARE(rig.console.presenter.informed, messages({console::text::kStopOk}));
        const int filled = filledRows(table);
        QVERIFY(filled < 400);
        QTest::qWait(1000);  // 100 more points' worth, had the unit gone on
        QCOMPARE(filledRows(table), filled);
        QCOMPARE(rig.autoPhaseButtons(), kIdle);
        QVERIFY(rig.lastLogged("247").startsWith("247 replied"));
    }

    void disconnectTellsTheUnitAndClosesThePort()
    {
        ConsoleRig rig(kNoStatus);
        rig.click("CommandOpenCom");
        QVERIFY(rig.console.port.isOpen());
        rig.click("CommandOpenCom");
        QVERIFY(!rig.console.port.isOpen());
        QCOMPARE(rig.child<QAbstractButton>("CommandOpenCom").text(), "Connect");
        QCOMPARE(rig.child<QLabel>("ComStatusLabel").text(), "Not connect");
        QTRY_VERIFY(rig.lastLogged("249").startsWith("249 replied"));
        QCOMPARE(rig.console.presenter.informed, messages({}));
    }

    void silentUnitGivesNoResponse()
    {
        ConsoleRig rig({"--silent"});
        rig.click("CommandOpenCom");
        QCOMPARE(rig.console.presenter.informed, messages({console::text::kNoResponse}));
        QVERIFY(!rig.console.port.isOpen());
        QCOMPARE(rig.child<QAbstractButton>("CommandOpenCom").text(), "connect");
        QCOMPARE(rig.child<QLabel>("ComStatusLabel").text(), "Not connect");
        QCOMPARE(panelValues(rig), (QStringList{"TCTCTC", "2T SYNC", "narrow", "0", "0", "1", "10", "12", "20", "10",
                                                "12", "20", "10", "12", "20"}));
    }
};

QTEST_MAIN(ConsoleEndToEndTest)
#include "tst_console_e2e.moc"
