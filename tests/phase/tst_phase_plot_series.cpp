/*
 * Checks how one channel of one sync half becomes plot runs: consecutive measured phases form a
 * run of (phase, value) pairs, and a data error or an unmeasured phase ends it. The fill helper
 * writes cells from compact "phase:value" strings into the 2T SYNC half. noiseRuns takes the
 * table, a sync mode (0 for 2T, 1 for 1T) and a channel, where channel k reads column k + 1. A
 * separate test checks that rowPlace and phaseRow map rows and (sync mode, phase) pairs both ways.
 */
#include "phase/phase_analysis.h"
#include "phase/phase_plot_series.h"
#include "phase/phase_table_text.h"

#include <QTest>

using namespace orvix::phase;

// Needed before std::vector<PlotRun> can be a QTest data column.
Q_DECLARE_METATYPE(std::vector<PlotRun>)

namespace {

// "p:v" fills phase p of the 2T SYNC half with v in CH2 and 1 in CH1 and CH3;
// "p:e" writes "data error" there.
void fill(PhaseTable& table, const QStringList& cells)
{
    for (const QString& cell : cells) {
        const QStringList parts = cell.split(':');
        const int row = phaseRow(0, parts[0].toInt());
        // "e" marks a data error in all three columns of that phase.
        const bool error = parts[1] == "e";
        for (int column = 1; column < kTableColumns; ++column) {
            // Only column 2, which is channel 1 in noiseRuns, gets the given value, so a wrong
            // column shows up as runs of 1.
            const PhaseCell value = PhaseCell::measured(std::uint8_t(column == 2 ? parts[1].toInt() : 1));
            table.setCell(row, column, error ? PhaseCell::dataError() : value);
        }
    }
}

} // namespace

class TestPhasePlotSeries : public QObject {
    Q_OBJECT
private slots:
    void runsOfOneChannel_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<std::vector<PlotRun>>("runs");

        QTest::newRow("nothing measured") << QStringList{} << std::vector<PlotRun>{};
        QTest::newRow("a scan under way") << QStringList{"0:30", "1:31", "2:29"}
                                          << std::vector<PlotRun>{{{0, 30}, {1, 31}, {2, 29}}};
        // The error at phase 4 splits the measurements into two runs: phase 3 alone, then phases 5
        // and 6.
        QTest::newRow("a data error breaks the line")
            << QStringList{"3:30", "4:e", "5:40", "6:41"} << std::vector<PlotRun>{{{3, 30}}, {{5, 40}, {6, 41}}};
        QTest::newRow("an unmeasured phase breaks the line")
            << QStringList{"0:7", "2:9"} << std::vector<PlotRun>{{{0, 7}}, {{2, 9}}};
        // The runs come out in phase order, not fill order. Phase 0 stands alone because phase 1
        // is unmeasured, and the values 0 and 255 are still plotted.
        QTest::newRow("both ends of the half") << QStringList{"198:10", "199:0", "0:255"}
                                               << std::vector<PlotRun>{{{0, 255}}, {{198, 10}, {199, 0}}};
    }
    void runsOfOneChannel()
    {
        QFETCH(QStringList, cells);
        QFETCH(std::vector<PlotRun>, runs);
        PhaseTable table;
        table.initialise();
        fill(table, cells);
        // This reads sync mode 0, the 2T SYNC half, and channel 1, which is column 2.
        QVERIFY(noiseRuns(table, 0, 1) == runs);
        QVERIFY(noiseRuns(table, 1, 1).empty());  // the 1T SYNC half holds nothing
    }

    void eachChannelAndModeReadsItsOwnCells()
    {
        PhaseTable table;
        table.initialise();
        // Column c gets 11 * c, so channels 0, 1 and 2 expect 11, 22 and 33 at 1T SYNC phase 50.
        for (int column = 1; column < kTableColumns; ++column)
            table.setCell(phaseRow(1, 50), column, PhaseCell::measured(std::uint8_t(11 * column)));
        // Text that is not a number, at 2T phase 50 in column 3, must give no run; the check below
        // reads that column as channel 2 of mode 0.
        setTableText(table, phaseRow(0, 50), 3, "noise");  // a loaded file may hold any text
        for (int channel = 0; channel < 3; ++channel)
            QVERIFY((noiseRuns(table, 1, channel) == std::vector<PlotRun>{{{50, 11 * (channel + 1)}}}));
        QVERIFY(noiseRuns(table, 0, 2).empty());
    }

    void rowPlaces_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("syncMode");
        QTest::addColumn<int>("phase");
        // Rows 1 to 200 hold 2T SYNC phases 0 to 199, and rows 201 to 400 hold 1T SYNC phases 0 to
        // 199.
        QTest::newRow("first 2T SYNC") << 1 << 0 << 0;
        QTest::newRow("last 2T SYNC") << 200 << 0 << 199;
        QTest::newRow("first 1T SYNC") << 201 << 1 << 0;
        QTest::newRow("last 1T SYNC") << 400 << 1 << 199;
    }
    void rowPlaces()
    {
        QFETCH(int, row);
        QFETCH(int, syncMode);
        QFETCH(int, phase);
        const RowPlace place = rowPlace(row);
        QCOMPARE(place.syncMode, syncMode);
        QCOMPARE(place.phase, phase);
        // Mapping the place back must give the same row, so the two functions stay inverse.
        QCOMPARE(phaseRow(place.syncMode, place.phase), row);
    }
};

QTEST_APPLESS_MAIN(TestPhasePlotSeries)
#include "tst_phase_plot_series.moc"
