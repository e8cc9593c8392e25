#pragma once

#include "phase/phase_table.h"

#include <QAbstractTableModel>

namespace orvix::autophase {

// The phase table as Qt sees it: the value cells are the model's 400 x 3
// items, the heading row and the label column are its headers, and the
// corner cell is a text of its own.
class PhaseTableModel final : public QAbstractTableModel, private phase::PhaseTableObserver {
    Q_OBJECT
public:
    explicit PhaseTableModel(const phase::PhaseTable& table, QObject* parent = nullptr);
    ~PhaseTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QString cornerText() const;

signals:
    void cornerTextChanged();
    // The item row (table row - 1) to show at the top.
    void topRowRequested(int itemRow);

private:
    void rowsChanged(int first, int last) override;
    void topRowChanged(int row) override;

    const phase::PhaseTable& table_;
};

} // namespace orvix::autophase
