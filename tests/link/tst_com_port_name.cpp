// Windows' serial port names: which names are COM ports, the form Windows
// opens COM10 and up by, and the order the port list shows them in.

#include "link/com_port_name.h"

#include <QTest>

using namespace orvix::link;

// Registers std::optional<int> with Qt's metatype system, so that it can be a QTest data column
// and QCOMPARE can compare it in numberOfAName.
Q_DECLARE_METATYPE(std::optional<int>)

class TestComPortName : public QObject {
    Q_OBJECT
private slots:
    void numberOfAName_data();
    void numberOfAName();
    void pathWindowsOpens_data();
    void pathWindowsOpens();
    void portsInNumberOrder();
};

void TestComPortName::numberOfAName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<int>>("number");

    QTest::newRow("first") << "COM1" << std::optional<int>(1);
    QTest::newRow("as typed in lower case") << "com5" << std::optional<int>(5);
    QTest::newRow("mixed case") << "Com12" << std::optional<int>(12);
    QTest::newRow("last") << "COM256" << std::optional<int>(256);
    QTest::newRow("past the last") << "COM257" << std::optional<int>();
    QTest::newRow("zero") << "COM0" << std::optional<int>();
    QTest::newRow("leading zero") << "COM05" << std::optional<int>();
    QTest::newRow("no number") << "COM" << std::optional<int>();
    QTest::newRow("sign") << "COM+3" << std::optional<int>();
    QTest::newRow("trailing space") << "COM3 " << std::optional<int>();
    QTest::newRow("an entry's note") << "COM3 used" << std::optional<int>();
    QTest::newRow("prefixed") << "\\\\.\\COM12" << std::optional<int>();
    QTest::newRow("another device") << "LPT1" << std::optional<int>();
    QTest::newRow("POSIX device") << "/dev/ttyS0" << std::optional<int>();
}

void TestComPortName::numberOfAName()
{
    QFETCH(QString, name);
    QFETCH(std::optional<int>, number);
    QCOMPARE(comPortNumber(name.toStdString()), number);
}

void TestComPortName::pathWindowsOpens_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");

    QTest::newRow("COM1 as it is") << "COM1" << "COM1";
    QTest::newRow("COM9 as it is") << "COM9" << "COM9";
    QTest::newRow("COM10 prefixed") << "COM10" << "\\\\.\\COM10";
    QTest::newRow("COM256 prefixed") << "COM256" << "\\\\.\\COM256";
    QTest::newRow("lower case keeps its case") << "com42" << "\\\\.\\com42";
    QTest::newRow("already prefixed") << "\\\\.\\COM12" << "\\\\.\\COM12";
    QTest::newRow("no COM port") << "COM300" << "COM300";
    QTest::newRow("POSIX device") << "/dev/ttyUSB0" << "/dev/ttyUSB0";
}

void TestComPortName::pathWindowsOpens()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(QString::fromStdString(comPortDevicePath(name.toStdString())), path);
}

void TestComPortName::portsInNumberOrder()
{
    // Only names that comPortNumber accepts are kept, so LPT1 and CNCA0 drop out. The rest are
    // sorted by number, not by text, so COM10 comes after COM3 although as a string it sorts
    // before COM2.
    const std::vector<std::string> listed{"COM10", "COM2", "LPT1", "COM256", "COM1", "CNCA0", "COM3"};
    const std::vector<std::string> ordered{"COM1", "COM2", "COM3", "COM10", "COM256"};
    QCOMPARE(comPortsInOrder(listed), ordered);
    // An empty listing yields an empty result rather than failing.
    QCOMPARE(comPortsInOrder({}), std::vector<std::string>());
}

QTEST_APPLESS_MAIN(TestComPortName)
#include "tst_com_port_name.moc"
