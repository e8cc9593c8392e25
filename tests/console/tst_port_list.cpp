/*
 * Tests how the console builds its port list: buildPortList probes each candidate name through a
 * PortProbe, in the given order, and turns the OpenStatus results into list entries. A port held
 * elsewhere is listed with a " used" suffix, and portOfEntry strips that suffix to get the port
 * name back. probeBy wraps a port into a probe that opens the named port and closes it again only
 * when the open succeeded.
 */
#include "console/port_list.h"

#include "tests/support/fake_port.h"

#include <QtTest>

#include <map>

using namespace orvix;
using link::OpenStatus;

class PortListTest : public QObject {
    Q_OBJECT
private slots:
    void listsOpenHeldAndForbiddenPortsInOrder();
    void listsThePortsAskedForWhateverTheyAre();
    void portOfEntry_data();
    void portOfEntry();
    void probeClosesWhatItOpened_data();
    void probeClosesWhatItOpened();
};

void PortListTest::listsOpenHeldAndForbiddenPortsInOrder()
{
    // The probe's answers by name; machine.at throws for a name not in the map, so probing an
    // unlisted name fails the test.
    const std::map<std::string, OpenStatus> machine = {
        {"COM1", OpenStatus::Opened},       {"COM2", OpenStatus::NoSuchPort},
        {"COM3", OpenStatus::HeldElsewhere}, {"COM4", OpenStatus::NoPermission},
        {"COM5", OpenStatus::OtherFailure},  {"COM12", OpenStatus::Opened},
    };
    std::vector<std::string> tried;
    const console::PortProbe probe = [&](const std::string& name) {
        tried.push_back(name);
        return machine.at(name);
    };

    const std::vector<std::string> entries =
        console::buildPortList({"COM1", "COM2", "COM3", "COM4", "COM5", "COM12"}, probe);

    // COM2 (NoSuchPort) and COM5 (OtherFailure) are dropped, COM4 (NoPermission) is kept as is,
    // and COM3 gets " used"; the entries keep the input order.
    QCOMPARE(entries, (std::vector<std::string>{"COM1", "COM3 used", "COM4", "COM12"}));
    // Every candidate is probed exactly once, in order, including the ones that end up dropped.
    QCOMPARE(tried, (std::vector<std::string>{"COM1", "COM2", "COM3", "COM4", "COM5", "COM12"}));
    // No candidates give an empty list.
    QVERIFY(console::buildPortList({}, probe).empty());
}

void PortListTest::listsThePortsAskedForWhateverTheyAre()
{
    const std::map<std::string, OpenStatus> machine = {
        {"/dev/gone", OpenStatus::NoSuchPort},    {"/tmp", OpenStatus::NotASerialPort},
        {"/dev/pts/3", OpenStatus::HeldElsewhere}, {"/dev/broken", OpenStatus::OtherFailure},
        {"ttyS0", OpenStatus::NoSuchPort},         {"ttyUSB0", OpenStatus::Opened},
    };
    // A network port is not tried: that would take the server's line.
    const console::PortProbe probe = [&](const std::string& name) { return machine.at(name); };

    // The third argument names ports kept in the list whatever the probe says, with " used" still
    // added for a held one. The two network names are not in the map, so probing them would throw.
    // ttyS0 is not in this list and is NoSuchPort, so it is dropped.
    const std::vector<std::string> entries = console::buildPortList(
        {"rfc2217://gate-3:2217", "/dev/gone", "/tmp", "/dev/pts/3", "/dev/broken", "tcp://[::1]:4001", "ttyS0",
         "ttyUSB0"},
        probe, {"rfc2217://gate-3:2217", "/dev/gone", "/tmp", "/dev/pts/3", "/dev/broken", "tcp://[::1]:4001"});

    QCOMPARE(entries, (std::vector<std::string>{"rfc2217://gate-3:2217", "/dev/gone", "/tmp", "/dev/pts/3 used",
                                                "/dev/broken", "tcp://[::1]:4001", "ttyUSB0"}));
}

void PortListTest::portOfEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("port");
    QTest::newRow("free") << "COM3" << "COM3";
    QTest::newRow("held") << "COM12 used" << "COM12";
    QTest::newRow("linux name") << "ttyUSB0 used" << "ttyUSB0";
    QTest::newRow("path") << "/dev/pts/7" << "/dev/pts/7";
    // A bare "used" inside a name is left alone; only the " used" suffix is stripped.
    QTest::newRow("used inside a name stays") << "used-port" << "used-port";
}

void PortListTest::portOfEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, port);
    QCOMPARE(QString::fromStdString(console::portOfEntry(entry.toStdString())), port);
}

void PortListTest::probeClosesWhatItOpened_data()
{
    QTest::addColumn<OpenStatus>("status");
    QTest::addColumn<int>("closes");
    QTest::newRow("opens") << OpenStatus::Opened << 1;
    QTest::newRow("held elsewhere") << OpenStatus::HeldElsewhere << 0;
    QTest::newRow("absent") << OpenStatus::NoSuchPort << 0;
}

void PortListTest::probeClosesWhatItOpened()
{
    QFETCH(OpenStatus, status);
    QFETCH(int, closes);
    testing::FakePort port;
    // The fake port's next open reports this status.
    port.nextOpen = {status, {}};

    QCOMPARE(console::probeBy(port)("ttyS4"), status);

    QCOMPARE(port.openedNames, std::vector<std::string>{"ttyS4"});
    // The port is closed only after an open that succeeded, and in every case it ends up not open.
    QCOMPARE(port.closeCount, closes);
    QVERIFY(!port.isOpen());
}

QTEST_GUILESS_MAIN(PortListTest)
#include "tst_port_list.moc"
