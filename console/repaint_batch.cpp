#include "repaint_batch.h"

#include <QEvent>
#include <QWidget>

namespace orvix::console {

RepaintBatch::RepaintBatch(QWidget& window) : window_(window)
{
    window_.installEventFilter(this);
}

RepaintBatch::~RepaintBatch()
{
    window_.removeEventFilter(this);
}

void RepaintBatch::add(QWidget& widget, const QRect& part)
{
    parts_.push_back({&widget, part});
}

void RepaintBatch::add(QWidget& widget)
{
    add(widget, widget.rect());
}

void RepaintBatch::paint()
{
    if (parts_.empty())
        return;
    marked_ = 1;
    parts_.front().widget->repaint(parts_.front().rect);
    // Where the window had no pass to run (hidden, say), the rest still get
    // the usual later repaint.
    markTheRest();
    parts_.clear();
    marked_ = 0;
}

bool RepaintBatch::eventFilter(QObject*, QEvent* event)
{
    // The window's painting pass starts with this request; while one widget
    // waits in it, marking the others joins them without another request.
    if (event->type() == QEvent::UpdateRequest)
        markTheRest();
    return false;
}

void RepaintBatch::markTheRest()
{
    for (; marked_ < parts_.size(); ++marked_)
        parts_[marked_].widget->update(parts_[marked_].rect);
}

} // namespace orvix::console
