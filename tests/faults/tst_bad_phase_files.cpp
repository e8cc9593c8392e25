// Files that are no phase file, or a damaged one, chosen in "open data" (and
// a folder or a pipe chosen in "Save data"): each ends in a defined state,
// without reading more of the file than a phase file could hold, and without
// waiting for another program.

#include "own_process.h"

#include "tests/support/pty_console.h"

#include "autophase/auto_phase_window.h"
#include "phase/phase_file.h"
#include "phase/phase_table_text.h"
#include "unit/frames.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <sstream>
#include <stop_token>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvix;
using namespace orvix::autophase;
using namespace orvix::phase;
using namespace orvix::testing;

namespace {

constexpr qint64 k100MB = 100LL * 1024 * 1024;
constexpr int kFieldBound = 1024;  // the most one field takes from the file

enum class BadFile { Empty, Folder, Binary, HundredMBOfZeros, HundredMBAfterAHeading, Truncated, LfLineEnds,
                     UnmatchedQuote, LongFields, Fifo };

// Outcomes as the window shows them.
enum class Result { Unchanged, WrongFile, Partial, Loaded };

// The table the good files were saved from: two points and a data error.
PhaseTable scanned()
{
    PhaseTable table;
    table.initialise();
    table.applyScanPoint({.phase = 0, .valid = true, .syncSection = 0, .noise = {12, 0, 255}});
    table.applyScanPoint({.phase = 5, .valid = false, .syncSection = 0, .noise = {1, 2, 3}});
    table.applyScanPoint({.phase = 199, .valid = true, .syncSection = 1, .noise = {0x21, 0x22, 0x23}});
    return table;
}

QByteArray saved(const PhaseTable& table)
{
    std::ostringstream out;
    writePhaseFile(table, out);
    return QByteArray::fromStdString(out.str());
}

// Writes `head`, then leaves a hole up to `size` bytes: read back as zeros,
// but neither written nor stored.
bool writeFile(const QString& path, const QByteArray& head, qint64 size = -1)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size() &&
           (size < 0 || file.resize(size));
}

// 64 KiB of random bytes that do not start like a phase file.
QByteArray noise()
{
    QByteArray bytes(64 * 1024, '\0');
    QRandomGenerator random(6);
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    bytes[0] = 'B';
    return bytes;
}

// A heading, then a line of 5000 characters for every other cell.
QByteArray longLines()
{
    QByteArray lines = "\"Phase\"\r\n";
    for (int line = 1; line < kTableRows * kTableColumns; ++line)
        lines += QByteArray(5000, 'x') + "\r\n";
    return lines;
}

// Opens the other end of a named pipe if the window still waits on it after a
// few seconds, so that a window that waits fails the test instead of hanging
// the suite.
class PipeRescue {
public:
    explicit PipeRescue(const QString& path)
        : thread_([this, name = QFile::encodeName(path)](std::stop_token stop) {
              std::unique_lock lock(mutex_);
              wake_.wait_for(lock, stop, std::chrono::seconds(5), [] { return false; });
              if (stop.stop_requested())
                  return;
              // Read and write at once: never waits, and frees an opener of either end.
              const int end = ::open(name.constData(), O_RDWR | O_NONBLOCK);
              if (end >= 0) {
                  needed_ = true;
                  ::close(end);
              }
          })
    {
    }

    // Whether the window had to be freed; stops the watch.
    bool needed()
    {
        thread_.request_stop();
        thread_.join();
        return needed_;
    }

private:
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::atomic<bool> needed_ = false;
    std::jthread thread_;
};

std::vector<std::string> cellsOf(const PhaseTable& table)
{
    std::vector<std::string> cells;
    for (int row = 0; row < kTableRows; ++row) {
        for (int column = 0; column < kTableColumns; ++column)
            cells.push_back(tableText(table, row, column));
    }
    return cells;
}

} // namespace

class BadPhaseFilesTest : public QObject {
    Q_OBJECT
private slots:
    void openingEndsInADefinedState_data();
    void openingEndsInADefinedState();
    void savingOntoAFolderSaysSo();
    void savingOntoAPipeSaysSoWithoutWaiting();
};

void BadPhaseFilesTest::openingEndsInADefinedState_data()
{
    QTest::addColumn<BadFile>("bad");
    QTest::addColumn<Result>("result");

    QTest::newRow("empty file") << BadFile::Empty << Result::Unchanged;
    QTest::newRow("a folder") << BadFile::Folder << Result::Unchanged;
    QTest::newRow("binary file") << BadFile::Binary << Result::WrongFile;
    QTest::newRow("100 MB of zeros") << BadFile::HundredMBOfZeros << Result::WrongFile;
    QTest::newRow("100 MB after a heading") << BadFile::HundredMBAfterAHeading << Result::Loaded;
    QTest::newRow("truncated mid-field") << BadFile::Truncated << Result::Partial;
    QTest::newRow("LF line ends") << BadFile::LfLineEnds << Result::Loaded;
    QTest::newRow("unmatched quote") << BadFile::UnmatchedQuote << Result::Partial;
    QTest::newRow("fields of 5000 characters") << BadFile::LongFields << Result::Loaded;
    QTest::newRow("a named pipe") << BadFile::Fifo << Result::Unchanged;
}

void BadPhaseFilesTest::openingEndsInADefinedState()
{
    QFETCH(BadFile, bad);
    QFETCH(Result, result);

    QTemporaryDir dir;
    const QString path = dir.filePath("chosen.txt");
    const PhaseTable source = scanned();
    const QByteArray good = saved(source);
    const qsizetype cut = good.indexOf("\" 12\"") + 3;  // inside phase 0's CH1 value
    switch (bad) {
    case BadFile::Empty: QVERIFY(writeFile(path, {})); break;
    case BadFile::Folder: QVERIFY(QDir().mkdir(path)); break;
    case BadFile::Binary: QVERIFY(writeFile(path, noise())); break;
    case BadFile::HundredMBOfZeros: QVERIFY(writeFile(path, {}, k100MB)); break;
    case BadFile::HundredMBAfterAHeading: QVERIFY(writeFile(path, "\"Phase\"\r\n", k100MB)); break;
    case BadFile::Truncated: QVERIFY(writeFile(path, good.left(cut))); break;
    case BadFile::LfLineEnds: QVERIFY(writeFile(path, QByteArray(good).replace("\r\n", "\n"))); break;
    case BadFile::UnmatchedQuote: QVERIFY(writeFile(path, QByteArray(good).remove(cut + 1, 1))); break;
    case BadFile::LongFields: QVERIFY(writeFile(path, longLines())); break;
    case BadFile::Fifo: QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
    }

    PtyConsole console({});
    console.autoPhase.openAutoPhase();
    AutoPhaseWindow& form = *console.autoPhase.window();
    console.autoPhase.applyScanPoint({.phase = 100, .valid = true, .syncSection = 0, .noise = {0x2A, 0x2B, 0x2C}});
    form.showScanIdle();
    const std::vector<std::string> before = cellsOf(form.table());
    const long peakBefore = peakResidentBytes();

    console.dialogs.openPath = path;
    PipeRescue rescue(path);
    form.findChild<QAbstractButton*>("Command2")->click();
    QVERIFY2(!rescue.needed(), "the window waited for a writer");

    const long grown = peakResidentBytes() - peakBefore;
    qInfo("peak memory grew by %ld KiB", grown / 1024);
    QVERIFY2(grown < 32L * 1024 * 1024, qPrintable(QString::number(grown)));
    const PhaseTable& table = form.table();
    QCOMPARE(console.messages(), result == Result::WrongFile ? QStringList{kWrongFile} : QStringList{});
    // No cell can take more of the file than one field.
    for (const std::string& cell : cellsOf(table))
        QVERIFY(cell.size() <= std::size_t(kFieldBound));

    switch (result) {
    case Result::Unchanged:
        QCOMPARE(cellsOf(table), before);
        break;
    case Result::WrongFile:
        // Not even the corner took the first field.
        QCOMPARE(cellsOf(table), before);
        QCOMPARE(tableText(table, 0, 0), "Phase");
        break;
    case Result::Partial:
        // The fields the file has are read in order; the rest is as it was.
        QCOMPARE(tableText(table, 0, 0), "Phase");
        QCOMPARE(tableText(table, 1, 0), "2T SYNC 0");
        if (bad == BadFile::Truncated) {
            QCOMPARE(tableText(table, 1, 1), " 1");  // the cut field, as far as it went
            QCOMPARE(tableText(table, 1, 2), "");
            QCOMPARE(tableText(table, 101, 1), " 42");
        } else {
            // The open quote runs on to the next one, taking the line end with
            // it; the fields after it move up by one, and the last cell gets none.
            QCOMPARE(tableText(table, 1, 1), " 12\r\n");
            QCOMPARE(tableText(table, 1, 2), " 255");
            QCOMPARE(tableText(table, 1, 3), "2T SYNC 1");
            QCOMPARE(tableText(table, 400, 2), " 35");
            QCOMPARE(tableText(table, 400, 3), "");
        }
        break;
    case Result::Loaded:
        QCOMPARE(tableText(table, 0, 0), "Phase");
        QCOMPARE(table.topRow(), kFirstValueRow);
        if (bad == BadFile::LfLineEnds)
            QCOMPARE(cellsOf(table), cellsOf(source));
        if (bad == BadFile::LongFields || bad == BadFile::HundredMBAfterAHeading)
            QCOMPARE(tableText(table, 400, 3).size(), std::size_t(kFieldBound));
        break;
    }

    // The window is still good for a proper file.
    QVERIFY(writeFile(dir.filePath("good.txt"), good));
    console.dialogs.openPath = dir.filePath("good.txt");
    form.findChild<QAbstractButton*>("Command2")->click();
    QCOMPARE(cellsOf(form.table()), cellsOf(source));
}

void BadPhaseFilesTest::savingOntoAFolderSaysSo()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("scans");
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(writeFile(folder + "/old.txt", "kept"));
    PtyConsole console({});
    console.autoPhase.openAutoPhase();

    console.dialogs.savePath = folder;
    console.autoPhase.window()->findChild<QAbstractButton*>("Command3")->click();

    QCOMPARE(console.messages().size(), 1);
    QVERIFY2(console.messages()[0].startsWith("Could not save " + QDir::toNativeSeparators(folder) + ": "),
             qPrintable(console.messages()[0]));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"old.txt"});
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"scans"});
}

void BadPhaseFilesTest::savingOntoAPipeSaysSoWithoutWaiting()
{
    std::signal(SIGPIPE, SIG_IGN);  // a rescued write must fail, not end the test
    QTemporaryDir dir;
    const QString pipe = dir.filePath("scan.txt");
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    PtyConsole console({});
    console.autoPhase.openAutoPhase();

    console.dialogs.savePath = pipe;
    PipeRescue rescue(pipe);
    console.autoPhase.window()->findChild<QAbstractButton*>("Command3")->click();
    QVERIFY2(!rescue.needed(), "the window waited for a reader");

    QCOMPARE(console.messages().size(), 1);
    QVERIFY2(console.messages()[0].startsWith("Could not save " + QDir::toNativeSeparators(pipe) + ": "),
             qPrintable(console.messages()[0]));
    struct stat node {};
    QCOMPARE(::stat(QFile::encodeName(pipe).constData(), &node), 0);
    QVERIFY(S_ISFIFO(node.st_mode));
}

QTEST_MAIN(BadPhaseFilesTest)
#include "tst_bad_phase_files.moc"
