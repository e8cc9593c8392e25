#include "console_font.h"

namespace orvix::ui {

namespace {

const QString kFamily = QStringLiteral("Times New Roman");

QFont timesAt(qreal points)
{
    // Metric-compatible with Times New Roman, so the twip layout still fits.
    QFont::insertSubstitution(kFamily, QStringLiteral("Liberation Serif"));
    QFont font(kFamily);
    font.setPointSizeF(points);
    return font;
}

} // namespace

QFont consoleFont()
{
    return timesAt(9);
}

QFont scaleFont()
{
    return timesAt(6.75);
}

} // namespace orvix::ui
