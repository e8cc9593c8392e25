#include "phase_table_view.h"

#include "phase_table_model.h"
#include "ui/twips.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPainter>
#include <QPaintEvent>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <algorithm>

namespace orvix::autophase {

using ui::px;

namespace {

constexpr int kLabelColumnTwips = 1320;
constexpr int kValueColumnTwips = 1000;
constexpr int kRowTwips = 240;
const QColor kBeyondCells(128, 128, 128);
constexpr QRgb kGridLines = qRgb(192, 192, 192);

// The platform's look but for the grid lines, the fixed cells, which are flat
// so that the label colours show exactly, and the strip beyond the last
// heading, which belongs to the area beyond the cells.
class PhaseTableStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Table_GridLineColor)
            return static_cast<int>(kGridLines);
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_HeaderEmptyArea) {
            painter->fillRect(option->rect, kBeyondCells);
            return;
        }
        if (element == CE_HeaderSection) {
            // The header hands a label's colour over as the button brush.
            const QRect& r = option->rect;
            painter->fillRect(r, option->palette.button());
            painter->setPen(option->palette.color(QPalette::Dark));
            painter->drawLine(r.topRight(), r.bottomRight());
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

PhaseTableView::PhaseTableView(PhaseTableModel& model, QWidget* parent) : QTableView(parent), model_(model)
{
    setModel(&model_);
    setEditTriggers(NoEditTriggers);
    // Tab leaves the table for the window's buttons; the arrow keys move in it.
    setTabKeyNavigation(false);
    setWordWrap(false);
    auto* style = new PhaseTableStyle;
    style->setParent(this);
    setStyle(style);

    QHeaderView* headings = horizontalHeader();
    headings->setSectionResizeMode(QHeaderView::Fixed);
    headings->setDefaultSectionSize(px(kValueColumnTwips));
    headings->setDefaultAlignment(Qt::AlignCenter);
    headings->setHighlightSections(false);
    headings->setFixedHeight(px(kRowTwips));
    headings->setStyle(style);

    QHeaderView* labels = verticalHeader();
    labels->setSectionResizeMode(QHeaderView::Fixed);
    labels->setMinimumSectionSize(px(kRowTwips));
    labels->setDefaultSectionSize(px(kRowTwips));
    labels->setDefaultAlignment(Qt::AlignCenter);
    labels->setHighlightSections(false);
    labels->setFixedWidth(px(kLabelColumnTwips));
    labels->setStyle(style);

    corner_ = findChild<QAbstractButton*>();
    if (corner_)
        corner_->installEventFilter(this);
    connect(&model_, &PhaseTableModel::cornerTextChanged, this, [this] {
        if (corner_)
            corner_->update();
    });
    connect(&model_, &PhaseTableModel::topRowRequested, this, &PhaseTableView::showTopRow);
}

void PhaseTableView::showTopRow(int itemRow)
{
    scrollTo(model_.index(itemRow, 0), PositionAtTop);
}

// The top row when the last rows are shown: the first of the rows that fit
// whole into the viewport down to the last.
int PhaseTableView::lastTopRow() const
{
    const QHeaderView* labels = verticalHeader();
    int top = labels->count();
    while (top > 0 && labels->length() - labels->sectionPosition(top - 1) <= viewport()->height())
        --top;
    return top;
}

// At the end of its range the table lines the last row up with the bottom
// edge, which cuts the top row in half under the headings. The range ends
// instead where a whole top row shows the last rows whole.
void PhaseTableView::updateGeometries()
{
    QTableView::updateGeometries();
    QScrollBar* bar = verticalScrollBar();
    bar->setMaximum(std::min(bar->maximum(), lastTopRow()));
}

void PhaseTableView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    QHeaderView* labels = verticalHeader();
    const int whole = labels->sectionPosition(verticalScrollBar()->value());
    if (labels->offset() != whole) {
        labels->setOffset(whole);
        viewport()->update();
    }
}

bool PhaseTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == corner_ && event->type() == QEvent::Paint) {
        paintCorner(*corner_);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void PhaseTableView::paintCorner(QAbstractButton& corner)
{
    QStyleOptionHeader option;
    option.initFrom(&corner);
    option.rect = corner.rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = model_.cornerText();
    option.textAlignment = Qt::AlignCenter;
    QPainter painter(&corner);
    corner.style()->drawControl(QStyle::CE_Header, &option, &painter, &corner);
}

void PhaseTableView::paintEvent(QPaintEvent* event)
{
    {
        const QRect cells(0, 0, horizontalHeader()->length() - horizontalOffset(),
                          verticalHeader()->length() - verticalOffset());
        QPainter painter(viewport());
        for (const QRect& rect : (QRegion(event->rect()) - QRegion(cells)))
            painter.fillRect(rect, kBeyondCells);
    }
    QTableView::paintEvent(event);
}

} // namespace orvix::autophase
