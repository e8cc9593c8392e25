/*
 * Checks the command-line parser and the setting-name and value conversions it relies on. Each
 * parser test splits a line into words and passes them, with an optional port value from the
 * environment, to parseCommandLine. It then checks which alternative of the result came back: an
 * Invocation, a UsageError with an English message, ShowHelp with its text, or ShowVersion. Each
 * `_data` slot adds rows that the slot of the same name without `_data` reads with QFETCH. The
 * last tests call fieldNamed, nameOf, parseValue and valueText directly, without the parser.
 */
#include "cli/command_line.h"
#include "unit/setting_names.h"

#include <QRegularExpression>
#include <QTest>

using namespace orvix::cli;
using namespace orvix::unit;
using orvix::unit::Field;

namespace {

// The line is split on single spaces with empty pieces dropped, so runs of spaces give no empty
// arguments. The '~' replacement happens after the split, so the resulting space stays inside one
// argument: "very~low" becomes the single argument "very low".
std::vector<std::string> words(const QString& line)
{
    std::vector<std::string> args;
    // The loop variable is a copy, so replace can change it without touching the split list.
    for (QString word : line.split(u' ', Qt::SkipEmptyParts))
        args.push_back(word.replace(u'~', u' ').toStdString());  // '~' stands for a space inside a word
    return args;
}

// The invocation the line gives, or a test failure.
Invocation invocationOf(const QString& line, const QString& environment = {})
{
    // The environment string is the port value a user would set in the environment; the default
    // empty QString gives an empty std::string, meaning no such value.
    const ParsedCommandLine parsed = parseCommandLine(words(line), environment.toStdString());
    // A usage error is only logged, not failed here. The caller then gets a default Invocation,
    // its comparisons fail, and this warning shows the parser's reason.
    if (const auto* error = std::get_if<UsageError>(&parsed))
        qWarning("usage error: %s", error->message.english().c_str());
    const auto* invocation = std::get_if<Invocation>(&parsed);
    // Any result other than an Invocation, including help or version, also yields a default
    // Invocation.
    return invocation ? *invocation : Invocation{};
}

} // namespace

// Qt Test runs each private slot as one test function.
class TestCliCommandLine : public QObject {
    Q_OBJECT
private slots:
    void optionsStandBeforeOrAfterTheCommand_data();
    void optionsStandBeforeOrAfterTheCommand();
    void portComesFromOptionEnvironmentOrSimulation_data();
    void portComesFromOptionEnvironmentOrSimulation();
    void usageErrors_data();
    void usageErrors();
    void helpAndVersion_data();
    void helpAndVersion();
    void writeTakesPresetsAndSettingsInOrder();
    void monitorOptions();
    void logGoesWithEveryCommandThatOpensThePort_data();
    void logGoesWithEveryCommandThatOpensThePort();
    void settingNamesRoundTrip();
    void valuesParse_data();
    void valuesParse();
    void valuesShowAsThePanelShowsThem_data();
    void valuesShowAsThePanelShowsThem();
};

// The same read invocation in three word orders, one using the --port=PATH form. Options are
// accepted before, after and on both sides of the command.
void TestCliCommandLine::optionsStandBeforeOrAfterTheCommand_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("after") << "read --port /dev/ttyUSB0 --json";
    QTest::newRow("before") << "--port /dev/ttyUSB0 --json read";
    QTest::newRow("around") << "--json read --port=/dev/ttyUSB0";
}

void TestCliCommandLine::optionsStandBeforeOrAfterTheCommand()
{
    QFETCH(QString, line);
    const Invocation invocation = invocationOf(line);
    QCOMPARE(invocation.command, Command::Read);
    QCOMPARE(invocation.port, std::string("/dev/ttyUSB0"));
    // --json is a switch: its presence alone sets the flag.
    QVERIFY(invocation.json);
    QVERIFY(!invocation.simulate);
}

// Where the port comes from. --port wins over the environment, and --simulate wins over it too
// while leaving the port empty. ports needs no port but keeps one if given.
void TestCliCommandLine::portComesFromOptionEnvironmentOrSimulation_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("simulate");
    QTest::newRow("option") << "read --port /dev/a" << "" << "/dev/a" << false;
    QTest::newRow("environment") << "read" << "/dev/b" << "/dev/b" << false;
    QTest::newRow("option over environment") << "read --port /dev/a" << "/dev/b" << "/dev/a" << false;
    QTest::newRow("simulation over environment") << "read --simulate" << "/dev/b" << "" << true;
    QTest::newRow("ports needs none") << "ports" << "" << "" << false;
    QTest::newRow("ports with one more") << "ports --port /dev/pts/4" << "" << "/dev/pts/4" << false;
}

void TestCliCommandLine::portComesFromOptionEnvironmentOrSimulation()
{
    QFETCH(QString, line);
    QFETCH(QString, environment);
    QFETCH(QString, port);
    QFETCH(bool, simulate);
    const Invocation invocation = invocationOf(line, environment);
    QCOMPARE(invocation.port, port.toStdString());
    QCOMPARE(invocation.simulate, simulate);
}

// Each row pairs a line with the exact English message it must produce. usageErrors passes no
// environment value, so a line can only get a port from --port or --simulate. That is why most
// rows add --simulate: it keeps the missing port from being the complaint.
void TestCliCommandLine::usageErrors_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("nothing") << "" << "no command given";
    QTest::newRow("options only") << "--port /dev/a" << "no command given";
    QTest::newRow("unknown command") << "frobnicate" << "no command is called \"frobnicate\"";
    QTest::newRow("two commands") << "read write --simulate" << "unexpected argument \"write\"";
    // This row and the next have no port source at all, yet their own complaint comes back, not
    // the missing-port one.
    QTest::newRow("unknown option") << "read --colour" << "no option is called --colour";
    QTest::newRow("missing value") << "read --port" << "--port needs a value (PATH)";
    QTest::newRow("value on a switch") << "read --json=yes --simulate" << "--json takes no value";
    QTest::newRow("no port") << "read" << "no port: give --port PATH, set ORVIX_PORT, or use --simulate";
    // A network port name without its :PORT part is refused with the full form spelled out.
    QTest::newRow("network port without its port number")
        << "read --port rfc2217://gate-3"
        << "rfc2217://gate-3 is not a network port name: give rfc2217://HOST:PORT or tcp://HOST:PORT, HOST a name, "
           "an IPv4 address or an IPv6 address in brackets, PORT 1 to 65535";
    QTest::newRow("port and simulation") << "read --simulate --port /dev/a"
                                         << "--port and --simulate do not go together";
    QTest::newRow("option of another command") << "read --simulate --yes" << "--yes does not go with read";
    QTest::newRow("nothing to write") << "write --simulate" << "nothing to write: give --preset, --set or --from";
    // Ranges shown by these rows: phase 0 .. 199, rx_delay 0 .. 800, ch1_snr 20 .. 99.
    QTest::newRow("setting out of range") << "write --simulate --set phase=200"
                                          << "--set: phase: 200 is outside its range 0 .. 199";
    QTest::newRow("RX delay out of range") << "write --simulate --set rx_delay=801"
                                           << "--set: rx_delay: 801 is outside its range 0 .. 800";
    QTest::newRow("setting not a number") << "write --simulate --set ch1_snr=9x"
                                          << "--set: ch1_snr: \"9x\" is not a whole number 20 .. 99";
    QTest::newRow("no such setting") << "write --simulate --set volume=3" << "--set: no setting is called \"volume\"";
    QTest::newRow("no value") << "write --simulate --set phase" << "--set: \"phase\" is not NAME=VALUE";
    QTest::newRow("no such list entry")
        << "write --simulate --set tag_bandwidth=medium"
        << "--set: tag_bandwidth: \"medium\" is none of \"narrow\", \"wide\"";
    // The message lists every preset in this order and with this letter case.
    QTest::newRow("no such preset")
        << "write --simulate --preset extreme"
        << "--preset: no preset is called \"extreme\"; the presets are \"very low\", \"Low\", \"Middle\", "
           "\"High\", \"Very high\"";
    QTest::newRow("bad format") << "monitor --simulate --format xml" << "--format: \"xml\" is none of text, csv, json";
    // The duration must be a plain number above 0: both 0 and a unit suffix such as "5s" are
    // refused.
    QTest::newRow("zero duration") << "monitor --simulate --duration 0"
                                   << "--duration: \"0\" is not a number of seconds above 0";
    QTest::newRow("duration not a number") << "monitor --simulate --duration 5s"
                                           << "--duration: \"5s\" is not a number of seconds above 0";
    QTest::newRow("log without a file") << "read --simulate --log" << "--log needs a value (FILE)";
    // --log belongs only to commands that open the port, so ports refuses it.
    QTest::newRow("log on ports") << "ports --log a.log" << "--log does not go with ports";
}

void TestCliCommandLine::usageErrors()
{
    QFETCH(QString, line);
    QFETCH(QString, complaint);
    // The parser is called directly here so that the UsageError alternative itself is checked.
    const ParsedCommandLine parsed = parseCommandLine(words(line), {});
    const auto* error = std::get_if<UsageError>(&parsed);
    QVERIFY(error);
    QCOMPARE(QString::fromStdString(error->message.english()), complaint);
}

void TestCliCommandLine::helpAndVersion_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("helpStart");  // empty: the version
    QTest::newRow("program") << "--help" << "Usage: orvixctl COMMAND [OPTIONS]";
    QTest::newRow("short") << "-h" << "Usage: orvixctl COMMAND [OPTIONS]";
    QTest::newRow("command") << "scan --help" << "Usage: orvixctl scan [OPTIONS]";
    QTest::newRow("before command") << "--help monitor" << "Usage: orvixctl monitor [OPTIONS]";
    // Help wins over a usage error: "read" alone has no port source.
    QTest::newRow("over a usage error") << "read --help" << "Usage: orvixctl read [OPTIONS]";
    QTest::newRow("version") << "--version" << "";
    // Version wins whether it comes alone, after a command, or in its short form -v.
    QTest::newRow("version with command") << "ports --version" << "";
    QTest::newRow("short version") << "-v" << "";
    QTest::newRow("short version after a command") << "read -v" << "";
}

void TestCliCommandLine::helpAndVersion()
{
    QFETCH(QString, line);
    QFETCH(QString, helpStart);
    const ParsedCommandLine parsed = parseCommandLine(words(line), {});
    if (helpStart.isEmpty()) {
        QVERIFY(std::holds_alternative<ShowVersion>(parsed));
        return;
    }
    const auto* help = std::get_if<ShowHelp>(&parsed);
    QVERIFY(help);
    // QVERIFY2 prints the whole help text when its start does not match.
    QVERIFY2(QString::fromStdString(help->text).startsWith(helpStart), help->text.c_str());
}

// The changes keep the order of the line. First comes ch2_snr=60, then the nine assignments of the
// preset "very low", then sync_mode. "1t sync" matches the list entry "1T SYNC" regardless of
// letter case, giving 1. --from is kept in its own field, apart from the changes.
void TestCliCommandLine::writeTakesPresetsAndSettingsInOrder()
{
    const Invocation invocation =
        invocationOf("write --set ch2_snr=60 --preset very~low --set sync_mode=1t~sync --from a.json --simulate");
    QCOMPARE(invocation.command, Command::Write);
    QCOMPARE(invocation.from, std::optional<std::string>("a.json"));
    Assignments expected{{Field::Snr2, 60}};
    // The preset gives each channel's threshold field 100, and the next two fields in Field order
    // 20 and 95. That holds for all three channels, so the expected list has 1 + 9 + 1 = 11
    // entries.
    for (const Field first : {Field::Threshold1, Field::Threshold2, Field::Threshold3}) {
        const auto at = static_cast<int>(first);
        expected.push_back({first, 100});
        expected.push_back({static_cast<Field>(at + 1), 20});
        expected.push_back({static_cast<Field>(at + 2), 95});
    }
    expected.push_back({Field::SyncMode, 1});
    // Sizes are compared first so that a length mismatch reports both counts.
    QCOMPARE(invocation.changes.size(), expected.size());
    QVERIFY(invocation.changes == expected);
}

// monitor defaults to text output and no duration. "--format json" selects JsonLines, a fractional
// duration such as 2.5 is kept as is, and the --format=csv form works too.
void TestCliCommandLine::monitorOptions()
{
    const Invocation plain = invocationOf("monitor --simulate");
    QCOMPARE(plain.format, MonitorFormat::Text);
    QVERIFY(!plain.durationSeconds);
    const Invocation set = invocationOf("monitor --simulate --format json --duration 2.5");
    QCOMPARE(set.format, MonitorFormat::JsonLines);
    QCOMPARE(set.durationSeconds, std::optional<double>(2.5));
    QCOMPARE(invocationOf("monitor --simulate --format=csv").format, MonitorFormat::Csv);
}

// --log with each of read, write, reset, scan and monitor. It is given before or after the command
// and with a space or '='. The reset row uses --port instead of --simulate, plus --yes.
void TestCliCommandLine::logGoesWithEveryCommandThatOpensThePort_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("read") << "read --simulate --log line.log";
    QTest::newRow("write") << "write --log=line.log --simulate --preset Low";
    QTest::newRow("reset") << "--log line.log reset --yes --port /dev/a";
    QTest::newRow("scan") << "scan --simulate --log line.log";
    QTest::newRow("monitor") << "monitor --log line.log --simulate";
}

void TestCliCommandLine::logGoesWithEveryCommandThatOpensThePort()
{
    QFETCH(QString, line);
    QCOMPARE(invocationOf(line).logFile, std::optional<std::string>("line.log"));
    // Removing "--log line.log" or "--log=line.log" leaves a line that still parses, because every
    // row keeps a port source. It then has no log file.
    QVERIFY(!invocationOf(line.remove(QRegularExpression("--log[ =]line.log"))).logFile);
}

void TestCliCommandLine::settingNamesRoundTrip()
{
    // Every field in record order must map to its name and back to itself.
    for (const Field field : orvix::unit::kFieldsInRecordOrder)
        QCOMPARE(fieldNamed(nameOf(field)), std::optional<Field>(field));
    QCOMPARE(nameOf(Field::RxDelay), std::string_view("rx_delay"));
    QCOMPARE(nameOf(Field::Threshold2), std::string_view("ch2_tag_energy"));
    QCOMPARE(nameOf(Field::Filter3), std::string_view("ch3_filter"));
    QCOMPARE(nameOf(Field::Snr1), std::string_view("ch1_snr"));
    // Name lookup is case-sensitive: the upper-case form of a known name is not found.
    QVERIFY(!fieldNamed("CH1_SNR"));
}

void TestCliCommandLine::valuesParse_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");  // -1: refused
    // List fields take entry texts in any letter case and refuse bare numbers. Antenna entries
    // count from 1, so "TCTCTC" is 1 and "TXRXTX" is 4, while sync entries count from 0. A number
    // outside its field's range, a sign, trailing text, empty text and a value too big for an int
    // are all refused.
    QTest::newRow("antenna counted from 1") << Field::AntennaMode << "TXRXTX" << 4;
    QTest::newRow("antenna first") << Field::AntennaMode << "TCTCTC" << 1;
    QTest::newRow("letter case aside") << Field::AntennaMode << "txrxtx" << 4;
    QTest::newRow("antenna as number") << Field::AntennaMode << "4" << -1;
    QTest::newRow("sync counted from 0") << Field::SyncMode << "1T SYNC" << 1;
    QTest::newRow("bandwidth") << Field::TagBandwidth << "wide" << 1;
    QTest::newRow("RX delay top") << Field::RxDelay << "800" << 800;
    QTest::newRow("RX delay beyond") << Field::RxDelay << "801" << -1;
    QTest::newRow("phase bottom") << Field::Phase << "0" << 0;
    QTest::newRow("negative") << Field::Phase << "-1" << -1;
    QTest::newRow("trailing text") << Field::Phase << "12a" << -1;
    QTest::newRow("empty") << Field::Phase << "" << -1;
    // 0 is below alarm_time's range, though other fields accept it.
    QTest::newRow("alarm time below") << Field::AlarmTime << "0" << -1;
    QTest::newRow("threshold bottom") << Field::Threshold3 << "10" << 10;
    QTest::newRow("filter top") << Field::Filter2 << "25" << 25;
    QTest::newRow("filter beyond") << Field::Filter2 << "26" << -1;
    QTest::newRow("huge") << Field::Snr1 << "99999999999" << -1;
}

void TestCliCommandLine::valuesParse()
{
    QFETCH(Field, field);
    QFETCH(QString, text);
    QFETCH(int, value);
    const ParsedValue parsed = parseValue(field, text.toStdString());
    // A refused value has no value, so value_or(-1) matches the row's -1.
    QCOMPARE(parsed.value.value_or(-1), value);
    // The complaint is empty exactly when the value is accepted.
    QCOMPARE(parsed.complaint.empty(), value >= 0);
}

// A list field shows its entry text, and a value with no entry, antenna 0, falls back to its
// digits. Plain numeric fields show digits.
void TestCliCommandLine::valuesShowAsThePanelShowsThem_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("antenna") << Field::AntennaMode << 4 << "TXRXTX";
    QTest::newRow("sync") << Field::SyncMode << 0 << "2T SYNC";
    QTest::newRow("bandwidth") << Field::TagBandwidth << 0 << "narrow";
    QTest::newRow("antenna without entry") << Field::AntennaMode << 0 << "0";
    QTest::newRow("RX delay") << Field::RxDelay << 800 << "800";
}

void TestCliCommandLine::valuesShowAsThePanelShowsThem()
{
    QFETCH(Field, field);
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(valueText(field, value)), text);
}

// QTEST_GUILESS_MAIN gives the test a main without a GUI application. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestCliCommandLine)
#include "tst_cli_command_line.moc"
