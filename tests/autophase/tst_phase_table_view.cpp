// The grid scrolled to a row near the end of the table, as the last points of
// a scan and the scroll bar's end take it: whole rows under the headings.

#include "autophase/phase_table_model.h"
#include "autophase/phase_table_view.h"
#include "ui/console_font.h"
#include "ui/twips.h"

#include <QScrollBar>
#include <QTest>

using namespace orvix::autophase;
using namespace orvix::phase;
using orvix::ui::px;

namespace {

// The grid at its size on the auto-phase window, shown.
struct ShownGrid {
    ShownGrid()
    {
        table.initialise();
        view.setFont(orvix::ui::consoleFont());
        view.resize(px(4695), px(6855));
        view.show();
    }

    // Empty when the top visible row starts at the top edge.
    QString cutRows() const
    {
        const int top = view.rowAt(0);
        const int offset = view.rowViewportPosition(top);
        if (offset != 0)
            return QStringLiteral("item row %1 starts %2 px above the headings").arg(top).arg(-offset);
        return {};
    }

    bool showsWhole(int itemRow) const
    {
        const int y = view.rowViewportPosition(itemRow);
        return y >= 0 && y + view.rowHeight(itemRow) <= view.viewport()->height();
    }

    PhaseTable table;
    PhaseTableModel model{table};
    PhaseTableView view{model, nullptr};
};

} // namespace

class TestPhaseTableView : public QObject {
    Q_OBJECT
private slots:
    void scrollsToWholeRows_data();
    void scrollsToWholeRows();
    void endOfTheScrollBarShowsWholeRows();
};

void TestPhaseTableView::scrollsToWholeRows_data()
{
    QTest::addColumn<int>("row");  // table row scrolled to the top
    QTest::addColumn<int>("top");  // the item row then at the top; -1: as far down as whole rows go

    QTest::newRow("middle") << 200 << 199;
    QTest::newRow("last row") << 400 << -1;
    QTest::newRow("near the end") << 380 << -1;
    QTest::newRow("first") << 1 << 0;
}

void TestPhaseTableView::scrollsToWholeRows()
{
    QFETCH(int, row);
    QFETCH(int, top);

    ShownGrid grid;
    QVERIFY(QTest::qWaitForWindowExposed(&grid.view));
    grid.table.setTopRow(row);

    QCOMPARE(grid.cutRows(), QString());
    QVERIFY(grid.showsWhole(row - 1));
    if (top >= 0)
        QCOMPARE(grid.view.rowAt(0), top);
    else
        QVERIFY(grid.showsWhole(grid.model.rowCount() - 1));
}

void TestPhaseTableView::endOfTheScrollBarShowsWholeRows()
{
    ShownGrid grid;
    QVERIFY(QTest::qWaitForWindowExposed(&grid.view));
    QScrollBar& bar = *grid.view.verticalScrollBar();

    bar.setValue(bar.maximum());
    QCOMPARE(grid.cutRows(), QString());
    QVERIFY(grid.showsWhole(grid.model.rowCount() - 1));

    // One step back from the end moves by one whole row.
    const int lastTop = grid.view.rowAt(0);
    bar.setValue(bar.maximum() - 1);
    QCOMPARE(grid.cutRows(), QString());
    QCOMPARE(grid.view.rowAt(0), lastTop - 1);
}

QTEST_MAIN(TestPhaseTableView)
#include "tst_phase_table_view.moc"
