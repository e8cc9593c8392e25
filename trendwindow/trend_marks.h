#pragma once

#include "trend/decimation.h"

#include <QWidget>

namespace orvix::trendwindow {

// The strip under the trend's plot: for each channel its alarm (red, tall)
// and its four status bits (blue, a row each), marked in every pixel column
// where a frame had them set, aligned with the plot's columns.
class TrendMarks final : public QWidget {
    Q_OBJECT
public:
    explicit TrendMarks(QWidget* parent);

    // `left`: where the plot's first column stands in this widget.
    void showMarks(trend::MarkColumns marks, int left);
    const trend::MarkColumns& marks() const { return marks_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    trend::MarkColumns marks_;
    int left_ = 0;
};

} // namespace orvix::trendwindow
