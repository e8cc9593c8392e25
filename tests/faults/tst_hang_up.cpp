// The unit's line vanishing under a connected console, over a real pty.

#include "own_process.h"

#include "tests/support/pty_console.h"
#include "tests/support/settings_record_qtest.h"
#include "tests/support/unit_sim_process.h"

#include "autophase/auto_phase_window.h"
#include "console/console_texts.h"
#include "phase/phase_table_text.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <memory>

using namespace orvix;
using namespace orvix::testing;
using link::PortEvent;

namespace {

const QString kPortLost = "The connection to the unit was lost. Please check the connection cable.";

enum class Moment { Idle, Monitoring, Exchange, Scan };

// Every cell of the auto-phase window's table, if it is loaded.
std::vector<std::string> tableCells(PtyConsole& console)
{
    std::vector<std::string> cells;
    if (const autophase::AutoPhaseWindow* form = console.autoPhase.window()) {
        for (int row = 0; row < phase::kTableRows; ++row) {
            for (int column = 0; column < phase::kTableColumns; ++column)
                cells.push_back(phase::tableText(form->table(), row, column));
        }
    }
    return cells;
}

int filledRows(PtyConsole& console)
{
    int filled = 0;
    for (int row = phase::kFirstValueRow; row < phase::kTableRows; ++row)
        filled += phase::tableText(console.autoPhase.window()->table(), row, 1).empty() ? 0 : 1;
    return filled;
}

// The line's name stays while the unit behind it changes, as an adapter
// plugged in again comes back under its old name.
bool pointLine(const QString& line, const std::string& path)
{
    QFile::remove(line);
    return QFile::link(QString::fromStdString(path), line);
}

} // namespace

class HangUpTest : public QObject {
    Q_OBJECT
private slots:
    void unitVanishes_data();
    void unitVanishes();
};

void HangUpTest::unitVanishes_data()
{
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<QStringList>("unitOptions");

    QTest::newRow("idle, the unit hangs up")
        << Moment::Idle << QStringList{"--status-rate", "0", "--hangup-after", "1"};
    QTest::newRow("monitoring") << Moment::Monitoring << QStringList{"--status-rate", "100"};
    QTest::newRow("mid-exchange") << Moment::Exchange << QStringList{"--status-rate", "0"};
    QTest::newRow("scanning") << Moment::Scan << QStringList{"--status-rate", "10", "--scan-pace", "10"};
}

void HangUpTest::unitVanishes()
{
    QFETCH(Moment, moment);
    QFETCH(QStringList, unitOptions);

    QTemporaryDir dir;
    const QString line = dir.filePath("ttyUNIT");
    auto unit = std::make_unique<UnitSimProcess>(unitOptions);
    QVERIFY(!unit->path().empty());
    QVERIFY(pointLine(line, unit->path()));
    const std::string device = deviceOf(unit->path());

    PtyConsole console({line.toStdString()});
    QCOMPARE(console.portEntries(), std::vector<std::string>{line.toStdString()});
    QVERIFY(console.connectToUnit());
    QCOMPARE(descriptorsOn(device), 1);
    console.click("Command3");  // "High": an edit not yet saved to the unit
    const unit::SettingsRecord settings = console.window.currentSettings();

    switch (moment) {
    case Moment::Idle:
        break;
    case Moment::Monitoring:
        QTRY_VERIFY(console.barLevels()[3] > 0);
        unit->kill();
        break;
    case Moment::Exchange:
        unit->freeze();
        QTimer::singleShot(500, [&unit] { unit->kill(); });
        console.click("cmd_load");  // returns when the exchange is over
        // It stopped at the loss rather than polling on to its limit.
        QVERIFY2(console.port.written(unit::CommandCode::ReadSettings) < 1 + 21,
                 qPrintable(QString::number(console.port.written(unit::CommandCode::ReadSettings))));
        break;
    case Moment::Scan:
        console.click("Command6");
        QVERIFY(console.autoPhase.window());
        console.autoPhase.window()->findChild<QAbstractButton*>("Command1")->click();
        // Points that reach the port together make one block, of which only
        // the first is read: which rows fill is left to the timing.
        QTRY_VERIFY(filledRows(console) >= 5);
        unit->kill();
        break;
    }

    QTRY_COMPARE_WITH_TIMEOUT(console.port.count(PortEvent::PortLost), 1L, 5000);
    const std::array<int, 6> levels = console.barLevels();
    const std::vector<std::string> table = tableCells(console);
    QVERIFY(!console.port.isOpen());
    QCOMPARE(descriptorsOn(device), 0);
    QTRY_COMPARE(console.messages(), QStringList{kPortLost});
    QCOMPARE(console.buttonText(), console::text::kButtonConnect);
    QCOMPARE(console.statusText(), console::text::kStatusNotConnect);

    // Quiet afterwards: no storm of errors, events or messages.
    const auto cpuBefore = cpuTime();
    QElapsedTimer idle;
    idle.start();
    QTest::qWait(1000);  // a second of idling, measured
    const double share = double(std::chrono::duration_cast<std::chrono::milliseconds>(cpuTime() - cpuBefore).count()) /
                         double(idle.elapsed());
    qInfo("CPU after the hang-up: %.1f%% of a core", share * 100.0);
    QVERIFY2(share < 0.05, qPrintable(QString::number(share)));
    QCOMPARE(console.port.count(PortEvent::PortLost), 1L);
    QCOMPARE(console.presenter.informed.size(), std::size_t{1});

    // Nothing it had is lost.
    QCOMPARE(console.window.currentSettings(), settings);
    QCOMPARE(console.barLevels(), levels);

    if (moment == Moment::Scan) {
        // The scan ended with the port: the window is idle at once, with the
        // rows scanned kept and "Save data" ready for them.
        autophase::AutoPhaseWindow& form = *console.autoPhase.window();
        for (const char* name : {"Command1", "Command2", "Command3", "Command4"})
            QVERIFY2(form.findChild<QAbstractButton*>(name)->isEnabled(), name);
        QVERIFY(!form.findChild<QAbstractButton*>("Command5")->isEnabled());
        QCOMPARE(tableCells(console), table);
        form.findChild<QAbstractButton*>("Command4")->click();
        QVERIFY(console.window.isEnabled());
        QCOMPARE(tableCells(console), table);
    }

    // Once a unit is back on the line, connecting works as before.
    unit = std::make_unique<UnitSimProcess>(QStringList{"--status-rate", "10"});
    QVERIFY(pointLine(line, unit->path()));
    console.presenter.informed.clear();
    QVERIFY(console.connectToUnit());
    QCOMPARE(console.buttonText(), console::text::kButtonClose);
    console.click("cmd_load");
    QCOMPARE(console.messages(), QStringList{console::text::kReadOk});
    if (moment == Moment::Scan)
        QCOMPARE(tableCells(console), table);
}

QTEST_MAIN(HangUpTest)
#include "tst_hang_up.moc"
