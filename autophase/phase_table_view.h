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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void showTopRow(int itemRow);
    int lastTopRow() const;
    void paintCorner(QAbstractButton& corner);

    PhaseTableModel& model_;
    QAbstractButton* corner_ = nullptr;
};

} // namespace orvix::autophase
