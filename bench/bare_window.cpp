// The start-up floor: a bare Qt Widgets window of the console's size, shown
// and reported the same way as the console.
//   orvix-bench-window WIDTH HEIGHT [--label]
// --label adds one line of text, so that the window pays what any window
// with text pays before its first paint: loading the font database.

#include "startup_report.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    const QStringList args = QApplication::arguments();
    if (args.size() >= 3)
        window.setFixedSize(args[1].toInt(), args[2].toInt());
    if (args.contains(QStringLiteral("--label")))
        new QLabel(QStringLiteral("Port NUM:"), &window);
    window.setWindowTitle(QStringLiteral("bare"));
    orvix::bench::reportStartup(window);
    window.show();
    return QApplication::exec();
}
