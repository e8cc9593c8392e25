/*
 * Checks PhaseTable's layout and how scan points are written into it. initialise writes the
 * heading row, a "2T SYNC n" or "1T SYNC n" label in column 0 of each row, and a label colour per
 * half, leaving value cells as they were. clear must return headings and labels to what a fresh
 * table holds and remove every value. applyScanPoint takes a decoded frame, writes its three
 * channel values or "data error" into one row, moves the top row there, and returns Complete only
 * for a valid point at 1T SYNC phase 199. Points whose phase the table cannot hold change neither
 * cells nor top row.
 */
#include "phase/phase_table.h"
#include "phase/phase_table_text.h"
#include "phase_table_fixtures.h"
#include "tests/support/hex_bytes.h"

#include <QTest>

using namespace orvix::phase;
using orvix::testing::hexBytes;
using orvix::unit::decodeScanPoint;

// Lets ScanNotice be a QTest data column.
Q_DECLARE_METATYPE(orvix::phase::ScanNotice)

namespace {

// A freshly initialised table with values in a few rows of both halves.
PhaseTable filledTable()
{
    PhaseTable table;
    table.initialise();
    // Rows 1, 200, 201 and 400 are the first and last rows of both halves; row 8 is the row that
    // the data-error case writes.
    for (int row : {1, 8, 200, 201, 400}) {
        for (int column = 1; column < kTableColumns; ++column)
            table.setCell(row, column, PhaseCell::measured(77));
    }
    return table;
}

// Cells and label colours in which two tables differ.
QString differences(const PhaseTable& a, const PhaseTable& b)
{
    // Label colours are compared as well as cells; an empty result means the tables match in both.
    QString found = orvix::testing::cellDifferences(a, b);
    for (int row = 0; row < kTableRows; ++row) {
        if (a.labelColour(row) != b.labelColour(row))
            found += QStringLiteral("colour %1 ").arg(row);
    }
    return found;
}

} // namespace

class TestPhaseTable : public QObject {
    Q_OBJECT
private slots:
    void initialiseWritesHeadingsLabelsAndColours_data();
    void initialiseWritesHeadingsLabelsAndColours();
    void initialiseWritesNoValueCells();
    void clearLeavesOnlyHeadingsAndLabels();
    void scanPointFillsItsRow_data();
    void scanPointFillsItsRow();
    void pointsTheTableCannotHoldChangeNothing_data();
    void pointsTheTableCannotHoldChangeNothing();
};

void TestPhaseTable::initialiseWritesHeadingsLabelsAndColours_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("colour");

    // Colours go through the column as int. The heading row keeps the System colour, 2T rows are
    // cyan and 1T rows are yellow.
    const int none = int(LabelColour::System);
    const int cyan = int(LabelColour::Cyan);
    const int yellow = int(LabelColour::Yellow);
    QTest::newRow("headings") << 0 << QStringList{"Phase", "CH1 noise", "CH2 noise", "CH3 noise"} << none;
    QTest::newRow("2T first") << 1 << QStringList{"2T SYNC 0", "", "", ""} << cyan;
    QTest::newRow("2T second") << 2 << QStringList{"2T SYNC 1", "", "", ""} << cyan;
    QTest::newRow("2T last") << 200 << QStringList{"2T SYNC 199", "", "", ""} << cyan;
    QTest::newRow("1T first") << 201 << QStringList{"1T SYNC 0", "", "", ""} << yellow;
    // Row 338 is 201 + 137, so it carries the label for phase 137 of the 1T SYNC half.
    QTest::newRow("1T middle") << 338 << QStringList{"1T SYNC 137", "", "", ""} << yellow;
    QTest::newRow("1T last") << 400 << QStringList{"1T SYNC 199", "", "", ""} << yellow;
}

void TestPhaseTable::initialiseWritesHeadingsLabelsAndColours()
{
    QFETCH(int, row);
    QFETCH(QStringList, texts);
    QFETCH(int, colour);

    PhaseTable table;
    table.initialise();
    for (int column = 0; column < kTableColumns; ++column)
        QCOMPARE(QString::fromStdString(tableText(table, row, column)), texts[column]);
    QCOMPARE(int(table.labelColour(row)), colour);
}

void TestPhaseTable::initialiseWritesNoValueCells()
{
    PhaseTable table = filledTable();
    // Re-initialising a filled table keeps its values, which read back as text with a leading
    // space, here " 77".
    table.initialise();
    QCOMPARE(tableText(table, 8, 2), " 77");
    QCOMPARE(tableText(table, 400, 3), " 77");
}

void TestPhaseTable::clearLeavesOnlyHeadingsAndLabels()
{
    PhaseTable fresh;
    fresh.initialise();
    PhaseTable table = filledTable();
    // Both a heading and a label are edited, so clear must rewrite them as well as remove the
    // values.
    setTableText(table, 0, 0, "Noise");
    setTableText(table, 5, 0, "relabelled");

    table.clear();
    QCOMPARE(differences(table, fresh), QString());
}

void TestPhaseTable::scanPointFillsItsRow_data()
{
    QTest::addColumn<QByteArray>("point");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<ScanNotice>("notice");

    // Bytes the table does not read are 0xAA, so that a wrong offset shows.
    //                                 phase valid sync CH1      CH2         CH3
    QTest::newRow("phase 0, 2T SYNC")
        << QByteArray("FF FF F8  00  01  00  0C AA AA AA  00 AA AA AA  FF") << 1
        << QStringList{" 12", " 0", " 255"} << ScanNotice::Running;
    // Phase byte C7 is 199, so the point lands on row 199 + 1 = 200, the last row of the 2T SYNC
    // half.
    QTest::newRow("phase 199, 2T SYNC")
        << QByteArray("FF FF F8  C7  01  00  01 AA AA AA  02 AA AA AA  03") << 200
        << QStringList{" 1", " 2", " 3"} << ScanNotice::Running;
    // A sync byte of 1 selects the 1T half, so phase 0 goes to row 201.
    QTest::newRow("phase 0, 1T SYNC")
        << QByteArray("FF FF F8  00  01  01  25 AA AA AA  00 AA AA AA  09") << 201
        << QStringList{" 37", " 0", " 9"} << ScanNotice::Running;
    // A valid point at phase 199 of the 1T half fills the table's last row and returns Complete.
    // The CH3 byte C7 reads as " 199".
    QTest::newRow("phase 199, 1T SYNC, completes the scan")
        << QByteArray("FF FF F8  C7  01  01  07 AA AA AA  08 AA AA AA  C7") << 400
        << QStringList{" 7", " 8", " 199"} << ScanNotice::Complete;
    // Sync byte 0x80 counts as 1T, so phase 5 lands on row 201 + 5 = 206.
    QTest::newRow("any non-zero sync byte is the 1T SYNC half")
        << QByteArray("FF FF F8  05  01  80  0A AA AA AA  0B AA AA AA  0C") << 206
        << QStringList{" 10", " 11", " 12"} << ScanNotice::Running;
    // A valid byte of 0 marks a data error, which goes to row phase + 1 = 8 even though the sync
    // byte is 1. All three columns read "data error".
    QTest::newRow("data error in the 1T SYNC half goes to the 2T SYNC row")
        << QByteArray("FF FF F8  07  00  01  0A AA AA AA  0B AA AA AA  0C") << 8
        << QStringList{"data error", "data error", "data error"} << ScanNotice::Running;
    // The data error lands on row 200 and returns Running, so completion needs a valid point at 1T
    // SYNC phase 199.
    QTest::newRow("data error at phase 199 of 1T SYNC does not complete")
        << QByteArray("FF FF F8  C7  00  01  00 AA AA AA  00 AA AA AA  00") << 200
        << QStringList{"data error", "data error", "data error"} << ScanNotice::Running;
    // The bytes after the first 15-byte frame are ignored: only phase 2, at row 3, is written.
    QTest::newRow("a longer block: only the first frame counts")
        << QByteArray("FF FF F8  02  01  00  04 AA AA AA  05 AA AA AA  06  FF FF F8 03 01 00 07") << 3
        << QStringList{" 4", " 5", " 6"} << ScanNotice::Running;
}

void TestPhaseTable::scanPointFillsItsRow()
{
    QFETCH(QByteArray, point);
    QFETCH(int, row);
    QFETCH(QStringList, values);
    QFETCH(ScanNotice, notice);

    PhaseTable table = filledTable();
    // The copy lets the test put the written row back and then require every other cell and colour
    // to be unchanged.
    const PhaseTable before = table;
    QCOMPARE(table.applyScanPoint(*decodeScanPoint(hexBytes(point))), notice);

    // The top row follows the written row, which keeps the newest point in view.
    QCOMPARE(table.topRow(), row);
    for (int column = 1; column < kTableColumns; ++column)
        QCOMPARE(QString::fromStdString(tableText(table, row, column)), values[column - 1]);
    for (int column = 1; column < kTableColumns; ++column)
        table.setCell(row, column, before.cell(row, column));
    QCOMPARE(differences(table, before), QString());
}

void TestPhaseTable::pointsTheTableCannotHoldChangeNothing_data()
{
    QTest::addColumn<QByteArray>("point");

    // Phase byte C8 is 200, one past the last phase a half holds.
    QTest::newRow("phase 200") << QByteArray("FF FF F8  C8  01  00  0C AA AA AA  00 AA AA AA  FF");
    QTest::newRow("phase 255, 1T SYNC") << QByteArray("FF FF F8  FF  01  01  0C AA AA AA  00 AA AA AA  FF");
    QTest::newRow("data error at phase 200") << QByteArray("FF FF F8  C8  00  00  0C AA AA AA  00 AA AA AA  FF");
    // Blocks too short for a point never reach the table: the live monitor
    // reads no point from them (tst_live_monitor).
}

void TestPhaseTable::pointsTheTableCannotHoldChangeNothing()
{
    QFETCH(QByteArray, point);

    PhaseTable table = filledTable();
    // A top row away from every tested row shows whether a rejected point scrolls the table.
    table.setTopRow(42);
    const PhaseTable before = table;

    // A rejected point still returns Running.
    QCOMPARE(table.applyScanPoint(*decodeScanPoint(hexBytes(point))), ScanNotice::Running);
    QCOMPARE(table.topRow(), 42);
    QCOMPARE(differences(table, before), QString());
}

QTEST_APPLESS_MAIN(TestPhaseTable)
#include "tst_phase_table.moc"
