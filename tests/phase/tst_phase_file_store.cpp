// Saving onto files that are already there: replaced whole beside the old one
// where that keeps every name of the file, written in place where it would not.

#include "phase/phase_file.h"
#include "phase/phase_file_store.h"

#include "phase_file_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace orvix::phase;
using orvix::testing::contents;
using orvix::testing::writeFile;
using orvix::testing::written;

namespace {

PhaseTable scannedTable()
{
    PhaseTable table;
    table.initialise();
    table.setCell(1, 1, PhaseCell::measured(12));
    return table;
}

ino_t inodeOf(const QString& path)
{
    struct stat node {};
    return ::stat(QFile::encodeName(path).constData(), &node) == 0 ? node.st_ino : 0;
}

} // namespace

class TestPhaseFileStore : public QObject {
    Q_OBJECT
private slots:
    void everyNameOfTheFileGetsTheNewScan_data();
    void everyNameOfTheFileGetsTheNewScan();
};

void TestPhaseFileStore::everyNameOfTheFileGetsTheNewScan_data()
{
    QTest::addColumn<bool>("secondName");  // a hard link beside the chosen name
    QTest::addColumn<bool>("sameNode");    // saved into the node that was there

    QTest::newRow("one name: replaced beside it") << false << false;
    QTest::newRow("two names: written in place") << true << true;
}

void TestPhaseFileStore::everyNameOfTheFileGetsTheNewScan()
{
    QFETCH(bool, secondName);
    QFETCH(bool, sameNode);

    QTemporaryDir dir;
    const QString path = dir.filePath("scan.txt");
    const QString other = dir.filePath("latest.txt");
    QVERIFY(writeFile(path, "\"Phase\"\r\n\"an older scan\"\r\n"));
    if (secondName)
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const ino_t before = inodeOf(path);

    const std::optional<QString> failure = savePhaseFile(scannedTable(), path);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));

    const QByteArray expected = written(scannedTable());
    QCOMPARE(contents(path), expected);
    if (secondName)
        QCOMPARE(contents(other), expected);
    QCOMPARE(inodeOf(path) == before, sameNode);
}

QTEST_APPLESS_MAIN(TestPhaseFileStore)
#include "tst_phase_file_store.moc"
