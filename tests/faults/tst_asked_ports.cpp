// Ports asked for by name (as with --port) that cannot be opened: each stays
// in the list, and "Connect" says why instead of trying another port.

#include "tests/support/pty_console.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace orvix::testing;

// Checks ports named up front that cannot be opened: a missing path, a folder, a plain file and a
// FIFO, all made in a temporary directory. One console is driven through each in turn. The port
// list must keep all four in the given order. Each "Connect" must give exactly one message naming
// the port and the cause, leave the port closed and show "Not connected".
class AskedPortsTest : public QObject {
    Q_OBJECT
private slots:
    void listedAndExplained();
};

void AskedPortsTest::listedAndExplained()
{
    QTemporaryDir dir;
    const std::string missing = dir.filePath("ttyGONE").toStdString();
    const std::string folder = dir.path().toStdString();
    const std::string file = dir.filePath("notes.txt").toStdString();
    const std::string fifo = dir.filePath("fifo").toStdString();
    QFile notes(QString::fromStdString(file));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    QCOMPARE(mkfifo(fifo.c_str(), 0600), 0);

    PtyConsole console({missing, folder, file, fifo});
    QCOMPARE(console.portEntries(), (std::vector<std::string>{missing, folder, file, fifo}));

    const std::vector<std::pair<std::string, QString>> said = {
        {missing, "the port is not present"},
        {folder, "this is not a serial port"},
        {file, "this is not a serial port"},
        {fifo, "this is not a serial port"},
    };
    for (const auto& [port, cause] : said) {
        // Clearing the presenter's record first makes messages() hold only this port's message, so
        // the count of one holds on every pass.
        console.presenter.informed.clear();
        console.selectPort(port);
        console.click("CommandOpenCom");
        QCOMPARE(console.messages().size(), 1);
        // startsWith lets the message carry more detail after the cause.
        QVERIFY2(console.messages()[0].startsWith(QString::fromStdString("Cannot open " + port + ": " )+ cause),
                 qPrintable(console.messages()[0]));
        QVERIFY(!console.port.isOpen());
        QCOMPARE(console.statusText(), "Not connected");
    }
}

QTEST_MAIN(AskedPortsTest)
#include "tst_asked_ports.moc"
