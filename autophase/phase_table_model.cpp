#include "phase_table_model.h"

#include <QBrush>
#include <QColor>
#include <QStringDecoder>

namespace orvix::autophase {

namespace {

// Everything the console writes is ASCII; a loaded file may bring UTF-8, or
// the GBK code page of files from Chinese Windows.
QString cellText(const std::string& bytes)
{
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(view);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GB18030");
    return gbk.isValid() ? QString(gbk(view)) : QString::fromLatin1(view);
}

QVariant labelBrush(phase::LabelColour colour)
{
    switch (colour) {
    case phase::LabelColour::Cyan: return QBrush(QColor(0, 255, 255));
    case phase::LabelColour::Yellow: return QBrush(QColor(255, 255, 0));
    case phase::LabelColour::System: break;
    }
    return {};
}

} // namespace

PhaseTableModel::PhaseTableModel(phase::PhaseTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table)
{
    table_.setObserver(this);
}

PhaseTableModel::~PhaseTableModel()
{
    table_.setObserver(nullptr);
}

int PhaseTableModel::rowCount(const QModelIndex& parent) const
{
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
        return cellText(table_.text(index.row() + 1, index.column() + 1));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

QVariant PhaseTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool heading = orientation == Qt::Horizontal;
    if (role == Qt::DisplayRole)
        return heading ? cellText(table_.text(0, section + 1)) : cellText(table_.text(section + 1, 0));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role == Qt::BackgroundRole && !heading)
        return labelBrush(table_.labelColour(section + 1));
    return {};
}

QString PhaseTableModel::cornerText() const
{
    return cellText(table_.text(0, 0));
}

void PhaseTableModel::rowChanged(int row)
{
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, 0, phase::kTableColumns - 2);
        emit cornerTextChanged();
        return;
    }
    emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    emit dataChanged(index(row - 1, 0), index(row - 1, phase::kTableColumns - 2), {Qt::DisplayRole});
}

// Every text may have changed but the shape has not; a model reset would also
// drop the view's scroll position, which the table keeps.
void PhaseTableModel::tableReset()
{
    constexpr int kLastItemRow = phase::kTableRows - 2;
    constexpr int kLastItemColumn = phase::kTableColumns - 2;
    emit headerDataChanged(Qt::Horizontal, 0, kLastItemColumn);
    emit headerDataChanged(Qt::Vertical, 0, kLastItemRow);
    emit dataChanged(index(0, 0), index(kLastItemRow, kLastItemColumn), {Qt::DisplayRole});
    emit cornerTextChanged();
}

void PhaseTableModel::topRowChanged(int row)
{
    emit topRowRequested(row - 1);
}

} // namespace orvix::autophase
