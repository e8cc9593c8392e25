#include "link/network_port_name.h"

#include <QTest>

using namespace orvix::link;

// Registered so NetworkProtocol can be a test-data column and be fetched by QFETCH.
Q_DECLARE_METATYPE(orvix::link::NetworkProtocol)

class NetworkPortNameTest : public QObject {
    Q_OBJECT
private slots:
    void wellFormed_data();
    void wellFormed();
    void refused_data();
    void refused();
};

void NetworkPortNameTest::wellFormed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<NetworkProtocol>("protocol");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("written");  // as networkPortName() writes it back
    QTest::newRow("rfc2217, name") << "rfc2217://gate-3.shop.example:2217" << NetworkProtocol::Rfc2217
                                   << "gate-3.shop.example" << 2217 << "rfc2217://gate-3.shop.example:2217";
    QTest::newRow("tcp, IPv4") << "tcp://192.0.2.7:4001" << NetworkProtocol::RawTcp << "192.0.2.7" << 4001
                               << "tcp://192.0.2.7:4001";
    // The brackets are dropped from the parsed host and restored when the name is written back.
    QTest::newRow("IPv6 in brackets") << "rfc2217://[::1]:7000" << NetworkProtocol::Rfc2217 << "::1" << 7000
                                      << "rfc2217://[::1]:7000";
    QTest::newRow("IPv6 with an IPv4 tail") << "tcp://[::ffff:127.0.0.1]:1" << NetworkProtocol::RawTcp
                                            << "::ffff:127.0.0.1" << 1 << "tcp://[::ffff:127.0.0.1]:1";
    // The scheme is matched without regard to case but written back in lower case. 65535 is the
    // largest port accepted.
    QTest::newRow("scheme in capitals") << "RFC2217://localhost:65535" << NetworkProtocol::Rfc2217 << "localhost"
                                        << 65535 << "rfc2217://localhost:65535";
    QTest::newRow("underscore in a name") << "tcp://rack_4:2000" << NetworkProtocol::RawTcp << "rack_4" << 2000
                                          << "tcp://rack_4:2000";
}

void NetworkPortNameTest::wellFormed()
{
    QFETCH(QString, name);
    QFETCH(NetworkProtocol, protocol);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, written);
    QVERIFY(hasNetworkScheme(name.toStdString()));
    const std::optional<NetworkPortName> parts = parseNetworkPortName(name.toStdString());
    QVERIFY(parts);
    QCOMPARE(parts->protocol, protocol);
    QCOMPARE(QString::fromStdString(parts->host), host);
    QCOMPARE(int(parts->port), port);
    QCOMPARE(QString::fromStdString(networkPortName(*parts)), written);
    // Round trip: the written name must parse to parts equal to the first parse.
    QCOMPARE(parseNetworkPortName(networkPortName(*parts)), parts);
}

void NetworkPortNameTest::refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("networkScheme");  // a network name all the same, never a local device
    QTest::newRow("no port") << "rfc2217://gate-3" << true;
    QTest::newRow("empty port") << "tcp://gate-3:" << true;
    // Port 0 and 65536 lie just outside the accepted range of 1 to 65535.
    QTest::newRow("port 0") << "tcp://gate-3:0" << true;
    QTest::newRow("port too large") << "tcp://gate-3:65536" << true;
    QTest::newRow("port not a number") << "tcp://gate-3:http" << true;
    QTest::newRow("no host") << "rfc2217://:2217" << true;
    QTest::newRow("empty label") << "tcp://gate..shop:2217" << true;
    QTest::newRow("label starts with a hyphen") << "tcp://-gate:2217" << true;
    QTest::newRow("space in the host") << "tcp://gate 3:2217" << true;
    // Without brackets, the address's colons cannot be told apart from the port separator, so the
    // name is refused even though its scheme is recognised.
    QTest::newRow("IPv6 without brackets") << "tcp://::1:2217" << true;
    QTest::newRow("brackets around a name") << "tcp://[gate]:2217" << true;
    QTest::newRow("a path after the port") << "tcp://gate:2217/x" << true;
    QTest::newRow("a local device") << "/dev/ttyUSB0" << false;
    QTest::newRow("another scheme") << "telnet://gate:23" << false;
    QTest::newRow("scheme without slashes") << "tcp:gate:23" << false;
}

void NetworkPortNameTest::refused()
{
    QFETCH(QString, name);
    QFETCH(bool, networkScheme);
    QCOMPARE(hasNetworkScheme(name.toStdString()), networkScheme);
    // Every row must parse to nullopt, whatever hasNetworkScheme says of it.
    QCOMPARE(parseNetworkPortName(name.toStdString()), std::nullopt);
}

QTEST_APPLESS_MAIN(NetworkPortNameTest)
#include "tst_network_port_name.moc"
