// The metrics server on a real loopback socket: the scrape, the release and
// who may ask for it, and clients that try to hold it: a byte at a time, a
// megabyte of headers, hundreds of connections.

#include "exporter/metrics_server.h"
#include "exporter/metrics_text.h"
#include "exporter/release_rule.h"

#include "fake_fleet.h"
#include "http_client.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <memory>
#include <vector>

using namespace orvix;
using namespace orvix::exporter;
using namespace orvix::testing;
using namespace std::chrono_literals;

namespace {

// Every scrape reads this clock, so the age it reports can be checked exactly: a frame at kNow -
// 250ms gives 0.25 s.
const Instant kNow{std::chrono::hours{5}};

// gate-1 is connected and up, with one frame 250 ms before kNow. The second unit is never
// connected, and its name is its port string, which lets a release form carry a percent-encoded,
// port-shaped name.
std::unique_ptr<FakeFleet> twoUnitFleet()
{
    auto fleet = std::make_unique<FakeFleet>();
    fleet->units = {UnitState({"/dev/ttyUSB0", "gate-1", 1}), UnitState({"rfc2217://gate:2217", "rfc2217://gate:2217", 2})};
    fleet->units[0].connecting();
    fleet->units[0].setUp(true);
    fleet->units[0].statusFrame({}, kNow - 250ms);
    return fleet;
}

// Counts this process's open descriptors by listing /proc/self/fd, so the test needs Linux.
// QDir::System is added so that entries that do not point to regular files, such as sockets, are
// also counted. Only differences between counts are compared.
int openDescriptors()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

} // namespace

class TestMetricsServer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void scrape();
    void requests_data();
    void requests();
    void releaseFromElsewhere_data();
    void releaseFromElsewhere();
    void addressTaken();
    void slowClientIsCut();
    void megabyteOfHeadersIsCut();
    void manyConnections();

private:
    // Binds to loopback port 0 so the system picks a free port, which the tests read back with
    // port(). Each test calls this before it touches server_.
    void serve(ConnectionLimits limits = {});

    // Created fresh for each test function and data row, so the commands it records start empty.
    std::unique_ptr<FakeFleet> fleet_;
    std::unique_ptr<MetricsServer> server_;
};

void TestMetricsServer::init()
{
    fleet_ = twoUnitFleet();
}

void TestMetricsServer::cleanup()
{
    // The server goes first, so it never outlives the fleet it was built on.
    server_.reset();
    fleet_.reset();
}

void TestMetricsServer::serve(ConnectionLimits limits)
{
    // The clock always returns kNow, so the scrape's timing samples match metricsText at kNow
    // exactly.
    server_ = std::make_unique<MetricsServer>(*fleet_, "1.0.0", std::nullopt, limits, [] { return kNow; });
    const std::optional<std::string> failure = server_->listen({"127.0.0.1", 0});
    QVERIFY2(!failure, failure ? failure->c_str() : "");
}

void TestMetricsServer::scrape()
{
    serve();
    // Goes through the full HTTP path: connect, request, and parse the reply.
    const HttpReply reply = httpExchange(server_->port(), getRequest("/metrics"));
    QCOMPARE(reply.status, 200);
    // The head is lowercased, so the header name's case does not matter; the value is the
    // Prometheus text format 0.0.4 content type.
    QVERIFY2(reply.head.toLower().contains("content-type: text/plain; version=0.0.4; charset=utf-8"), reply.head);
    // The body must begin with exactly the text metricsText makes at the same instant.
    const std::string expected = metricsText(fleet_->units, kNow, "1.0.0");
    QCOMPARE(reply.body.left(qsizetype(expected.size())).toStdString(), expected);
    // What follows is the scrape-duration family. Its value changes with each run, so only its
    // HELP line is checked.
    const QByteArray last = reply.body.mid(qsizetype(expected.size()));
    QVERIFY2(last.startsWith("# HELP orvix_exporter_scrape_duration_seconds "), last);
    QVERIFY(reply.body.contains("orvix_unit_status_frame_age_seconds{unit=\"gate-1\"} 0.25\n"));

    // The index page has to link to /metrics.
    const HttpReply index = httpExchange(server_->port(), getRequest("/"));
    QCOMPARE(index.status, 200);
    QVERIFY(index.body.contains("href=\"/metrics\""));
}

void TestMetricsServer::requests_data()
{
    // asked is the single command the fleet recorded, such as "release gate-1 30", or empty if it
    // recorded none.
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("asked");

    // With no minutes given, a release lasts 30 minutes.
    QTest::newRow("release, 30 minutes unless given") << postRequest("/release?unit=gate-1") << 200
                                                      << QByteArray("released gate-1 for 30 minutes\n")
                                                      << "release gate-1 30";
    QTest::newRow("release for 5 minutes") << postRequest("/release?unit=gate-1&minutes=5") << 200
                                           << QByteArray("released gate-1 for 5 minutes\n") << "release gate-1 5";
    // The body uses "minute" when the count is exactly 1.
    QTest::newRow("release for a minute") << postRequest("/release?unit=gate-1&minutes=1") << 200
                                          << QByteArray("released gate-1 for 1 minute\n") << "release gate-1 1";
    QTest::newRow("a form, a port's name as the unit's")
        << postRequest("/release", "unit=rfc2217%3A%2F%2Fgate%3A2217&minutes=1440") << 200
        << QByteArray("released rfc2217://gate:2217 for 1440 minutes\n") << "release rfc2217://gate:2217 1440";
    QTest::newRow("resume") << postRequest("/resume", "unit=gate-1") << 200 << QByteArray("resumed gate-1\n")
                            << "resume gate-1";
    // An unknown name gives 404 with an explaining body, and nothing reaches the fleet.
    QTest::newRow("no such unit") << postRequest("/release?unit=gate-9") << 404
                                  << QByteArray("no unit is called gate-9\n") << "";
    QTest::newRow("resume no such unit") << postRequest("/resume?unit=gate-9") << 404
                                         << QByteArray("no unit is called gate-9\n") << "";
    QTest::newRow("no unit") << postRequest("/release?minutes=5") << 400 << QByteArray("give the unit: unit=NAME\n")
                             << "";
    // Minutes must be whole numbers from 1 to 1440. 0, 1441 and "ten" all get the same message.
    QTest::newRow("0 minutes") << postRequest("/release?unit=gate-1&minutes=0") << 400
                               << QByteArray("minutes=0 is not a whole number of minutes from 1 to 1440\n") << "";
    QTest::newRow("over a day") << postRequest("/release?unit=gate-1&minutes=1441") << 400
                                << QByteArray("minutes=1441 is not a whole number of minutes from 1 to 1440\n") << "";
    QTest::newRow("not a number") << postRequest("/release?unit=gate-1&minutes=ten") << 400
                                  << QByteArray("minutes=ten is not a whole number of minutes from 1 to 1440\n") << "";
    // The wrong method for a path gives 404, just like an unknown path.
    QTest::newRow("a GET releases nothing") << getRequest("/release?unit=gate-1") << 404 << QByteArray() << "";
    QTest::newRow("metrics are only read") << postRequest("/metrics") << 404 << QByteArray() << "";
    QTest::newRow("no such page") << getRequest("/units") << 404 << QByteArray() << "";
}

void TestMetricsServer::requests()
{
    serve();
    QFETCH(QByteArray, request);
    const HttpReply reply = httpExchange(server_->port(), request);
    QFETCH(int, status);
    QCOMPARE(reply.status, status);
    QFETCH(QByteArray, body);
    // A 404 with an empty expected body leaves the reply body unchecked, so the not-found page may
    // say anything.
    if (status != 404 || !body.isEmpty())
        QCOMPARE(reply.body, body);
    QFETCH(QString, asked);
    // The first recorded command must match. An empty string stands for no command.
    QCOMPARE(QString::fromStdString(fleet_->asked.empty() ? std::string() : fleet_->asked.front()), asked);
    // One request never records more than one command.
    QVERIFY(fleet_->asked.size() <= 1);
}

// What the server makes of a client's address and its Authorization header;
// this machine's own sockets all come from loopback, so the addresses of
// elsewhere are taken as the rule sees them.
void TestMetricsServer::releaseFromElsewhere_data()
{
    QTest::addColumn<QString>("address");
    // The "-" mark is turned into std::nullopt in releaseFromElsewhere.
    QTest::addColumn<QString>("authorization");  // "-": none
    QTest::addColumn<QString>("token");          // "-": none given to the exporter
    QTest::addColumn<bool>("taken");

    QTest::newRow("loopback") << "127.0.0.1" << "-" << "-" << true;
    QTest::newRow("loopback, another of its addresses") << "127.3.2.1" << "-" << "-" << true;
    QTest::newRow("IPv6 loopback") << "::1" << "-" << "-" << true;
    QTest::newRow("IPv4 loopback as IPv6") << "::ffff:127.0.0.1" << "-" << "-" << true;
    // With no token given to the exporter, a remote client is refused, even if it sends a Bearer
    // header.
    QTest::newRow("elsewhere, no token given") << "192.0.2.7" << "Bearer s3cret" << "-" << false;
    QTest::newRow("elsewhere as IPv6") << "::ffff:192.0.2.7" << "-" << "s3cret" << false;
    QTest::newRow("elsewhere, without the token") << "192.0.2.7" << "-" << "s3cret" << false;
    QTest::newRow("elsewhere, with the token") << "192.0.2.7" << "Bearer s3cret" << "s3cret" << true;
    // The tokens differ only in the case of one letter, and that is enough to refuse.
    QTest::newRow("elsewhere, a wrong token") << "2001:db8::1" << "Bearer s3creT" << "s3cret" << false;
    // A prefix of the token and the token with more after it are both refused, so the whole value
    // must match.
    QTest::newRow("elsewhere, the token's start") << "192.0.2.7" << "Bearer s3c" << "s3cret" << false;
    QTest::newRow("elsewhere, the token and more") << "192.0.2.7" << "Bearer s3crets" << "s3cret" << false;
    // Only the Bearer scheme is accepted, and a bare token without a scheme is refused.
    QTest::newRow("elsewhere, another scheme") << "192.0.2.7" << "Basic s3cret" << "s3cret" << false;
    QTest::newRow("elsewhere, the token bare") << "192.0.2.7" << "s3cret" << "s3cret" << false;
    QTest::newRow("elsewhere, an empty token") << "192.0.2.7" << "Bearer " << "" << false;
}

// Checks the rule functions directly, because real sockets here only ever come from loopback.
void TestMetricsServer::releaseFromElsewhere()
{
    QFETCH(QString, address);
    QFETCH(QString, authorization);
    QFETCH(QString, token);
    QFETCH(bool, taken);
    const std::string header = authorization.toStdString();
    // "-" means no token was given; anything else becomes the exporter's token.
    const std::optional<std::string> given = token == QLatin1String("-") ? std::nullopt : std::optional(token.toStdString());
    // header lives until the end of the function, so the string_view made from it stays valid
    // through the call.
    QCOMPARE(mayRelease(isFromThisMachine(QHostAddress(address)),
                        authorization == QLatin1String("-") ? std::nullopt : std::optional<std::string_view>(header), given),
             taken);
}

void TestMetricsServer::addressTaken()
{
    serve();
    // Built with only three arguments, so limits and clock take their defaults.
    MetricsServer second(*fleet_, "1.0.0", std::nullopt);
    // Asks for the port the first server already holds, so binding has to fail.
    const std::optional<std::string> failure = second.listen({"127.0.0.1", server_->port()});
    QVERIFY(failure);
    // The check ignores case, because the wording of the error comes from the platform.
    QVERIFY2(QString::fromStdString(*failure).contains(QLatin1String("address is already in use"), Qt::CaseInsensitive),
             failure->c_str());
}

// A byte every 100 ms: cut when its time is up, while a scrape beside it is
// answered at once.
void TestMetricsServer::slowClientIsCut()
{
    // The 600 ms request time is the limit under test. At one byte per 100 ms, the cut comes long
    // before the request is fully sent.
    serve({.connections = 64, .requestBytes = 64 * 1024, .requestTime = 600ms});
    QTcpSocket slow;
    slow.connectToHost(QHostAddress::LocalHost, server_->port());
    QVERIFY(slow.waitForConnected(5000));
    const QByteArray request = getRequest("/metrics");
    QElapsedTimer clock;
    clock.start();
    qsizetype sent = 0;
    bool scraped = false;
    // Stops once the server has closed the socket, or after 5 s as a safeguard.
    while (slow.state() == QAbstractSocket::ConnectedState && clock.elapsed() < 5000) {
        // Sends the next single byte of the request.
        slow.write(request.mid(sent++, 1));
        QTest::qWait(100);
        // A single scrape, sent while the slow client is still open, must be answered within 1 s.
        if (!scraped) {
            QCOMPARE(httpExchange(server_->port(), getRequest("/metrics"), 1000).status, 200);
            scraped = true;
        }
    }
    QCOMPARE(slow.state(), QAbstractSocket::UnconnectedState);
    // Not cut before its time ran out.
    QVERIFY2(clock.elapsed() >= 600, qPrintable(QString::number(clock.elapsed())));
    // The cut came mid-request, so not every byte was sent.
    QVERIFY(sent < request.size());
    QCOMPARE(server_->connections().cut(), std::size_t(1));
    // The server releases the cut connection.
    QVERIFY(QTest::qWaitFor([&] { return server_->connections().openConnections() == 0; }, 2000));
}

// The head of a request that grows past the limit is cut as it comes.
void TestMetricsServer::megabyteOfHeadersIsCut()
{
    // Default limits. The head grows by lines of about 1 KB until it exceeds 1 MiB, all of it
    // before the blank line that ends it.
    serve();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server_->port());
    QVERIFY(client.waitForConnected(5000));
    QByteArray head = "GET /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    while (head.size() < 1024 * 1024)
        head += "X-Filler: " + QByteArray(1000, 'a') + "\r\n";
    client.write(head);
    // The server closes the connection without waiting for the rest of the head.
    QVERIFY(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 5000));
    QCOMPARE(server_->connections().cut(), std::size_t(1));
    QVERIFY(QTest::qWaitFor([&] { return server_->connections().openConnections() == 0; }, 2000));
    // The server still answers ordinary scrapes afterwards.
    QCOMPARE(httpExchange(server_->port(), getRequest("/metrics")).status, 200);
}

// 500 connections that send nothing: the server holds no more than its
// limit, a scrape still gets through, and all is given back when they close.
void TestMetricsServer::manyConnections()
{
    // The 60 s request time keeps timeouts from cutting the idle sockets during the test. Any cuts
    // here come from the 64-connection limit.
    serve({.connections = 64, .requestBytes = 64 * 1024, .requestTime = 60s});
    const int descriptorsBefore = openDescriptors();
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    std::size_t mostOpen = 0;
    for (int i = 0; i < 500; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, server_->port());
        // After every 50 connects, gives the event loop 20 ms to accept, then samples how many
        // connections are open.
        if (i % 50 == 49) {
            QTest::qWait(20);
            mostOpen = std::max(mostOpen, server_->connections().openConnections());
        }
    }
    // Of 500 connections, 436 (500 - 64) must end up cut.
    QVERIFY(QTest::qWaitFor([&] { return server_->connections().cut() >= 500 - 64; }, 10000));
    mostOpen = std::max(mostOpen, server_->connections().openConnections());
    // The peak must be exactly 64. It is never more, and the limit was actually reached.
    QCOMPARE(mostOpen, std::size_t(64));
    // A scrape has to succeed even while the idle sockets hold the limit.
    const HttpReply reply = httpExchange(server_->port(), getRequest("/metrics"));
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.body.contains("orvix_exporter_units 2\n"));

    // Destroying the sockets closes them. The server has to notice and free its side, bringing the
    // descriptor count back to its baseline.
    idle.clear();
    QVERIFY(QTest::qWaitFor([&] { return server_->connections().openConnections() == 0; }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return openDescriptors() <= descriptorsBefore; }, 5000));
}

QTEST_GUILESS_MAIN(TestMetricsServer)
#include "tst_metrics_server.moc"
