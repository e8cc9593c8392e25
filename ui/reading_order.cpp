#include "reading_order.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace orvix::ui {

namespace {

// The widget's direct child widgets in reading order.
std::vector<QWidget*> childrenInReadingOrder(const QWidget& parent)
{
    std::vector<QWidget*> children;
    for (QObject* child : parent.children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            children.push_back(widget);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    // Rows: each starts at a widget whose top is below the row's first one
    // by more than half that one's height; within a row, left to right.
    auto rowStart = children.begin();
    while (rowStart != children.end()) {
        const int rowTop = (*rowStart)->y();
        const int tolerance = (*rowStart)->height() / 2;
        const auto rowEnd = std::find_if(rowStart, children.end(),
                                         [&](const QWidget* w) { return w->y() - rowTop > tolerance; });
        std::stable_sort(rowStart, rowEnd, [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        rowStart = rowEnd;
    }
    return children;
}

void collectTabStops(const QWidget& parent, std::vector<QWidget*>& stops)
{
    for (QWidget* child : childrenInReadingOrder(parent)) {
        // A control's own parts (a table's scroll bars) are not stops of their own.
        if ((child->focusPolicy() & Qt::TabFocus) != 0 && !child->focusProxy())
            stops.push_back(child);
        else
            collectTabStops(*child, stops);
    }
}

} // namespace

void orderTabsByReading(QWidget& window)
{
    std::vector<QWidget*> stops;
    collectTabStops(window, stops);
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

} // namespace orvix::ui
