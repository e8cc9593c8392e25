#pragma once

#include <QTableView>

class QAbstractButton;

namespace orvix::autophase {

class PhaseTableModel;

// The grid's look: the label column 1320 twips wide and the value columns
// 1000, everything centred, light grey grid lines and dark grey beyond the
// last cells. The corner button shows the corner cell's text.
class PhaseTableView final : public QTableView {
    Q_OBJECT
public:
    PhaseTableView(PhaseTableModel& model, QWidget* parent);

    // The table's top row is kept here so that it holds while the view is
    // hidden, when a scroll would be measured against no size at all.
    void showTopRow(int itemRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void paintCorner(QAbstractButton& corner);

    PhaseTableModel& model_;
    QAbstractButton* corner_ = nullptr;
    int topItemRow_ = 0;
};

} // namespace orvix::autophase
