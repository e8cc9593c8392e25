/*
 * Exercises the auto-phase window's Save data and open data buttons against real files in
 * temporary folders, with the rig's ChosenFiles answering the dialogs through savePath, openPath
 * and saveFormat. Most tests first fill the table with scanSomePoints, then check the bytes
 * written, the cells restored, the top item row and what the presenter was told. Failed saves are
 * forced either by a path that runs through a regular file or by a file-size resource limit, and
 * they must leave the older file and the folder as they were. Loading reports the foreign file
 * notes.txt, while a missing or short file is handled without a message.
 */
#include "phase/phase_csv.h"
#include "phase/phase_file.h"
#include "autophase/phase_table_model.h"
#include "autophase/phase_table_view.h"
#include "auto_phase_rig.h"
#include "tests/phase/phase_table_fixtures.h"
#include "tests/support/unit_frames.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sstream>
#include <sys/resource.h>

using namespace orvix::autophase;
using namespace orvix::phase;
using orvix::testing::AutoPhaseRig;
using orvix::testing::kSavedFileStart;
using orvix::testing::measuredPoint;

namespace {

// Saved files are expected to start with these fixture bytes once the first two points below are
// entered.
const QByteArray kFileStart = kSavedFileStart;  // after the first two points below

// Phase 0 of 2T SYNC with noises 12, 0, 255; a data error at phase 1; then
// phase 150 of 1T SYNC, which leaves the table scrolled down.
void scanSomePoints(AutoPhaseRig& rig)
{
    rig.controller.applyScanPoint(measuredPoint(0, 0, 12, 0, 255));
    // An invalid point: its row reads "data error" in the table and has empty fields in the CSV.
    rig.controller.applyScanPoint({.phase = 1, .valid = false, .noise = {1, 2, 3}});
    // Phase 150 of 1T is item row 200 + 150 = 350, the top row several tests expect.
    rig.controller.applyScanPoint(measuredPoint(150, 1, 33, 34, 35));
    // Forcing the idle state enables Save data and open data, which the busy state disables.
    rig.window().showScanIdle();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // An unreadable file yields a marker text, so a comparison fails instead of matching empty
    // bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A failed check here returns from this helper only; the calling test carries on.
    QCOMPARE(file.write(bytes), bytes.size());
}

int topItemRow(AutoPhaseRig& rig)
{
    // The scroll bar's value is the item row shown at the top.
    return rig.window().findChild<PhaseTableView*>()->verticalScrollBar()->value();
}

// Larger files than this cannot be written while it lasts; root is no exception.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The current limit is saved first so the destructor can restore it.
        getrlimit(RLIMIT_FSIZE, &saved_);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG ("File too large") instead
        // of ending the process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // Restoring both in the destructor ends the limit at the close of the enclosing scope.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

} // namespace

class AutoPhaseWindowFilesTest : public QObject {
    Q_OBJECT
private slots:
    void saveThenOpenRestoresEveryCell();
    void cancelledDialogsChangeNothing();
    void wrongFileIsReportedAndTheCornerKeepsItsHeading();
    void shortOrMissingFileStopsSilently();
    void chineseHeadingShowsInTheCorner_data();
    void chineseHeadingShowsInTheCorner();
    void failedSaveIsReportedAndKeepsTheOldFile_data();
    void failedSaveIsReportedAndKeepsTheOldFile();
    void saveAsCsvWritesTheCsvOfTheTable();
};

void AutoPhaseWindowFilesTest::saveThenOpenRestoresEveryCell()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("scan.txt");
    writeFile(path, "an older scan, replaced without a question");
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    scanSomePoints(rig);
    // 350 is the item row of 1T phase 150.
    QCOMPARE(topItemRow(rig), 350);

    rig.dialogs.savePath = path;
    rig.button("Command3").click();
    const QByteArray saved = readAll(path);
    QCOMPARE(saved.left(kFileStart.size()), kFileStart);
    // Each row is saved as four quoted CRLF lines: its label, then its three noises.
    QVERIFY(saved.contains("\"1T SYNC 150\"\r\n\" 33\"\r\n\" 34\"\r\n\" 35\"\r\n\"1T SYNC 151\"\r\n"));
    // 1604 lines = 401 rows × 4 columns, heading row included.
    QCOMPARE(saved.count("\r\n"), 1604);
    // Only scan.txt remains, so no side file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"scan.txt"});
    // A successful save scrolls back to the top.
    QCOMPARE(topItemRow(rig), 0);
    const PhaseTable scanned = rig.window().table();

    // Closing discards the table; opening the file brings every cell back.
    rig.window().close();
    rig.controller.openAutoPhase();
    QCOMPARE(rig.cell(1, 1), "");
    rig.dialogs.openPath = path;
    rig.button("Command2").click();
    // Every cell read back, headings and labels included, equals the table that was saved.
    for (int row = 0; row < kTableRows; ++row) {
        for (int column = 0; column < kTableColumns; ++column)
            QCOMPARE(rig.cell(row, column), tableText(scanned, row, column));
    }
    QCOMPARE(rig.cell(1, 1), " 12");
    QCOMPARE(rig.cell(2, 3), "data error");
    // Table row 3, phase 2 of the 2T half, was never scanned and stays empty.
    QCOMPARE(rig.cell(3, 1), "");
    QCOMPARE(topItemRow(rig), 0);
    QVERIFY(rig.presenter.informed.empty());
}

void AutoPhaseWindowFilesTest::cancelledDialogsChangeNothing()
{
    QTemporaryDir dir;
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    scanSomePoints(rig);

    // With no path chosen, both clicks leave the cells, the scroll and the messages unchanged.
    rig.button("Command3").click();
    rig.button("Command2").click();
    QCOMPARE(rig.cell(1, 1), " 12");
    QCOMPARE(topItemRow(rig), 350);
    QVERIFY(rig.presenter.informed.empty());
}

void AutoPhaseWindowFilesTest::wrongFileIsReportedAndTheCornerKeepsItsHeading()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.txt");
    // A six-line file with a "Noise" heading is reported, and the table keeps every cell.
    writeFile(path, "\"Noise\"\r\n\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n");
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    scanSomePoints(rig);

    rig.dialogs.openPath = path;
    rig.button("Command2").click();
    QCOMPARE(rig.presenter.informed,
             std::vector<std::string>{"Wrong file,make sure the file is saved by this software!"});
    QCOMPARE(rig.cell(0, 0), "Phase");
    QCOMPARE(rig.cell(0, 1), "CH1 noise");
    QCOMPARE(rig.cell(1, 0), "2T SYNC 0");
    QCOMPARE(rig.cell(1, 1), " 12");
    QCOMPARE(static_cast<PhaseTableModel*>(rig.window().findChild<PhaseTableView*>()->model())->cornerText(),
             "Phase");

    // The scan saved now loads back in this console.
    rig.dialogs.savePath = dir.filePath("kept.txt");
    rig.button("Command3").click();
    QVERIFY(readAll(dir.filePath("kept.txt")).startsWith(kFileStart));
    rig.dialogs.openPath = dir.filePath("kept.txt");
    rig.button("Command2").click();
    // The reload succeeds without adding to the earlier single message.
    QCOMPARE(rig.presenter.informed.size(), std::size_t{1});
    QCOMPARE(rig.cell(1, 1), " 12");
}

void AutoPhaseWindowFilesTest::shortOrMissingFileStopsSilently()
{
    QTemporaryDir dir;
    const QString tenLines = dir.filePath("ten.txt");
    // Ten lines: the heading row, all of row 1, then row 2's label and first noise.
    writeFile(tenLines, "\"PHASE\"\r\n\"a\"\r\n\"b\"\r\n\"c\"\r\n"
                        "\"row 1\"\r\n\" 1\"\r\n\" 2\"\r\n\" 3\"\r\n"
                        "\"row 2\"\r\n\" 4\"\r\n");
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    scanSomePoints(rig);

    rig.dialogs.openPath = dir.filePath("missing.txt");
    rig.button("Command2").click();
    // A missing file changes nothing and tells nothing.
    QCOMPARE(rig.cell(0, 0), "Phase");
    QCOMPARE(rig.cell(1, 1), " 12");

    rig.dialogs.openPath = tenLines;
    rig.button("Command2").click();
    // The corner takes the file's heading as written, and the loaded cells replace the old ones.
    QCOMPARE(rig.cell(0, 0), "PHASE");
    QCOMPARE(rig.cell(1, 3), " 3");
    QCOMPARE(rig.cell(2, 0), "row 2");
    QCOMPARE(rig.cell(2, 1), " 4");
    // Column 2 of row 2, which the file never reached, reads "data error".
    QCOMPARE(rig.cell(2, 2), "data error");
    // Loading this file keeps the scroll position.
    QCOMPARE(topItemRow(rig), 350);
    QVERIFY(rig.presenter.informed.empty());
}

void AutoPhaseWindowFilesTest::chineseHeadingShowsInTheCorner_data()
{
    QTest::addColumn<QByteArray>("heading");

    // The same heading in two encodings; both rows expect the UTF-8 text in the corner.
    QTest::newRow("GBK") << QByteArray("\xCF\xE0\xCE\xBB");
    QTest::newRow("UTF-8") << QByteArray("\xE7\x9B\xB8\xE4\xBD\x8D");
}

void AutoPhaseWindowFilesTest::chineseHeadingShowsInTheCorner()
{
    QFETCH(QByteArray, heading);

    QTemporaryDir dir;
    const QString path = dir.filePath("chinese.txt");
    QByteArray file = "\"" + heading + "\"\r\n";
    // 401 × 4 − 1 cells follow the heading line, which makes the file full size.
    for (int cell = 1; cell < kTableRows * kTableColumns; ++cell)
        file += "\" 9\"\r\n";
    writeFile(path, file);
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();

    rig.dialogs.openPath = path;
    rig.button("Command2").click();
    QVERIFY(rig.presenter.informed.empty());
    QCOMPARE(rig.cell(400, 3), " 9");
    QCOMPARE(static_cast<PhaseTableModel*>(rig.window().findChild<PhaseTableView*>()->model())->cornerText(),
             QString::fromUtf8("\xE7\x9B\xB8\xE4\xBD\x8D"));
}

void AutoPhaseWindowFilesTest::failedSaveIsReportedAndKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<SaveFormat>("format");

    // Permission bits do not stop root, so the folder is made impossible
    // instead: its path runs through a regular file.
    QTest::newRow("folder is a file") << "plain/scan.txt" << false << "Not a directory" << SaveFormat::PhaseData;
    // A 1000-byte limit is far below a full save of 1604 lines.
    QTest::newRow("disk full") << "scan.txt" << true << "File too large" << SaveFormat::PhaseData;
    QTest::newRow("disk full, CSV") << "scan.txt" << true << "File too large" << SaveFormat::Csv;
}

void AutoPhaseWindowFilesTest::failedSaveIsReportedAndKeepsTheOldFile()
{
    QFETCH(QString, target);
    QFETCH(bool, diskFull);
    QFETCH(QString, cause);
    QFETCH(SaveFormat, format);

    QTemporaryDir dir;
    // plain always exists as a file, so the first row's path cannot name a folder.
    writeFile(dir.filePath("plain"), "a file, not a folder");
    const QByteArray old = "\"Phase\"\r\n\"an older scan\"\r\n";
    writeFile(dir.filePath("scan.txt"), old);
    const QString path = dir.filePath(target);
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    scanSomePoints(rig);

    rig.dialogs.savePath = path;
    rig.dialogs.saveFormat = format;
    {
        // The limit lives only in this block, so only the save runs under it.
        std::optional<FileSizeLimit> limit;
        if (diskFull)
            limit.emplace(1000);
        rig.button("Command3").click();
    }
    QCOMPARE(rig.presenter.informed.size(), std::size_t{1});
    const QString message = QString::fromStdString(rig.presenter.informed.front());
    // The message names the native path, then the system's reason, which is matched without regard
    // to case.
    QVERIFY2(message.startsWith("Could not save " + QDir::toNativeSeparators(path) + ": "), qPrintable(message));
    QVERIFY2(message.contains(cause, Qt::CaseInsensitive), qPrintable(message));
    // The older scan.txt keeps its bytes and no extra file appears.
    QCOMPARE(readAll(dir.filePath("scan.txt")), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"plain", "scan.txt"}));
    // A failed save keeps the scroll position, unlike a successful one.
    QCOMPARE(topItemRow(rig), 350);
}

void AutoPhaseWindowFilesTest::saveAsCsvWritesTheCsvOfTheTable()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("scan.csv");
    AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    scanSomePoints(rig);

    rig.dialogs.savePath = path;
    rig.dialogs.saveFormat = SaveFormat::Csv;
    rig.button("Command3").click();
    std::ostringstream csv;
    // writePhaseCsv on the same table yields the exact bytes the button must have written.
    writePhaseCsv(rig.window().table(), csv);
    const QByteArray saved = readAll(path);
    QCOMPARE(saved, QByteArray::fromStdString(csv.str()));
    // Sync mode and phase are separate fields, and noises carry no leading space.
    QVERIFY(saved.startsWith("Sync mode,Phase,CH1 noise,CH2 noise,CH3 noise\r\n"
                             "2T SYNC,0,12,0,255\r\n"
                             "2T SYNC,1,,,\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"scan.csv"});
    QCOMPARE(topItemRow(rig), 0);
    QVERIFY(rig.presenter.informed.empty());
}

QTEST_MAIN(AutoPhaseWindowFilesTest)
#include "tst_auto_phase_window_files.moc"
