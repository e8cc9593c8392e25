// The live floor: a bare QSerialPort reader that only reads and counts.
//   orvix-bench-reader PORT SECONDS [--lateness]
// --lateness adds the event loop's lateness and the resident set before and
// after, for the flood.

#include "lateness_report.h"
#include "process_stats.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace orvix::bench;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: orvix-bench-reader PORT SECONDS [--lateness]\n");
        return 2;
    }
    const bool lateness = args.contains(QStringLiteral("--lateness"));

    QSerialPort port(args[1]);
    port.setBaudRate(QSerialPort::Baud115200);
    if (!port.open(QIODevice::ReadWrite)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(args[1]));
        return 1;
    }
    long long bytes = 0;
    long long reads = 0;
    qint64 largest = 0;
    QObject::connect(&port, &QSerialPort::readyRead, [&] {
        const qint64 got = port.readAll().size();
        bytes += got;
        ++reads;
        largest = std::max(largest, got);
    });

    EventLoopWatch probe;
    const long rssBefore = rssKiB();
    const double cpuBefore = cpuSeconds();
    if (lateness)
        probe.start();
    QTimer::singleShot(static_cast<int>(args[2].toDouble() * 1000), &application, &QCoreApplication::quit);
    QCoreApplication::exec();

    std::printf("cpu_s %.4f\nbytes %lld\nreads %lld\nlargest_read %lld\n", cpuSeconds() - cpuBefore, bytes, reads,
                static_cast<long long>(largest));
    if (lateness) {
        printLateness(probe);
        std::printf("rss_before_kib %ld\nrss_after_kib %ld\n", rssBefore, rssKiB());
    }
    return 0;
}
