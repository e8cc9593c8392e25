/*
 * Presents the phase table to Qt's views. Table row 0 and column 0 become the headers, the
 * remaining cells shifted by one become the items, and cell (0,0) becomes cornerText. As a table
 * observer, it turns row change notices into header and data change signals, and top-row notices
 * into topRowRequested. Bytes are decoded as UTF-8, falling back to GB18030 and then Latin-1.
 */
#include "phase_table_model.h"

#include "phase/phase_table_text.h"

#include <QBrush>
#include <QColor>
#include <QStringDecoder>

#include <algorithm>

namespace orvix::autophase {

namespace {

// Everything the console writes is ASCII; a loaded file may bring UTF-8, or
// the GBK code page of files from Chinese Windows.
QString decoded(const std::string& bytes)
{
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(view);
    // Any invalid UTF-8 sends the whole text to the next decoder.
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GB18030");
    // GB18030 covers GBK. Latin-1 is the fallback only if that codec is unavailable, and it
    // accepts any bytes.
    return gbk.isValid() ? QString(gbk(view)) : QString::fromLatin1(view);
}

QVariant labelBrush(phase::LabelColour colour)
{
    switch (colour) {
    case phase::LabelColour::Cyan: return QBrush(QColor(0, 255, 255));
    case phase::LabelColour::Yellow: return QBrush(QColor(255, 255, 0));
    case phase::LabelColour::System: break;
    }
    // An empty value for System leaves the view's default background.
    return {};
}

} // namespace

PhaseTableModel::PhaseTableModel(const phase::PhaseTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table)
{
    // table_ is a reference, so the table must outlive the model; the destructor unregisters the
    // model.
    table_.addObserver(*this);
}

PhaseTableModel::~PhaseTableModel()
{
    table_.removeObserver(*this);
}

int PhaseTableModel::rowCount(const QModelIndex& parent) const
{
    // The heading row is a header, not an item row, and this flat table has no children under a
    // valid parent.
    return parent.isValid() ? 0 : phase::kTableRows - 1;
}

int PhaseTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : phase::kTableColumns - 1;
}

QVariant PhaseTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return decoded(phase::cellText(table_.cell(index.row() + 1, index.column() + 1)));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

QVariant PhaseTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool heading = orientation == Qt::Horizontal;
    // Horizontal section s shows heading(s + 1) and vertical section s shows label(s + 1). Only
    // labels carry a background.
    if (role == Qt::DisplayRole)
        return decoded(heading ? table_.heading(section + 1) : table_.label(section + 1));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role == Qt::BackgroundRole && !heading)
        return labelBrush(table_.labelColour(section + 1));
    return {};
}

QString PhaseTableModel::cornerText() const
{
    return decoded(table_.heading(0));
}

// Only texts change, never the shape; a model reset would also drop the
// view's scroll position, which the table keeps.
void PhaseTableModel::rowsChanged(int first, int last)
{
    // The index of the last item column, one less than the item column count.
    constexpr int kLastItemColumn = phase::kTableColumns - 2;
    // Row 0 is the heading row, shown as the horizontal header.
    if (first == 0)
        emit headerDataChanged(Qt::Horizontal, 0, kLastItemColumn);
    // Item rows are the table's value rows, one up.
    const int firstItem = std::max(first, phase::kFirstValueRow) - 1;
    // Example, if value rows start at 1: table rows 0 to 3 give item rows 0 to 2.
    const int lastItem = last - 1;
    if (firstItem <= lastItem) {
        emit headerDataChanged(Qt::Vertical, firstItem, lastItem);
        emit dataChanged(index(firstItem, 0), index(lastItem, kLastItemColumn), {Qt::DisplayRole});
    }
    if (first == 0)
        emit cornerTextChanged();
}

void PhaseTableModel::topRowChanged(int row)
{
    // Table rows are one below item rows, so the row is shifted down by one.
    emit topRowRequested(row - 1);
}

} // namespace orvix::autophase
