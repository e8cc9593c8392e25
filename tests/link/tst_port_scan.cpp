// The port scan hands the system's port names over on the thread that
// started it, from the event loop, and never after it is gone.

#include "link/port_names.h"
#include "link/port_scan.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <string>
#include <vector>

using namespace orvix;

using Names = std::vector<std::string>;

class PortScanTest : public QObject {
    Q_OBJECT

private slots:
    void namesArriveOnTheStartingThreadThenAtOnce()
    {
        link::PortScan scan({"/dev/given-port"});
        std::vector<Names> calls;
        QThread* thread = nullptr;
        scan.whenFound([&](const Names& names) {
            calls.push_back(names);
            thread = QThread::currentThread();
        });
        QVERIFY(calls.empty());  // not before the event loop turns
        QTRY_COMPARE(calls.size(), std::size_t{1});
        QCOMPARE(thread, QThread::currentThread());
        QCOMPARE(calls[0], link::portNames({"/dev/given-port"}));

        // Asked again once they are in: handed over at once, the same names.
        scan.whenFound([&](const Names& names) { calls.push_back(names); });
        QCOMPARE(calls.size(), std::size_t{2});
        QCOMPARE(calls[1], calls[0]);
    }

    void aScanGoneFirstHandsNothingOver()
    {
        bool called = false;
        {
            link::PortScan scan({"/dev/given-port"});
            scan.whenFound([&](const Names&) { called = true; });
        }
        QCoreApplication::processEvents();  // the worker is done: anything it queued is here
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(PortScanTest)
#include "tst_port_scan.moc"
