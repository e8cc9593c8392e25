// The start-up floor: a bare Qt Widgets window of the console's size, shown
// and reported the same way as the console.
//   orvix-bench-window WIDTH HEIGHT

#include "startup_report.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    const QStringList args = QApplication::arguments();
    if (args.size() == 3)
        window.setFixedSize(args[1].toInt(), args[2].toInt());
    window.setWindowTitle(QStringLiteral("bare"));
    orvix::bench::reportStartup(window);
    window.show();
    return QApplication::exec();
}
