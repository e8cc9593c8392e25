// Files by their UTF-8 names: the name reaches the system as written (on
// Windows through the wide calls, so a Chinese name stays Chinese), and the
// bytes go in and come out as they are (no "\r" added before "\n").

#include "files/open_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <string>

using namespace orvix;

namespace {

// Mixes "\r\n", a lone "\n" and a Ctrl-Z byte in mid-stream. A text-mode write would add "\r"
// before the lone "\n", and a text-mode read could stop at the Ctrl-Z. Either change would make
// the exact comparisons below fail.
constexpr std::string_view kBytes = "line one\r\nline two\nlast\x1a after a Ctrl-Z\n";

// The files:: calls take paths as std::string holding UTF-8. This hands them the path in that
// form.
std::string utf8(const QString& path)
{
    return path.toUtf8().toStdString();
}

// Reads through Qt, apart from the files:: calls under test. A file that cannot be opened gives
// "(unreadable)" rather than an empty array, so it never passes where empty contents are expected.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class TestOpenFile : public QObject {
    Q_OBJECT
private slots:
    void namesAndBytesAsGiven_data();
    void namesAndBytesAsGiven();
    void streamsAsGiven();
    void readsWhatIsThere();
    void newOnlyWhenAbsent();
    void whatANameIs();
    void tellsFilesApart();

private:
    // One temporary folder serves every test function for the life of the object. Each test
    // therefore picks names the others do not create.
    QTemporaryDir dir_;
};

// Each row runs the whole cycle of writing, listing, reading back and removing under a name that
// is plain ASCII, Chinese, or accented with spaces.
void TestOpenFile::namesAndBytesAsGiven_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("ASCII") << "plain.log";
    QTest::newRow("Chinese") << QString::fromUtf8("相位数据.txt");
    QTest::newRow("accents and spaces") << QString::fromUtf8("relevé n° 2.csv");
}

void TestOpenFile::namesAndBytesAsGiven()
{
    QFETCH(QString, name);
    const QString path = dir_.filePath(name);

    // The write must take every byte in one call. On failure the message shows errno as the open
    // left it.
    const int fd = files::openForReplacing(utf8(path));
    QVERIFY2(fd >= 0, std::strerror(errno));
    QCOMPARE(files::writeSome(fd, kBytes.data(), kBytes.size()), static_cast<long long>(kBytes.size()));
    files::closeFile(fd);

    // Qt lists the folder in the system's own (wide) names.
    QVERIFY2(QDir(dir_.path()).entryList(QDir::Files).contains(name), qPrintable(path));
    QCOMPARE(contents(path), QByteArray(kBytes.data(), static_cast<qsizetype>(kBytes.size())));
    // removeFile reports success as 0. The existence check then confirms the name itself is gone.
    QVERIFY(files::removeFile(utf8(path)) == 0);
    QVERIFY(!QFile::exists(path));
}

// The stream is opened with "w" and no "b". It must still write the bytes untouched, and fclose
// returning 0 shows the final flush succeeded.
void TestOpenFile::streamsAsGiven()
{
    const QString path = dir_.filePath(QString::fromUtf8("趋势.csv"));
    std::FILE* stream = files::openStream(utf8(path), "w");
    QVERIFY(stream != nullptr);
    QCOMPARE(std::fwrite(kBytes.data(), 1, kBytes.size(), stream), kBytes.size());
    QCOMPARE(std::fclose(stream), 0);
    QCOMPARE(contents(path), QByteArray(kBytes.data(), static_cast<qsizetype>(kBytes.size())));
}

void TestOpenFile::readsWhatIsThere()
{
    const QString path = dir_.filePath(QString::fromUtf8("设置.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kBytes.data(), static_cast<qint64>(kBytes.size()));
    file.close();

    const int fd = files::openForReading(utf8(path));
    QVERIFY2(fd >= 0, std::strerror(errno));
    // For a regular file the size comes back as a value, and it equals the byte count written.
    QCOMPARE(files::regularFileSize(fd), std::optional<std::uint64_t>(kBytes.size()));
    // The buffer is 8 bytes larger than the file, so a read that returned extra bytes would be
    // seen. A read cut short at the Ctrl-Z would give a smaller count.
    std::string read(kBytes.size() + 8, '\0');
    const long long got = files::readSome(fd, read.data(), read.size());
    files::closeFile(fd);
    QCOMPARE(got, static_cast<long long>(kBytes.size()));
    read.resize(static_cast<std::size_t>(got));
    QCOMPARE(read, std::string(kBytes));

    // A missing file gives -1 and leaves ENOENT in errno.
    QCOMPARE(files::openForReading(utf8(dir_.filePath("missing"))), -1);
    QCOMPARE(errno, ENOENT);
}

void TestOpenFile::newOnlyWhenAbsent()
{
    const std::string path = utf8(dir_.filePath(QString::fromUtf8("新.txt")));
    // openNew only creates. A second call on the same name fails with EEXIST.
    const int fd = files::openNew(path);
    QVERIFY(fd >= 0);
    files::closeFile(fd);
    QCOMPARE(files::openNew(path), -1);
    QCOMPARE(errno, EEXIST);
    // Rewriting empties it; writing as is does not, and neither creates.
    const int as = files::openForWritingAsIs(path);
    QVERIFY(as >= 0);
    QCOMPARE(files::writeSome(as, "abc", 3), 3LL);
    files::closeFile(as);
    const int kept = files::openForWritingAsIs(path);
    QVERIFY(kept >= 0);
    QCOMPARE(files::writeSome(kept, "X", 1), 1LL);
    files::closeFile(kept);
    QCOMPARE(contents(QString::fromStdString(path)), QByteArray("Xbc"));
    const int emptied = files::openForRewriting(path);
    QVERIFY(emptied >= 0);
    files::closeFile(emptied);
    QCOMPARE(contents(QString::fromStdString(path)), QByteArray());
    // On an absent name, openForRewriting fails with -1 and creates nothing.
    QCOMPARE(files::openForRewriting(utf8(dir_.filePath("absent"))), -1);
    QVERIFY(!QFile::exists(dir_.filePath("absent")));
}

void TestOpenFile::whatANameIs()
{
    const QString file = dir_.filePath(QString::fromUtf8("节点.txt"));
    QFile made(file);
    QVERIFY(made.open(QIODevice::WriteOnly));
    made.close();
    QVERIFY(QDir(dir_.path()).mkdir(QString::fromUtf8("文件夹")));

    // nodeAt tells a file, a folder and a missing name apart by their Chinese names.
    QCOMPARE(files::nodeAt(utf8(file)), files::Node::File);
    QCOMPARE(files::nodeAt(utf8(dir_.filePath(QString::fromUtf8("文件夹")))), files::Node::Folder);
    QCOMPARE(files::nodeAt(utf8(dir_.filePath("none"))), files::Node::Missing);
}

void TestOpenFile::tellsFilesApart()
{
    const QString one = dir_.filePath(QString::fromUtf8("一.txt"));
    const QString two = dir_.filePath(QString::fromUtf8("二.txt"));
    // Each QFile closes at the end of its pass, leaving two empty files.
    for (const QString& path : {one, two}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const std::optional<files::FileIdentity> first = files::identityOf(utf8(one));
    QVERIFY(first.has_value());
    // The same file reached through "/./" has an equal identity, a different file has another one,
    // and a missing name has none.
    QCOMPARE(files::identityOf(utf8(dir_.path() + QString::fromUtf8("/./一.txt"))), first);
    QVERIFY(files::identityOf(utf8(two)) != first);
    QCOMPARE(files::identityOf(utf8(dir_.filePath("none"))), std::nullopt);
}

// Qt's main without a GUI application, since nothing here draws.
QTEST_GUILESS_MAIN(TestOpenFile)
#include "tst_open_file.moc"
