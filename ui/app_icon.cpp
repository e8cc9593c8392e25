/*
 * Draws the program's icon on a 32-unit grid scaled to the requested size, then renders it into
 * transparent pixmaps at 16, 32, 48 and 64 pixels that one QIcon gathers.
 */
#include "app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace orvix::ui {

void paintAppIcon(QPainter& painter, qreal size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling by size/32 lets every length below stay in 32-unit terms: a size of 64 doubles them.
    painter.scale(size / 32.0, size / 32.0);

    painter.setPen(QPen(QColor(20, 30, 60), 1));
    painter.setBrush(QColor(30, 50, 110));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);

    // Signal (blue) and noise (red) bar per channel, as on the main window.
    constexpr qreal kSignal[] = {16, 21, 12};
    constexpr qreal kNoise[] = {6, 9, 5};
    painter.setPen(Qt::NoPen);
    for (int ch = 0; ch < 3; ++ch) {
        // Bars stand on y 26 at x 5, 13 and 21, each noise bar 3.5 units right of its signal bar.
        const qreal x = 5 + ch * 8;
        painter.setBrush(QColor(90, 150, 255));
        painter.drawRect(QRectF(x, 26 - kSignal[ch], 3, kSignal[ch]));
        painter.setBrush(QColor(255, 70, 70));
        painter.drawRect(QRectF(x + 3.5, 26 - kNoise[ch], 2.5, kNoise[ch]));
    }
    // The alarm lamp.
    painter.setBrush(QColor(255, 60, 60));
    painter.drawEllipse(QPointF(25, 7), 3, 3);
    painter.restore();
}

namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintAppIcon(painter, size);
    return pixmap;
}

} // namespace

QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(drawIcon(size));
    return icon;
}

} // namespace orvix::ui
