// The phase data file on disk, on every system: saved with the same bytes
// (CR LF, never a CR added before it), under a name in any script, and
// loaded whichever line ends it has.

#include "phase/phase_file.h"
#include "phase/phase_file_store.h"
#include "phase_table_fixtures.h"
#include "phase_file_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

using namespace orvix::phase;
using orvix::testing::contents;
using orvix::testing::writeFile;
using orvix::testing::written;
using orvix::testing::cellDifferences;

namespace {

// Builds the same table on every call, so it serves both as what is saved and as what a load must
// give back. It holds a measured value in row 1, a data error in row 2 column 3, and 255 in row
// 400, the last row of the 1T SYNC half.
PhaseTable scannedTable()
{
    PhaseTable table;
    table.initialise();
    table.setCell(1, 1, PhaseCell::measured(12));
    table.setCell(2, 3, PhaseCell::dataError());
    table.setCell(400, 2, PhaseCell::measured(255));
    return table;
}

} // namespace

class TestPhaseFileDisk : public QObject {
    Q_OBJECT
private slots:
    void savedBytesAreTheFilesBytes_data();
    void savedBytesAreTheFilesBytes();
    void loadsEitherLineEnd_data();
    void loadsEitherLineEnd();
    void loadsOnlyAFile();
};

// Each row pairs a file name, in ASCII or another script, with whether an older file already sits
// at that path for the save to overwrite.
void TestPhaseFileDisk::savedBytesAreTheFilesBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("thereBefore");

    QTest::newRow("new file") << "scan.txt" << false;
    QTest::newRow("over an older scan") << "scan.txt" << true;
    QTest::newRow("name in Chinese") << QString::fromUtf8("相位扫描.txt") << false;
    QTest::newRow("name with accents, over a file") << QString::fromUtf8("déjà vu.txt") << true;
}

void TestPhaseFileDisk::savedBytesAreTheFilesBytes()
{
    QFETCH(QString, name);
    QFETCH(bool, thereBefore);

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // The older file has other contents, so the byte comparison below also proves the save
    // replaced it.
    if (thereBefore)
        QVERIFY(writeFile(path, "\"Phase\"\r\n\"an older scan\"\r\n"));

    // A save returns no value on success and a message on failure; QVERIFY2 prints that message.
    const std::optional<QString> failure = savePhaseFile(scannedTable(), path);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));

    const QByteArray bytes = contents(path);
    // written() gives the expected bytes for the same table, so any translation of line ends on
    // the way to disk breaks the comparison.
    QCOMPARE(bytes, written(scannedTable()));
    QVERIFY(bytes.contains("\r\n"));
    // A text-mode write would turn each "\r\n" into "\r\r\n", which this catches.
    QVERIFY(!bytes.contains("\r\r"));
}

void TestPhaseFileDisk::loadsEitherLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Both rows come from the saved bytes and differ only in line ends; the copy keeps crLf intact
    // for the first row.
    const QByteArray crLf = written(scannedTable());
    QTest::newRow("CR LF, as saved") << crLf;
    QTest::newRow("LF alone") << QByteArray(crLf).replace("\r\n", "\n");
}

void TestPhaseFileDisk::loadsEitherLineEnd()
{
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    // A file name outside ASCII is used, so loading is also exercised through such a path.
    const QString path = dir.filePath(QString::fromUtf8("相位.txt"));
    QVERIFY(writeFile(path, bytes));

    PhaseTable loaded;
    loaded.initialise();
    // Loading reports Loaded, and cellDifferences returns an empty string only when every cell
    // matches scannedTable().
    QCOMPARE(loadPhaseFile(loaded, path), std::optional<LoadOutcome>(LoadOutcome::Loaded));
    QCOMPARE(cellDifferences(loaded, scannedTable()), QString());
}

void TestPhaseFileDisk::loadsOnlyAFile()
{
    QTemporaryDir dir;
    PhaseTable table;
    table.initialise();
    // Neither a directory nor a missing path yields any outcome: both give nullopt rather than a
    // LoadOutcome.
    QCOMPARE(loadPhaseFile(table, dir.path()), std::nullopt);
    QCOMPARE(loadPhaseFile(table, dir.filePath("missing.txt")), std::nullopt);
}

QTEST_APPLESS_MAIN(TestPhaseFileDisk)
#include "tst_phase_file_disk.moc"
