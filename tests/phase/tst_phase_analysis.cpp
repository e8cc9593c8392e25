/*
 * Checks the noise analysis of a phase table: how noiseValue reads a cell's text, which phase
 * quietestPhases picks for each sync mode, and what writePhaseCsv exports. Cases fill only the
 * rows they need through fillMode and setRow, which address cells by phaseRow(mode, phase) and by
 * channel columns counted from 1. Every other cell stays as a fresh PhaseTable leaves it. The
 * quietestPhase cases carry their table builder as a Fill through the QTest data table.
 */
#include "phase/phase_analysis.h"
#include "phase/phase_csv.h"

#include <QTest>

#include <functional>
#include <sstream>

using namespace orvix::phase;

namespace {

// Every phase of a sync mode filled with the same three values from `noise`.
void fillMode(PhaseTable& table, int mode, const std::function<std::array<int, 3>(int phase)>& noise)
{
    for (int phase = 0; phase < kPhasesPerHalf; ++phase) {
        const std::array<int, 3> values = noise(phase);
        // Channel column c takes values[c - 1], written through paddedNumber in the table's own
        // number form.
        for (int column = 1; column < kTableColumns; ++column)
            table.setText(phaseRow(mode, phase), column, paddedNumber(values[std::size_t(column - 1)]));
    }
}

void setRow(PhaseTable& table, int mode, int phase, const QStringList& cells)
{
    // Cells go in exactly as given, so rows can hold "data error", empty or stray text; cells
    // needs one entry per channel column.
    for (int column = 1; column < kTableColumns; ++column)
        table.setText(phaseRow(mode, phase), column, cells.at(column - 1).toStdString());
}

std::array<int, 3> same(int value) { return {value, value, value}; }

// A scan's worth of cells for one case, built by `fill`.
using Fill = std::function<void(PhaseTable&)>;

} // namespace

// Registers the std::function type so that addColumn<Fill> and QFETCH can carry it.
Q_DECLARE_METATYPE(Fill)

class TestPhaseAnalysis : public QObject {
    Q_OBJECT
private slots:
    void noiseValueReadsPaddedNumbersOnly_data();
    void noiseValueReadsPaddedNumbersOnly();
    void quietestPhase_data();
    void quietestPhase();
    void modesWithoutACompleteRowHaveNone();
    void csvHasOneLinePerRowWithNumbersOnly();
    void csvReadsBackToTheTablesValues();
};

void TestPhaseAnalysis::noiseValueReadsPaddedNumbersOnly_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("value");  // -1: none
    QTest::newRow("padded") << " 12" << 12;
    QTest::newRow("bare") << "12" << 12;
    QTest::newRow("zero") << " 0" << 0;
    QTest::newRow("largest byte") << " 255" << 255;
    QTest::newRow("more than a byte") << " 256" << -1;
    QTest::newRow("far more than a byte") << " 300" << -1;
    QTest::newRow("data error") << "data error" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("blank") << "  " << -1;
    QTest::newRow("negative") << "-3" << -1;
    QTest::newRow("trailing text") << " 12x" << -1;
    QTest::newRow("two numbers") << "1 2" << -1;
}

void TestPhaseAnalysis::noiseValueReadsPaddedNumbersOnly()
{
    QFETCH(QString, cell);
    QFETCH(int, value);
    const std::optional<int> read = noiseValue(cell.toStdString());
    QCOMPARE(read.value_or(-1), value);
}

void TestPhaseAnalysis::quietestPhase_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("phase");
    QTest::addColumn<double>("score");

    QTest::newRow("one clear valley") << Fill([](PhaseTable& t) {
        fillMode(t, 0, [](int p) { return same(10 + std::abs(p - 50)); });
    }) << 0 << 50 << 11.2;  // (12 + 11 + 10 + 11 + 12) / 5

    // A single deep dip loses to a wide valley: its neighbours are loud.
    QTest::newRow("wide valley beats a deep dip") << Fill([](PhaseTable& t) {
        // Phase 40's window, phases 38 to 42, averages 100, 100, 5, 100, 100 to 81. Every phase
        // from 122 to 128 has a window of 20s only.
        fillMode(t, 1, [](int p) { return same(p == 40 ? 5 : (p >= 120 && p <= 130 ? 20 : 100)); });
    }) << 1 << 122 << 20.0;  // 122..128 tie on score and sum: the lowest phase

    QTest::newRow("the worst channel decides") << Fill([](PhaseTable& t) {
        // Row 10 scores 90, its loudest channel, and row 100 scores 40. With empty neighbours,
        // each window holds only its own row.
        setRow(t, 0, 10, {" 5", " 5", " 90"});
        setRow(t, 0, 100, {" 40", " 40", " 40"});
    }) << 0 << 100 << 40.0;

    // Data errors and empty cells take no part: the window of 60 holds 58, 60, 62.
    QTest::newRow("data errors inside the window") << Fill([](PhaseTable& t) {
        fillMode(t, 1, [](int p) { return same(p == 58 || p == 60 || p == 62 ? 10 : 100); });
        setRow(t, 1, 59, {"data error", "data error", "data error"});
        // A row with an empty cell drops out like a data error, so phase 61 leaves the window as
        // well.
        setRow(t, 1, 61, {" 10", " 10", ""});
    }) << 1 << 60 << 10.0;

    QTest::newRow("a tie goes to the lower sum") << Fill([](PhaseTable& t) {
        setRow(t, 0, 10, {" 40", " 40", " 40"});
        // Both rows score 40, but row 100's channels sum to 60 against 120.
        setRow(t, 0, 100, {" 40", " 10", " 10"});
    }) << 0 << 100 << 40.0;

    QTest::newRow("then to the lower phase") << Fill([](PhaseTable& t) {
        setRow(t, 1, 30, {" 7", " 8", " 9"});
        // Both rows score 9 and sum to 24, which leaves the lower phase.
        setRow(t, 1, 20, {" 9", " 8", " 7"});
    }) << 1 << 20 << 9.0;

    // The edges have fewer neighbours; the window does not wrap round.
    QTest::newRow("a valley at the first phase") << Fill([](PhaseTable& t) {
        // Phase 0's window is phases 0 to 2, giving (3 + 3 + 52) / 3. Phase 1's window is 0 to 3,
        // averaging 111 / 4 = 27.75.
        fillMode(t, 0, [](int p) { return same(p < 2 ? 3 : 50 + p); });
        // Mode 1 at a flat 60 is scored on its own and does not change mode 0's pick.
        fillMode(t, 1, [](int) { return same(60); });
    }) << 0 << 0 << (3 + 3 + 52) / 3.0;
}

void TestPhaseAnalysis::quietestPhase()
{
    QFETCH(Fill, fill);
    QFETCH(int, mode);
    QFETCH(int, phase);
    QFETCH(double, score);

    PhaseTable table;
    fill(table);
    // quietestPhases gives one optional result per sync mode, indexed by mode.
    const std::optional<QuietPhase> quiet = quietestPhases(table)[std::size_t(mode)];
    QVERIFY(quiet);
    QCOMPARE(quiet->phase, phase);
    QCOMPARE(quiet->score, score);
    // The reported noise must be the chosen row's own cell values, not averages over the window.
    for (int column = 1; column < kTableColumns; ++column)
        QCOMPARE(quiet->noise[std::size_t(column - 1)], *noiseValue(table.text(phaseRow(mode, phase), column)));
}

void TestPhaseAnalysis::modesWithoutACompleteRowHaveNone()
{
    PhaseTable table;
    QVERIFY(!quietestPhases(table)[0]);
    QVERIFY(!quietestPhases(table)[1]);

    // Half a scan: the 2T SYNC half done, the 1T SYNC half only errors and a part row.
    fillMode(table, 0, [](int p) { return same(p + 1); });
    setRow(table, 1, 0, {"data error", "data error", "data error"});
    // This row lacks one channel, so mode 1 has no complete row that could be scored.
    setRow(table, 1, 1, {" 4", " 4", ""});
    const auto quiet = quietestPhases(table);
    QVERIFY(quiet[0]);
    // Mode 0 noise of p + 1 scores phase 0 at (1 + 2 + 3) / 3 = 2, below phase 1's (1 + 2 + 3 + 4)
    // / 4 = 2.5.
    QCOMPARE(quiet[0]->phase, 0);
    QVERIFY(!quiet[1]);
}

namespace {

// Fills only 2T SYNC phase 0 with values, 2T SYNC phase 1 with data errors, and 1T SYNC phase 199
// with values; every other cell stays empty.
PhaseTable smallScan()
{
    PhaseTable table;
    setRow(table, 0, 0, {" 12", " 0", " 255"});
    setRow(table, 0, 1, {"data error", "data error", "data error"});
    setRow(table, 1, 199, {" 7", " 8", " 9"});
    return table;
}

QByteArray csvOf(const PhaseTable& table)
{
    std::ostringstream out;
    writePhaseCsv(table, out);
    return QByteArray::fromStdString(out.str());
}

} // namespace

void TestPhaseAnalysis::csvHasOneLinePerRowWithNumbersOnly()
{
    const QByteArray csv = csvOf(smallScan());
    QVERIFY(csv.startsWith("Sync mode,Phase,CH1 noise,CH2 noise,CH3 noise\r\n"
                           "2T SYNC,0,12,0,255\r\n"
                           "2T SYNC,1,,,\r\n"
                           "2T SYNC,2,,,\r\n"));
    // Empty and data-error cells both export as empty fields, and the 1T SYNC lines follow
    // straight after 2T SYNC phase 199.
    QVERIFY(csv.contains("\r\n2T SYNC,199,,,\r\n1T SYNC,0,,,\r\n"));
    QVERIFY(csv.endsWith("\r\n1T SYNC,198,,,\r\n1T SYNC,199,7,8,9\r\n"));
    // One header line plus one line per phase of both modes.
    QCOMPARE(csv.count("\r\n"), 1 + 2 * kPhasesPerHalf);
    // Every line feed must belong to a CRLF.
    QCOMPARE(csv.count('\n'), csv.count("\r\n"));
}

void TestPhaseAnalysis::csvReadsBackToTheTablesValues()
{
    // Any table, even one loaded with stray text, gives five plain fields a line.
    PhaseTable table = smallScan();
    // Texts with a comma or quotes are not noise values, so they export as empty fields rather
    // than quoted ones, keeping five fields a line.
    setRow(table, 0, 5, {"a,b", "\"q\"", " 6"});
    QList<QByteArray> lines = csvOf(table).split('\n');
    // The export ends in CRLF, so the split leaves an empty last element; the header line is
    // dropped next.
    QCOMPARE(lines.takeLast(), QByteArray());
    lines.removeFirst();
    QCOMPARE(lines.size(), 2 * kPhasesPerHalf);
    for (int i = 0; i < lines.size(); ++i) {
        QVERIFY(lines[i].endsWith('\r'));
        const QList<QByteArray> fields = lines[i].chopped(1).split(',');
        QCOMPARE(fields.size(), 5);
        // Lines run through all 2T SYNC phases first, then all 1T SYNC phases.
        const int mode = i / kPhasesPerHalf;
        const int phase = i % kPhasesPerHalf;
        QCOMPARE(fields[0], mode == 0 ? QByteArray("2T SYNC") : QByteArray("1T SYNC"));
        QCOMPARE(fields[1].toInt(), phase);
        for (int column = 1; column < kTableColumns; ++column) {
            const std::optional<int> value = noiseValue(table.text(phaseRow(mode, phase), column));
            QCOMPARE(fields[column + 1], value ? QByteArray::number(*value) : QByteArray());
        }
    }
}

QTEST_APPLESS_MAIN(TestPhaseAnalysis)
#include "tst_phase_analysis.moc"
