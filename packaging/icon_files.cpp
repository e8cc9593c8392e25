// orvix-icon-files DIR NAME SIZE...: writes the console's icon for the hicolor
// theme under DIR (scalable/apps/NAME.svg and SIZExSIZE/apps/NAME.png for each
// SIZE), painted by the
// same code that paints the window icon, so the installed files show what the
// window shows.

#include "ui/app_icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

bool writeSvg(const QString& path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(32, 32));
    svg.setViewBox(QRect(0, 0, 32, 32));
    svg.setTitle(QStringLiteral("Orvix debugger"));
    svg.setDescription(QStringLiteral("Signal and noise bars of three channels and an alarm lamp"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    orvix::ui::paintAppIcon(painter, 32);
    return painter.end();
}

bool writePng(const QString& path, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    orvix::ui::paintAppIcon(painter, size);
    painter.end();
    return image.save(path, "PNG");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    // Painting needs a GUI application; it needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);

    bool ok = root.mkpath(QStringLiteral("scalable/apps")) &&
              writeSvg(root.filePath(QStringLiteral("scalable/apps/%1.svg").arg(name)));
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QString dir = QStringLiteral("%1x%1/apps").arg(size);
        ok = ok && size > 0 && root.mkpath(dir) &&
             writePng(root.filePath(QStringLiteral("%1/%2.png").arg(dir, name)), size);
    }
    if (!ok)
        std::fprintf(stderr, "%s: cannot write the icon files under %s\n", argv[0], argv[1]);
    return ok ? 0 : 1;
}
