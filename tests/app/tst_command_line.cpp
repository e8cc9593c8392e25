/*
 * Exercises the console's two command-line readers with data-driven rows. requestedAnswer decides
 * from the argument list whether to print help, help with Qt's options, or the version instead of
 * starting. readOptions turns the arguments into an optional Options and fills a QString with the
 * refusal text whenever it returns nothing. Each test puts a program name in front, so the list
 * reads as argv does. Several rows use Qt's own single-dash options whose letters hold an h or a
 * v, and those must not be read as -h or -v.
 */
#include "app/command_line.h"

#include <QTest>

// Registers the Answer enum with QMetaType so it can be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(orvix::app::Answer)

using namespace orvix;

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void answersWithoutStartingTheConsole_data();
    void answersWithoutStartingTheConsole();
    void readsPortsAndRefusesTheUnexpected_data();
    void readsPortsAndRefusesTheUnexpected();
    void readsTheTrafficLogsFile_data();
    void readsTheTrafficLogsFile();
    void readsTheSimulatedUnitsNoiseBursts_data();
    void readsTheSimulatedUnitsNoiseBursts();
};

void CommandLineTest::answersWithoutStartingTheConsole_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<app::Answer>("answer");

    // An empty argument list asks for nothing, so None lets the console go on to start.
    QTest::newRow("nothing") << QStringList{} << app::Answer::None;
    QTest::newRow("-h") << QStringList{"-h"} << app::Answer::Help;
    // --help is answered even when a port comes before it.
    QTest::newRow("--help after a port") << QStringList{"/dev/ttyUSB0", "--help"} << app::Answer::Help;
    QTest::newRow("--help-all") << QStringList{"--help-all"} << app::Answer::HelpWithQtOptions;
    QTest::newRow("-v") << QStringList{"-v"} << app::Answer::Version;
    // --version is still answered when --simulate precedes it.
    QTest::newRow("--version") << QStringList{"--simulate", "--version"} << app::Answer::Version;
    // Qt's options, whose letters hold a v or an h.
    QTest::newRow("-reverse") << QStringList{"-reverse", "--simulate"} << app::Answer::None;
    // The value after -stylesheet and after -platform is not read as an answer either, so both
    // rows give None.
    QTest::newRow("-stylesheet FILE") << QStringList{"-stylesheet", "dark.qss"} << app::Answer::None;
    QTest::newRow("-platform NAME") << QStringList{"-platform", "offscreen"} << app::Answer::None;
    // A Qt option in front does not hide a later --help.
    QTest::newRow("-reverse and --help") << QStringList{"-reverse", "--help"} << app::Answer::Help;
    // The -stylesheet=FILE form carries its value inside one argument, and the -v after it still
    // gives Version.
    QTest::newRow("-stylesheet and -v") << QStringList{"-stylesheet=dark.qss", "-v"} << app::Answer::Version;
}

void CommandLineTest::answersWithoutStartingTheConsole()
{
    QFETCH(QStringList, arguments);
    QFETCH(app::Answer, answer);
    // The program name is prepended so that the arguments under test start at index 1.
    QCOMPARE(app::requestedAnswer(QStringList{"orvix-console"} + arguments), answer);
}

void CommandLineTest::readsPortsAndRefusesTheUnexpected_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("ports");  // in the order the list shows them
    QTest::addColumn<bool>("simulate");
    QTest::addColumn<QString>("error");      // empty: accepted

    QTest::newRow("nothing") << QStringList{} << QStringList{} << false << "";
    QTest::newRow("--port") << QStringList{"--port", "/dev/pts/3"} << QStringList{"/dev/pts/3"} << false << "";
    QTest::newRow("bare port, as serial tools take it")
        << QStringList{"/dev/ttyUSB0"} << QStringList{"/dev/ttyUSB0"} << false << "";
    // The expected order puts the --port value first, although it is given after the bare ttyS0.
    QTest::newRow("both, and --simulate")
        << QStringList{"--simulate", "ttyS0", "--port", "/dev/pts/3"} << QStringList{"/dev/pts/3", "ttyS0"} << true
        << "";
    // The unknown option is named without its dashes, and no Options come back.
    QTest::newRow("unknown option") << QStringList{"--baud", "9600"} << QStringList{} << false
                                    << "Unknown option 'baud'.";
    QTest::newRow("--port without a path") << QStringList{"--port"} << QStringList{} << false
                                           << "Missing value after '--port'.";
}

void CommandLineTest::readsPortsAndRefusesTheUnexpected()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, ports);
    QFETCH(bool, simulate);
    QFETCH(QString, error);

    QString said;
    // readOptions reports only through said, which stays empty when the arguments are accepted.
    const std::optional<app::Options> options = app::readOptions(QStringList{"orvix-console"} + arguments, said);

    QCOMPARE(said, error);
    // Options exist exactly when nothing was said, so a refusal never comes with partly read
    // options.
    QCOMPARE(options.has_value(), error.isEmpty());
    if (!options)
        return;
    QStringList read;
    // ports holds std::string, so each one is converted before it is compared with the QStringList
    // column.
    for (const std::string& port : options->ports)
        read << QString::fromStdString(port);
    QCOMPARE(read, ports);
    QCOMPARE(options->simulate, simulate);
}

void CommandLineTest::readsTheTrafficLogsFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("logFile");  // empty: none
    QTest::addColumn<QString>("error");

    QTest::newRow("none") << QStringList{"--simulate"} << "" << "";
    QTest::newRow("--log FILE") << QStringList{"--log", "line.log", "/dev/ttyUSB0"} << "line.log" << "";
    // The = form takes the rest of the argument as the file name, space included.
    QTest::newRow("--log=FILE") << QStringList{"--simulate", "--log=/tmp/a b.log"} << "/tmp/a b.log" << "";
    QTest::newRow("--log without a file") << QStringList{"--log"} << "" << "Missing value after '--log'.";
}

void CommandLineTest::readsTheTrafficLogsFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, logFile);
    QFETCH(QString, error);

    QString said;
    const std::optional<app::Options> options = app::readOptions(QStringList{"orvix-console"} + arguments, said);
    QCOMPARE(said, error);
    if (!options)
        return;
    // value_or("") turns an absent log into an empty name, and the next line then tells "absent"
    // apart from "empty".
    QCOMPARE(QString::fromStdString(options->logFile.value_or("")), logFile);
    QCOMPARE(options->logFile.has_value(), !logFile.isEmpty());
}

void CommandLineTest::readsTheSimulatedUnitsNoiseBursts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("seconds");  // -1: none
    QTest::addColumn<QString>("error");

    QTest::newRow("none") << QStringList{"--simulate"} << -1 << "";
    QTest::newRow("every minute") << QStringList{"--simulate", "--noise-burst", "60"} << 60 << "";
    // A 1-second burst is below the 5..86400 range, so it is refused, and the message quotes both
    // the value and the range.
    QTest::newRow("too often") << QStringList{"--simulate", "--noise-burst=1"} << -1
                               << "invalid value for --noise-burst: '1' (5..86400 seconds)";
    // The option is refused without --simulate even though 60 is in range and a port is given.
    QTest::newRow("without --simulate") << QStringList{"--noise-burst", "60", "/dev/ttyUSB0"} << -1
                                        << "--noise-burst is for the simulated unit: give --simulate too.";
}

void CommandLineTest::readsTheSimulatedUnitsNoiseBursts()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, seconds);
    QFETCH(QString, error);

    QString said;
    const std::optional<app::Options> options = app::readOptions(QStringList{"orvix-console"} + arguments, said);
    QCOMPARE(said, error);
    if (!options)
        return;
    const auto& every = options->simulatedUnit.noiseBurstEvery;
    // noiseBurstEvery is an optional duration; its count() in seconds is compared, with -1
    // standing for no burst, as in the column.
    QCOMPARE(every ? int(every->count()) : -1, seconds);
}

// QTEST_APPLESS_MAIN makes no application object, so both readers must work before one exists.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
