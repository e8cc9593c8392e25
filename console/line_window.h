#pragma once

#include "trace/line_counters.h"

#include <QDialog>
#include <QTimer>

#include <chrono>

class QLabel;

namespace orvix::console {

// The "Line" window: the link's counters for the connection, read again about
// twice a second while the window shows, and "Copy" to take them elsewhere.
class LineWindow final : public QDialog {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRefresh{500};

    LineWindow(const trace::LineCounters& counters, QWidget* parent);

    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void copy();

    const trace::LineCounters& counters_;
    QLabel* text_ = nullptr;
    QTimer refresh_;
};

} // namespace orvix::console
