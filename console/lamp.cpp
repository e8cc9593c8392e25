#include "lamp.h"

#include "repaint_batch.h"

#include <QEvent>
#include <QPainter>

namespace orvix::console {

namespace {

const QColor kAlarmLit(255, 0, 0);
const QColor kAlarmDark(255, 192, 192);
const QColor kStatusLit(0, 0, 255);
const QColor kStatusDark(192, 192, 255);

} // namespace

Lamp::Lamp(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
}

void Lamp::repaintLamp(RepaintBatch& batch)
{
    if (lit_ == shown_)
        return;
    shown_ = lit_;
    batch.add(*this);
}

QColor Lamp::colour() const
{
    if (kind_ == Kind::Alarm)
        return lit_ ? kAlarmLit : kAlarmDark;
    return lit_ ? kStatusLit : kStatusDark;
}

void Lamp::paintEvent(QPaintEvent*)
{
    if (capturing_)
        return;
    const int diameter = std::min(width(), height()) - 1;
    QRect circle(0, 0, diameter, diameter);
    circle.moveCenter(rect().center());
    QPainter painter(this);
    if (!backdrop_.isNull())
        painter.drawPixmap(0, 0, backdrop_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(colour());
    painter.drawEllipse(circle);
}

void Lamp::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
        dropBackdrop();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void Lamp::moveEvent(QMoveEvent* event)
{
    dropBackdrop();
    QWidget::moveEvent(event);
}

void Lamp::resizeEvent(QResizeEvent* event)
{
    dropBackdrop();
    QWidget::resizeEvent(event);
}

void Lamp::takeBackdrop(const QPixmap& backdrop)
{
    backdrop_ = backdrop;
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Lamp::dropBackdrop()
{
    if (backdrop_.isNull())
        return;
    backdrop_ = QPixmap();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
}

} // namespace orvix::console
