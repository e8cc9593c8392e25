// orvixctl against its built-in simulated unit (--simulate), as a child
// process: every command, its output formats and its usage errors.

#include "orvixctl_process.h"

#include "phase/phase_analysis.h"
#include "phase/phase_csv.h"
#include "phase/phase_file.h"
#include "phase/phase_file_store.h"
#include "cli/settings_text.h"
#include "sim/unit_engine.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sstream>
#include <sys/stat.h>

using namespace orvix;
using testing::orvixctl;

namespace {

// The expected output for read, reset and write is rendered from this record with the CLI's own
// text functions, so these tests check what orvixctl prints, not the formatting rules themselves.
const unit::SettingsRecord kFactory = sim::UnitEngine::factorySettings();

QByteArray bytesOf(const std::string& text)
{
    return QByteArray::fromStdString(text);
}

// The open result is ignored: a missing file reads as empty and fails the comparison that uses it.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

class TestOrvixctlSimulated : public QObject {
    Q_OBJECT
private slots:
    void readPrintsTheSettings_data();
    void readPrintsTheSettings();
    void writeShowsWhatChanged();
    void resetPrintsTheFactorySettings();
    void resetWithoutTerminalNeedsYes();
    void scanWritesTheConsolesFileAndCsv();
    void monitorStreamsStatusFrames_data();
    void monitorStreamsStatusFrames();
    void portsListTheSimulatedUnitFirst();
    void portsListsTheNamedPort_data();
    void portsListsTheNamedPort();
    void usageErrorsSendNothing_data();
    void usageErrorsSendNothing();
    void missingPortCannotBeOpened();
    void scanOutputsAreCheckedBeforeTheScan_data();
    void scanOutputsAreCheckedBeforeTheScan();
    void scanFileOnStandardOutput_data();
    void scanFileOnStandardOutput();
    void fromTakesOnlyASmallRegularFile_data();
    void fromTakesOnlyASmallRegularFile();
    void failedOutputIsAFailure_data();
    void failedOutputIsAFailure();
    void helpAndVersion();
    void linksNoWidgetLibrary();
};

void TestOrvixctlSimulated::readPrintsTheSettings_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("out");
    // A fresh --simulate unit holds the factory settings, so read must print exactly their text or
    // JSON rendering.
    QTest::newRow("text") << QStringList{"read", "--simulate"} << bytesOf(cli::settingsLines(kFactory));
    // Options placed before the command are accepted as well.
    QTest::newRow("json, options first") << QStringList{"--json", "--simulate", "read"}
                                         << bytesOf(cli::settingsJson(kFactory));
}

void TestOrvixctlSimulated::readPrintsTheSettings()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, out);
    const testing::OrvixctlRun run = orvixctl(args);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, out);
}

void TestOrvixctlSimulated::writeShowsWhatChanged()
{
    // The preset is applied first and the --set values on top: the expected record is the factory
    // one with phase 37, antenna mode 4 and every channel filled with {25, 12, 75}.
    const testing::OrvixctlRun run =
        orvixctl({"write", "--simulate", "--preset", "High", "--set", "phase=37", "--set", "antenna_mode=TXRXTX"});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    unit::SettingsRecord written = kFactory;
    written.phase = 37;
    // antenna_mode is given on the command line by name and stored as the number 4; the check
    // below confirms the name printed for it.
    written.antennaMode = 4;
    written.channels.fill({25, 12, 75});
    QCOMPARE(run.out, bytesOf(cli::settingsChanges(kFactory, written)));
    // TCTCTC is the name printed for the factory antenna mode, the old value on this line.
    QVERIFY(run.out.contains("antenna_mode TCTCTC -> TXRXTX\n"));
}

void TestOrvixctlSimulated::resetPrintsTheFactorySettings()
{
    // --yes stands in for a confirmation; reset then prints the full settings, which must equal
    // the factory ones.
    const testing::OrvixctlRun run = orvixctl({"reset", "--yes", "--simulate"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, bytesOf(cli::settingsLines(kFactory)));
}

void TestOrvixctlSimulated::resetWithoutTerminalNeedsYes()
{
    // With no terminal to confirm at and no --yes, reset refuses with a usage error, exit 2, and
    // prints nothing on stdout.
    const testing::OrvixctlRun run = orvixctl({"reset", "--simulate"});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains("--yes"), run.err);
}

void TestOrvixctlSimulated::scanWritesTheConsolesFileAndCsv()
{
    QTemporaryDir dir;
    const QString out = dir.filePath("scan.txt");
    const QString csv = dir.filePath("scan.csv");
    const testing::OrvixctlRun run = orvixctl({"scan", "--simulate", "--out", out, "--csv", csv});
    QCOMPARE(run.exitCode, 0);

    // The console's "open data" loads it whole, and its "Save data" of the
    // same table gives the same bytes.
    phase::PhaseTable table;
    QCOMPARE(phase::loadPhaseFile(table, out), std::optional(phase::LoadOutcome::Loaded));
    std::ostringstream saved;
    phase::writePhaseFile(table, saved);
    QCOMPARE(fileBytes(out), bytesOf(saved.str()));
    // Row 0 is skipped; in every other row, column 1 must hold a noise reading after a full scan.
    for (int row = 1; row < phase::kTableRows; ++row)
        QVERIFY2(table.cell(row, 1).noise(), qPrintable(QString::number(row)));

    std::ostringstream csvText;
    phase::writePhaseCsv(table, csvText);
    QCOMPARE(fileBytes(csv), bytesOf(csvText.str()));

    // quietestPhases gives two optionals, index 0 for 2T SYNC and index 1 for 1T SYNC, going by
    // the lines checked below; both must be found.
    const auto quietest = phase::quietestPhases(table);
    QVERIFY(quietest[0] && quietest[1]);
    const QStringList lines = run.outLines();
    QCOMPARE(lines.size(), 2);
    // Only the text up to the opening parenthesis is compared; the rest of the line is not
    // checked.
    QVERIFY2(lines[0].startsWith(QStringLiteral("2T SYNC quietest phase: %1 (").arg(quietest[0]->phase)),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("1T SYNC quietest phase: %1 (").arg(quietest[1]->phase)),
             qPrintable(lines[1]));
}

void TestOrvixctlSimulated::monitorStreamsStatusFrames_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("heading");
    // Text and JSON lines have no heading; only CSV starts with a heading row naming the ten
    // fields.
    QTest::newRow("text") << "text" << "";
    QTest::newRow("csv") << "csv"
                         << "time,ch1_signal,ch1_noise,ch2_signal,ch2_noise,ch3_signal,ch3_noise,ch1_status,"
                            "ch2_status,ch3_status";
    QTest::newRow("json lines") << "json" << "";
}

void TestOrvixctlSimulated::monitorStreamsStatusFrames()
{
    QFETCH(QString, format);
    QFETCH(QString, heading);
    const testing::OrvixctlRun run = orvixctl({"monitor", "--simulate", "--duration", "1", "--format", format});
    QCOMPARE(run.exitCode, 0);
    QStringList lines = run.outLines();
    if (!heading.isEmpty())
        QCOMPARE(lines.takeFirst(), heading);
    // The simulated unit sends 10 status frames a second.
    QVERIFY2(lines.size() >= 7 && lines.size() <= 12, qPrintable(QString::number(lines.size())));
    // Times must never go down from one line to the next; starting at -1 lets the first line's
    // time be 0.
    double previous = -1;
    for (const QString& line : lines) {
        double time = 0;
        if (format == u"json") {
            const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
            // Each JSON line is a whole object with ten keys, matching the ten CSV columns.
            QCOMPARE(object.size(), 10);
            time = object["time"].toDouble();
        } else {
            // Text columns are padded with runs of spaces, so they are split on " +"; CSV is split
            // on single commas.
            const QStringList fields = line.split(format == u"csv" ? QRegularExpression(",")
                                                                   : QRegularExpression(" +"));
            QCOMPARE(fields.size(), 10);
            time = fields[0].toDouble();
        }
        // 1.5 s bounds the times for a --duration of 1, with half a second to spare.
        QVERIFY(time >= previous && time <= 1.5);
        previous = time;
    }
    // The stderr summary must count exactly the frames printed.
    QVERIFY2(run.err.contains(QByteArray::number(lines.size()) + " status frames in "), run.err);

    // The link's counters under the summary: one connect, and every frame printed.
    const QString err = QString::fromUtf8(run.err);
    // Returns the number on a line made of two spaces, the counter's name, a colon and the number,
    // or -1 when that line is missing, which fails every check below.
    const auto counter = [&err](const char* name) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^  %1: (\\d+)$").arg(QLatin1String(name)), QRegularExpression::MultilineOption)
                .match(err);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    QCOMPARE(counter("Status frames"), static_cast<int>(lines.size()));
    // Exactly one exchange passes, and all 25 bytes sent belong to the whole session.
    QCOMPARE(counter("Bytes out"), 25);
    // Received bytes must be at least 24 plus 15 for each frame printed: 10 frames need at least
    // 174. More is allowed, since bytes not read as a frame are counted separately below.
    QVERIFY2(counter("Bytes in") >= 24 + 15 * static_cast<int>(lines.size()), qPrintable(err));
    QCOMPARE(counter("Scan points"), 0);
    QCOMPARE(counter("Receive overruns"), 0);
    QCOMPARE(counter("Receive overflows"), 0);
    QCOMPARE(counter("Exchanges passed"), 1);
    QCOMPARE(counter("Exchanges failed"), 0);
    // The wording follows singular and plural, byte or bytes, stretch or stretches, so the regex
    // accepts both forms.
    QVERIFY2(QRegularExpression("^  Not read as a frame: \\d+ bytes? in \\d+ stretch(es)?$", QRegularExpression::MultilineOption)
                 .match(err)
                 .hasMatch(),
             qPrintable(err));
    QVERIFY2(QRegularExpression("^  Last frame's age: \\d+\\.\\d s$", QRegularExpression::MultilineOption)
                 .match(err)
                 .hasMatch(),
             qPrintable(err));
}

void TestOrvixctlSimulated::portsListTheSimulatedUnitFirst()
{
    const testing::OrvixctlRun text = orvixctl({"ports", "--simulate"});
    QCOMPARE(text.exitCode, 0);
    // value(0) gives an empty string when there are no lines, so empty output fails the comparison
    // instead of indexing out of range.
    QCOMPARE(text.outLines().value(0), QStringLiteral("Simulated unit\tfree"));

    const testing::OrvixctlRun json = orvixctl({"ports", "--simulate", "--json"});
    QCOMPARE(json.exitCode, 0);
    const QJsonArray ports = QJsonDocument::fromJson(json.out).array();
    // JSON lists the same ports as the text output, one object for each text line.
    QCOMPARE(ports.size(), text.outLines().size());
    QCOMPARE(ports[0].toObject()["port"].toString(), QStringLiteral("Simulated unit"));
    QCOMPARE(ports[0].toObject()["state"].toString(), QStringLiteral("free"));
}

void TestOrvixctlSimulated::portsListsTheNamedPort_data()
{
    QTest::addColumn<QString>("name");  // in a scratch folder with "folder", "notes.txt" and "fifo"
    QTest::addColumn<QString>("state");
    QTest::newRow("missing") << "ttyGONE" << "missing";
    // A folder, a plain file and a FIFO all exist but are refused as serial ports; only a path
    // that does not exist is reported as missing.
    QTest::newRow("folder") << "folder" << "not a serial port";
    QTest::newRow("file") << "notes.txt" << "not a serial port";
    QTest::newRow("FIFO") << "fifo" << "not a serial port";
}

// --port's port heads the list with its state, whatever that is, in both formats.
void TestOrvixctlSimulated::portsListsTheNamedPort()
{
    QFETCH(QString, name);
    QFETCH(QString, state);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QFile notes(dir.filePath("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    // mkfifo returns 0 on success; the 0600 mode leaves the FIFO to this user.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
    const QString port = dir.filePath(name);

    // Exit 0 even for a missing port: listing ports reports the state and does not fail.
    const testing::OrvixctlRun text = orvixctl({"ports", "--port", port});
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.outLines().value(0), port + '\t' + state);
    const testing::OrvixctlRun json = orvixctl({"ports", "--json"}, port);  // ORVIX_PORT names one too
    QCOMPARE(json.exitCode, 0);
    const QJsonObject first = QJsonDocument::fromJson(json.out).array().first().toObject();
    QCOMPARE(first["port"].toString(), port);
    QCOMPARE(first["state"].toString(), state);
}

void TestOrvixctlSimulated::usageErrorsSendNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("complaint");
    // Each complaint ends with a hint that names the command's help, or the general help when
    // there is no command.
    QTest::newRow("no command") << QStringList{} << QByteArray("orvixctl: no command given\nTry 'orvixctl --help'.\n");
    QTest::newRow("unknown option") << QStringList{"read", "--simulate", "--colour"}
                                    << QByteArray("orvixctl: no option is called --colour\nTry 'orvixctl --help'.\n");
    // ch1_snr's range is 20 .. 99, so 100 is one above it.
    QTest::newRow("out of range") << QStringList{"write", "--simulate", "--set", "ch1_snr=100"}
                                  << QByteArray("orvixctl: --set: ch1_snr: 100 is outside its range 20 .. 99\n"
                                                "Try 'orvixctl write --help'.\n");
    // monitor without --port, ORVIX_PORT or --simulate has nowhere to connect.
    QTest::newRow("no port") << QStringList{"monitor"}
                             << QByteArray("orvixctl: no port: give --port PATH, set ORVIX_PORT, or use --simulate\n"
                                           "Try 'orvixctl monitor --help'.\n");
}

void TestOrvixctlSimulated::usageErrorsSendNothing()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, complaint);
    const testing::OrvixctlRun run = orvixctl(args);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    // All of stderr must equal the complaint, so nothing else is printed before or after it.
    QCOMPARE(run.err, complaint);
}

void TestOrvixctlSimulated::missingPortCannotBeOpened()
{
    // The port is named through ORVIX_PORT, the second argument, instead of --port.
    const testing::OrvixctlRun run = orvixctl({"read"}, QStringLiteral("/dev/orvix-no-such-port"));
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.err.startsWith("orvixctl: cannot open /dev/orvix-no-such-port: the port is not present"), run.err);
}

void TestOrvixctlSimulated::scanOutputsAreCheckedBeforeTheScan_data()
{
    // Paths relative to a scratch folder holding the folder "folder", which
    // holds the file "plain".
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("--out and --csv one file")
        << QStringList{"--out", "x", "--csv", "x"} << 2 << "--out x and --csv x name the same file";
    QTest::newRow("--log and --out one file, spelt apart")
        << QStringList{"--log", "x", "--out", "folder/../x"} << 2 << "--log x and --out folder/../x name the same file";
    // The complaint names --log first, whatever the order on the command line.
    QTest::newRow("--csv and --log one file")
        << QStringList{"--csv", "./x", "--log", "x"} << 2 << "--log x and --csv ./x name the same file";
    QTest::newRow("missing folder") << QStringList{"--out", "none/x"} << 3
                                    << "cannot write the phase data file none/x: No such file or directory";
    QTest::newRow("a folder") << QStringList{"--csv", "folder"} << 3
                              << "cannot write the CSV file folder: Is a directory";
    QTest::newRow("under a file") << QStringList{"--out", "folder/plain/x"} << 3
                                  << "cannot write the phase data file folder/plain/x: Not a directory";
}

// Refused before anything is sent: no traffic log is created, no file left.
void TestOrvixctlSimulated::scanOutputsAreCheckedBeforeTheScan()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, complaint);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QFile plain(dir.filePath("folder/plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QProcess process;
    process.setWorkingDirectory(dir.path());
    QStringList args{"scan", "--simulate"};
    // A traffic log is added unless the row names one, so every row also shows that the log file
    // is not created.
    if (!options.contains("--log"))
        args << "--log" << "traffic.log";
    process.start(QStringLiteral(ORVIXCTL), args + options);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), exitCode);
    // Only the complaint appears on stderr, before any scan output.
    QCOMPARE(process.readAllStandardError(), ("orvixctl: " + complaint + "\n").toUtf8());
    // QDir::Files lists only files, so the folder made above is ignored; an empty list means no
    // log, scan or CSV file was left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestOrvixctlSimulated::scanFileOnStandardOutput_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("csv");
    QTest::newRow("--out -") << QStringList{"--out", "-"} << false;
    // /dev/stdout opened by name still writes into the redirected stdout file.
    QTest::newRow("--csv /dev/stdout, --out a file") << QStringList{"--csv", "/dev/stdout", "--out", "scan.txt"} << true;
}

// stdout, a file here, holds the whole file the option asked for and nothing
// else; the quietest phases go to stderr.
void TestOrvixctlSimulated::scanFileOnStandardOutput()
{
    QFETCH(QStringList, options);
    QFETCH(bool, csv);
    QTemporaryDir dir;
    const QString stdoutFile = dir.filePath("stdout");
    // Only the placeholder scan.txt is made absolute; "-" and /dev/stdout pass through unchanged.
    for (QString& option : options) {
        if (option == "scan.txt")
            option = dir.filePath(option);
    }
    // StandardOutput::File sends the child's stdout to stdoutFile, so stdout is a regular file
    // here, not a pipe.
    const testing::OrvixctlRun run =
        testing::OrvixctlProcess(QStringList{"scan", "--simulate"} + options, {}, testing::StandardOutput::File,
                                 stdoutFile)
            .finish();
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains("2T SYNC quietest phase: "), run.err);
    const QByteArray printed = fileBytes(stdoutFile);
    // When stdout carries the data file, the quietest-phase lines must go to stderr only.
    QVERIFY(!printed.contains("quietest"));
    phase::PhaseTable table;
    // For the CSV row the phase file from scan.txt is loaded and rendered as CSV to give the
    // expected bytes; otherwise stdout itself must load as a phase file and save back to the same
    // bytes.
    if (csv) {
        QCOMPARE(phase::loadPhaseFile(table, dir.filePath("scan.txt")), std::optional(phase::LoadOutcome::Loaded));
        std::ostringstream written;
        phase::writePhaseCsv(table, written);
        QCOMPARE(printed, bytesOf(written.str()));
    } else {
        QCOMPARE(phase::loadPhaseFile(table, stdoutFile), std::optional(phase::LoadOutcome::Loaded));
        std::ostringstream saved;
        phase::writePhaseFile(table, saved);
        QCOMPARE(printed, bytesOf(saved.str()));
    }
    // No file named "-" may appear in the scratch folder.
    QVERIFY(!QFile::exists(dir.filePath("-")));
}

void TestOrvixctlSimulated::fromTakesOnlyASmallRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("complaint");  // %1: the path given
    // /dev/zero never ends, and opening a FIFO for reading with no writer blocks, so both must be
    // refused as not regular files.
    QTest::newRow("endless device") << "/dev/zero" << "orvixctl: --from %1: not a regular file\n";
    QTest::newRow("FIFO without writer") << "fifo" << "orvixctl: --from %1: not a regular file\n";
    QTest::newRow("folder") << "folder" << "orvixctl: --from %1: not a regular file\n";
    // The limit is 1 MiB: 12 bytes of JSON plus 1048576 blanks make 1048588 bytes, just over it,
    // although the content alone is valid.
    QTest::newRow("over 1 MiB") << "large"
                                << "orvixctl: --from %1: larger than 1 MiB: no file of settings is that large\n";
    QTest::newRow("missing") << "missing" << "orvixctl: --from %1: No such file or directory\n";
    // An empty name is a usage error with the write help hint, unlike the other rows, which report
    // the file.
    QTest::newRow("no name") << "" << "orvixctl: --from: no file name given\nTry 'orvixctl write --help'.\n";
}

void TestOrvixctlSimulated::fromTakesOnlyASmallRegularFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, complaint);
    QTemporaryDir dir;
    // Absolute kinds such as /dev/zero and the empty name are used as given; the others name a
    // path in the scratch folder, where "missing" is never created.
    QString path = kind.startsWith('/') || kind.isEmpty() ? kind : dir.filePath(kind);
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (kind == "folder")
        QVERIFY(QDir(dir.path()).mkdir(kind));
    if (kind == "large") {
        // A valid object, padded with blanks past the limit.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"phase\": 3}");
        // The QFile is closed and flushed when it goes out of scope at the end of this block,
        // before orvixctl runs.
        file.write(QByteArray(1024 * 1024, ' '));
    }
    const testing::OrvixctlRun run = orvixctl({"write", "--simulate", "--from", path}, {});
    // Every row here is exit 2, even a missing file, unlike the exit 3 that --out gives.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err), QString(complaint).replace(QStringLiteral("%1"), path));
}

void TestOrvixctlSimulated::failedOutputIsAFailure_data()
{
    using testing::StandardOutput;
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<StandardOutput>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("complaint");  // empty: none about standard output
    // Every write to /dev/full fails with ENOSPC; writing to a closed descriptor fails with EBADF.
    const QByteArray full("orvixctl: standard output: No space left on device\n");
    const QByteArray closed("orvixctl: standard output: Bad file descriptor\n");
    const QList<QStringList> commands{{"read", "--simulate", "--json"},
                                      {"reset", "--simulate", "--yes"},
                                      {"ports", "--simulate"},
                                      {"write", "--simulate", "--set", "phase=3"},
                                      {"scan", "--simulate"},
                                      {"monitor", "--simulate", "--duration", "0.5"}};
    // For every command, failing to write stdout is exit 1 and ends stderr with the system's
    // reason.
    for (const QStringList& args : commands)
        QTest::addRow("%s to /dev/full", qPrintable(args[0])) << args << StandardOutput::File << 1 << full;
    QTest::newRow("help to /dev/full") << QStringList{"--help"} << StandardOutput::File << 1 << full;
    QTest::newRow("version to /dev/full") << QStringList{"--version"} << StandardOutput::File << 1 << full;
    QTest::newRow("read, stdout closed") << commands[0] << StandardOutput::Closed << 1 << closed;
    // As `| head` leaves it: quiet, and not a failure of the command.
    QTest::newRow("read, reader gone") << commands[0] << StandardOutput::BrokenPipe << 0 << QByteArray();
    // monitor writes over time, and it too ends quietly with 0 once the reader is gone.
    QTest::newRow("monitor, reader gone") << commands[5] << StandardOutput::BrokenPipe << 0 << QByteArray();
}

void TestOrvixctlSimulated::failedOutputIsAFailure()
{
    QFETCH(QStringList, args);
    QFETCH(testing::StandardOutput, output);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, complaint);
    const testing::OrvixctlRun run = testing::OrvixctlProcess(args, {}, output, "/dev/full").finish();
    QCOMPARE(run.exitCode, exitCode);
    // endsWith: the complaint must be the last thing on stderr, after any summary a command writes
    // there.
    if (complaint.isEmpty())
        QVERIFY2(!run.err.contains("standard output"), run.err);
    else
        QVERIFY2(run.err.endsWith(complaint), run.err);
}

void TestOrvixctlSimulated::helpAndVersion()
{
    const testing::OrvixctlRun version = orvixctl({"--version"});
    QCOMPARE(version.exitCode, 0);
    // Only the leading "1." of the version is fixed.
    QVERIFY(version.out.startsWith("orvixctl 1."));
    const testing::OrvixctlRun help = orvixctl({"scan", "--help"});
    QCOMPARE(help.exitCode, 0);
    // Help is specific to the command: scan's mentions --out but not write's --preset.
    QVERIFY(help.out.startsWith("Usage: orvixctl scan [OPTIONS]"));
    QVERIFY(help.out.contains("--out FILE"));
    QVERIFY(!help.out.contains("--preset"));
}

void TestOrvixctlSimulated::linksNoWidgetLibrary()
{
    QProcess ldd;
    // ldd lists the shared libraries the binary needs; Qt Core must be among them, and no library
    // whose name contains Gui or Widgets.
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(ORVIXCTL)});
    QVERIFY(ldd.waitForFinished());
    const QByteArray libraries = ldd.readAllStandardOutput();
    QVERIFY(libraries.contains("libQt6Core"));
    QVERIFY2(!libraries.contains("Widgets") && !libraries.contains("Gui"), libraries);
}

QTEST_GUILESS_MAIN(TestOrvixctlSimulated)
#include "tst_orvixctl_simulated.moc"
