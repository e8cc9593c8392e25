// The exporter's command line and units file: what is taken, and every
// bad line refused with its number.

#include "exporter/exporter_command_line.h"
#include "exporter/unit_list.h"

#include <QTest>

using namespace orvix::exporter;

// Registers std::vector<std::string> with Qt's meta-type system so it can travel in a QVariant,
// such as a QTest data column.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Splits on single spaces and drops empty pieces, so "" gives no arguments at all (the "nothing"
// row). No argument here can contain a space.
std::vector<std::string> split(const QString& text)
{
    std::vector<std::string> args;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        args.push_back(word.toStdString());
    return args;
}

QString entriesText(const std::vector<UnitEntry>& units)
{
    QStringList lines;
    for (const UnitEntry& unit : units)
        lines << QStringLiteral("%1 %2 %3").arg(unit.line).arg(QString::fromStdString(unit.port), QString::fromStdString(unit.name));
    return lines.join(QLatin1Char('|'));
}

// Renders each complaint as "line: message", with the message in English, joined with '|'.
QString complaintsText(const std::vector<LineComplaint>& complaints)
{
    QStringList lines;
    for (const LineComplaint& complaint : complaints)
        lines << QStringLiteral("%1: %2").arg(complaint.line).arg(QString::fromStdString(complaint.why.english()));
    return lines.join(QLatin1Char('|'));
}

} // namespace

// Table-driven checks: each _data slot fills rows and its partner slot runs once per row.
class TestExporterCommandLine : public QObject {
    Q_OBJECT
private slots:
    void takesWhatIsGiven_data();
    void takesWhatIsGiven();
    void refusesWhatIsWrong_data();
    void refusesWhatIsWrong();
    void helpAndVersion();
    void listenAddresses_data();
    void listenAddresses();
    void unitsFile_data();
    void unitsFile();
    void repeatedUnits_data();
    void repeatedUnits();
};

void TestExporterCommandLine::takesWhatIsGiven_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("unitsFile");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("listen");
    QTest::addColumn<QString>("tokenFile");

    QTest::newRow("a units file, the default address") << "--units /etc/orvix/units" << "/etc/orvix/units" << ""
                                                       << "127.0.0.1:9738" << "";
    // A unit given without =NAME is named by its port, so the port appears twice in its entry.
    QTest::newRow("--unit, named and not") << "--unit /dev/ttyUSB0=gate-1 --unit tcp://192.0.2.41:4001" << ""
                                           << "0 /dev/ttyUSB0 gate-1|0 tcp://192.0.2.41:4001 tcp://192.0.2.41:4001"
                                           << "127.0.0.1:9738" << "";
    QTest::newRow("= forms") << "--units=u.txt --listen=0.0.0.0:9100 --release-token-file=t" << "u.txt" << ""
                             << "0.0.0.0:9100" << "t";
    QTest::newRow("every address") << "--units u --listen :9738" << "u" << "" << ":9738" << "";
    // The host is kept without brackets, so it prints as ::1:9000.
    QTest::newRow("IPv6") << "--units u --listen [::1]:9000" << "u" << "" << "::1:9000" << "";
    QTest::newRow("both a file and units") << "--unit rfc2217://gate-2:2217=gate-2 --units u" << "u"
                                           << "0 rfc2217://gate-2:2217 gate-2" << "127.0.0.1:9738" << "";
    QTest::newRow("a language") << "--lang zh_CN --units u" << "u" << "" << "127.0.0.1:9738" << "";
}

// The parse must yield an ExporterInvocation. If it does not, the failing argument text is
// printed.
void TestExporterCommandLine::takesWhatIsGiven()
{
    QFETCH(QString, args);
    const ExporterCommandLine parsed = parseExporterCommandLine(split(args));
    const auto* invocation = std::get_if<ExporterInvocation>(&parsed);
    QVERIFY2(invocation, qPrintable(args));
    QFETCH(QString, unitsFile);
    QCOMPARE(QString::fromStdString(invocation->unitsFile.value_or("")), unitsFile);
    QFETCH(QString, units);
    QCOMPARE(entriesText(invocation->units), units);
    QFETCH(QString, listen);
    // Host and port are printed as host:port. An empty host, meaning every address, prints as
    // ":9738".
    QCOMPARE(QStringLiteral("%1:%2").arg(QString::fromStdString(invocation->listen.host)).arg(invocation->listen.port),
             listen);
    QFETCH(QString, tokenFile);
    QCOMPARE(QString::fromStdString(invocation->releaseTokenFile.value_or("")), tokenFile);
}

void TestExporterCommandLine::refusesWhatIsWrong_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing") << "" << "no units: give --units FILE or --unit PORT";
    // A listen address alone is still refused: at least one unit source is required.
    QTest::newRow("only an address") << "--listen :9000" << "no units: give --units FILE or --unit PORT";
    QTest::newRow("unknown option") << "--units u --port /dev/ttyS0" << "no option is called --port";
    QTest::newRow("a bare word") << "u.txt" << "unexpected argument \"u.txt\"";
    QTest::newRow("no value") << "--units" << "--units needs a value (FILE)";
    QTest::newRow("empty file name") << "--units=" << "--units: no file name given";
    QTest::newRow("two units files") << "--units a --units b" << "--units may be given once";
    QTest::newRow("a switch with a value") << "--help=1" << "--help takes no value";
    QTest::newRow("a unit that is no port") << "--unit gate-1"
                                            << "--unit: \"gate-1\" is not a port: give a device's path (/dev/ttyUSB0) "
                                               "or a network port name (rfc2217://HOST:PORT, tcp://HOST:PORT)";
    QTest::newRow("a network name without a port")
        << "--unit rfc2217://gate-1"
        << "--unit: rfc2217://gate-1 is not a network port name: give rfc2217://HOST:PORT or tcp://HOST:PORT, "
           "HOST a name, an IPv4 address or an IPv6 address in brackets, PORT 1 to 65535";
    QTest::newRow("an empty name") << "--unit /dev/ttyUSB0=" << "--unit: a unit's name is one word: \"\"";
    QTest::newRow("a host name to listen on")
        << "--units u --listen localhost:9738"
        << "--listen: \"localhost:9738\" is not an address and port: give 127.0.0.1:9738, [::1]:9738 or :9738";
    QTest::newRow("no port to listen on")
        << "--units u --listen 127.0.0.1"
        << "--listen: \"127.0.0.1\" is not an address and port: give 127.0.0.1:9738, [::1]:9738 or :9738";
    QTest::newRow("a language not spoken") << "--units u --lang fr" << "--lang: \"fr\" is none of zh_CN, en";
}

// Every row must parse to an ExporterUsageError. Its English message is compared word for word.
void TestExporterCommandLine::refusesWhatIsWrong()
{
    QFETCH(QString, args);
    const ExporterCommandLine parsed = parseExporterCommandLine(split(args));
    const auto* error = std::get_if<ExporterUsageError>(&parsed);
    QVERIFY2(error, qPrintable(args));
    QFETCH(QString, message);
    QCOMPARE(QString::fromStdString(error->message.english()), message);
}

// -h wins even when placed after valid options. The help text must name each option, the default
// address and the release path.
void TestExporterCommandLine::helpAndVersion()
{
    const ExporterCommandLine help = parseExporterCommandLine({"--units", "u", "-h"});
    QVERIFY(std::holds_alternative<ExporterHelp>(help));
    const std::string& text = std::get<ExporterHelp>(help).text;
    for (const char* option : {"--units FILE", "--unit PORT[=NAME]", "--listen ADDR:PORT", "--release-token-file FILE",
                               "--lang LANG", "-h, --help", "-v, --version", "127.0.0.1:9738", "/release?unit=NAME"})
        QVERIFY2(text.find(option) != std::string::npos, option);
    // Both the short and the long version switch give ExporterVersion.
    QVERIFY(std::holds_alternative<ExporterVersion>(parseExporterCommandLine({"-v"})));
    QVERIFY(std::holds_alternative<ExporterVersion>(parseExporterCommandLine({"--version"})));
}

// parseListenAddress is called directly. Host and port are only checked for rows where the address
// is taken.
void TestExporterCommandLine::listenAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    QTest::newRow("IPv4") << "192.0.2.7:80" << true << "192.0.2.7" << 80;
    QTest::newRow("every address") << ":65535" << true << "" << 65535;
    QTest::newRow("IPv6 in brackets") << "[fe80::1]:9738" << true << "fe80::1" << 9738;
    // A bare IPv6 address is refused; it needs brackets.
    QTest::newRow("IPv6 without brackets") << "::1:9738" << false << "" << 0;
    QTest::newRow("port 0") << "127.0.0.1:0" << false << "" << 0;
    QTest::newRow("port too high") << "127.0.0.1:65536" << false << "" << 0;
    QTest::newRow("a byte too high") << "127.0.0.256:80" << false << "" << 0;
    QTest::newRow("three bytes") << "127.0.1:80" << false << "" << 0;
    QTest::newRow("a name") << "gate:80" << false << "" << 0;
    // A sign before the port is refused, even though +80 would read as a number.
    QTest::newRow("a sign") << "127.0.0.1:+80" << false << "" << 0;
}

void TestExporterCommandLine::listenAddresses()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    const std::optional<ListenAddress> address = parseListenAddress(text.toStdString());
    QCOMPARE(address.has_value(), taken);
    if (!taken)
        return;
    QFETCH(QString, host);
    QFETCH(int, port);
    QCOMPARE(QString::fromStdString(address->host), host);
    QCOMPARE(int(address->port), port);
}

void TestExporterCommandLine::unitsFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("complaints");

    // The README's inventory file, as it is.
    QTest::newRow("an inventory file") << "rfc2217://gate-1.shop.example:2217\nrfc2217://gate-2.shop.example:2217\n"
                                          "tcp://192.0.2.41:4001\n"
                                       << "1 rfc2217://gate-1.shop.example:2217 rfc2217://gate-1.shop.example:2217|"
                                          "2 rfc2217://gate-2.shop.example:2217 rfc2217://gate-2.shop.example:2217|"
                                          "3 tcp://192.0.2.41:4001 tcp://192.0.2.41:4001"
                                       << "";
    QTest::newRow("names, comments, blanks, CR LF")
        << "# the shop's gates\r\n\r\n  /dev/ttyUSB0   entrance  # by the door\r\n\t"
           "tcp://[2001:db8::7]:4001\twarehouse#2\r\n   # the end"
        << "3 /dev/ttyUSB0 entrance|4 tcp://[2001:db8::7]:4001 warehouse#2"
        << "";
    QTest::newRow("no newline at the end") << "/dev/ttyS0" << "1 /dev/ttyS0 /dev/ttyS0" << "";
    // A file with only comments gives neither units nor complaints.
    QTest::newRow("nothing but comments") << "# none yet\n#\n" << "" << "";
    QTest::newRow("every bad line, with its number")
        << "/dev/ttyUSB0 a\nttyUSB1 b\nrfc2217://gate:99999 c\n/dev/ttyUSB2 d e\n\nrfc2217:/gate:2217\n/dev/ttyUSB3\n"
        << "1 /dev/ttyUSB0 a|7 /dev/ttyUSB3 /dev/ttyUSB3"
        << "2: \"ttyUSB1\" is not a port: give a device's path (/dev/ttyUSB0) or a network port name "
           "(rfc2217://HOST:PORT, tcp://HOST:PORT)|"
           "3: rfc2217://gate:99999 is not a network port name: give rfc2217://HOST:PORT or tcp://HOST:PORT, HOST a "
           "name, an IPv4 address or an IPv6 address in brackets, PORT 1 to 65535|"
           "4: more than a port and a name: \"e\"|"
           "6: \"rfc2217:/gate:2217\" is not a port: give a device's path (/dev/ttyUSB0) or a network port name "
           "(rfc2217://HOST:PORT, tcp://HOST:PORT)";
}

// readUnitsText returns units and complaints together. Both are compared so that a bad line can
// neither vanish nor become a unit.
void TestExporterCommandLine::unitsFile()
{
    QFETCH(QString, text);
    const UnitsReading reading = readUnitsText(text.toStdString());
    QFETCH(QString, units);
    QCOMPARE(entriesText(reading.units), units);
    QFETCH(QString, complaints);
    QCOMPARE(complaintsText(reading.complaints), complaints);
}

// Each row lists repeats as "line after first line".
void TestExporterCommandLine::repeatedUnits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("repeats");

    // The same host on a different port number is not a repeat.
    QTest::newRow("none") << "/dev/ttyUSB0\n/dev/ttyUSB1\nrfc2217://gate-1:2217\nrfc2217://gate-1:2218\n" << "";
    QTest::newRow("a port twice") << "/dev/ttyUSB0 a\n/dev/ttyUSB1 b\n/dev/ttyUSB0 c\n" << "3 after 1";
    QTest::newRow("a name twice") << "/dev/ttyUSB0 gate\n/dev/ttyUSB1 gate\n" << "2 after 1";
    // Repeats are found across protocols and regardless of the host's letter case.
    QTest::newRow("a server by either protocol, in any case")
        << "rfc2217://Gate-1:2217 a\n# ...\ntcp://gate-1:2217 b\n" << "3 after 1";
    // A port equal to another unit's name also counts as a repeat.
    QTest::newRow("a port named as another unit's name")
        << "/dev/ttyUSB0 /dev/ttyUSB1\n/dev/ttyUSB1\n" << "2 after 1";
    // Each repeat is reported against the first occurrence, not against the one just before it.
    QTest::newRow("each repeat after its first") << "/dev/a\n/dev/a\n/dev/a\n" << "2 after 1|3 after 1";
}

// The units are read from the text first, and only then searched for repeats.
void TestExporterCommandLine::repeatedUnits()
{
    QFETCH(QString, text);
    QStringList found;
    for (const Repeat& repeat : orvix::exporter::repeatedUnits(readUnitsText(text.toStdString()).units))
        found << QStringLiteral("%1 after %2").arg(repeat.entry.line).arg(repeat.first.line);
    QFETCH(QString, repeats);
    QCOMPARE(found.join(QLatin1Char('|')), repeats);
}

// Only parsing is tested here, so QTEST_APPLESS_MAIN runs the slots without creating an
// application object.
QTEST_APPLESS_MAIN(TestExporterCommandLine)
#include "tst_exporter_command_line.moc"
