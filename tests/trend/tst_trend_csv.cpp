// The trend's CSV: written and read back, opened from orvixctl's form, and
// bad files refused unread and with the reason.

#include "trend_samples.h"

#include "trend/clock_text.h"
#include "trend/trend_csv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace orvix;
using namespace std::chrono_literals;
using testing::FakeClockRecording;
using testing::readingOf;
using trend::CsvRefusal;
using trend::Millis;

// Registers CsvRefusal::Kind as a metatype so QTest data columns can hold it and QFETCH can read
// it back in badFilesAreRefused.
Q_DECLARE_METATYPE(CsvRefusal::Kind)

namespace {

// What `orvixctl monitor --format csv` wrote in one run.
constexpr const char* kOrvixctlCsv =
    "time,ch1_signal,ch1_noise,ch2_signal,ch2_noise,ch3_signal,ch3_noise,ch1_status,ch2_status,ch3_status\n"
    "0.091,0,61,0,63,3,58,0,0,0\n"
    "0.192,2,56,2,62,1,56,0,0,0\n"
    "0.291,3,59,1,66,3,55,16,0,24\n";

// Writes the bytes to a file named name inside dir and returns its path. A failed open or a short
// write ends the whole run through qFatal, so no test goes on with a half-written file. WriteOnly
// truncates, so writing the same name again replaces the old contents.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Passes a Qt path to openTrendCsv and returns either the recording read or the reason it was
// refused. The capacity defaults to the live recording's bound.
std::variant<trend::Recording, CsvRefusal> open(const QString& path, std::size_t capacity = trend::Recording::kCapacity)
{
    return trend::openTrendCsv(path.toStdString(), capacity);
}

// Reads a whole file for byte comparison. If the open fails, readAll gives an empty array, which
// then fails the comparison instead of aborting the run.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// Each private slot is one QTest case. dir_ is a single temporary directory shared by all of them,
// so files left by one case stay for later ones, and names such as bad.csv are rewritten for each
// data row.
class TstTrendCsv : public QObject {
    Q_OBJECT

private slots:
    void clockText();
    void writtenAndReadBack();
    void opensOrvixctlsOutput();
    void keepsTheNewestFramesOfALongFile();
    void leavesOutAnUnfinishedLastLine();
    void badFilesAreRefused_data();
    void badFilesAreRefused();
    void fifoIsRefusedWithoutWaiting();
    void hugeFileIsRefusedUnread();
    void aDirectoryOrNothingIsRefused();
    void saveSaysWhyItFailed();

private:
    QTemporaryDir dir_;
};

void TstTrendCsv::clockText()
{
    QCOMPARE(trend::clockText(14h + 3min + 22s + 512ms), std::string("14:03:22.512"));
    // 25h + 1ms wraps modulo 24 hours, giving 01:00:00.001.
    QCOMPARE(trend::clockText(25h + 1ms), std::string("01:00:00.001"));  // past midnight
    QCOMPARE(trend::parseClockText("14:03:22.512"), std::optional<Millis>(14h + 3min + 22s + 512ms));
    // Each bad text breaks one rule: an hour of 24, a minute of 60, two or four millisecond
    // digits, a comma for the point, a sign, or letters. parseClockText must give nullopt for
    // every one.
    for (const char* bad : {"24:00:00.000", "14:60:00.000", "14:03:22.51", "14:03:22,512", "-1:03:22.512", "",
                            "14:03:22.5120", "aa:bb:cc.ddd"})
        QVERIFY2(!trend::parseClockText(bad), bad);
}

void TstTrendCsv::writtenAndReadBack()
{
    FakeClockRecording fake;  // its origin at 14:00:00.512
    fake.at(0, readingOf(1));
    // readingOf gives all three channels the same status, so kAlarm appears as 16 in each status
    // column of the second row below.
    fake.at(100, readingOf(2, unit::status_bits::kAlarm));
    // readingOf(255, 0x1F) gives CH1 signal 255 and noise (255+5)%256 = 4, then CH2 signal 265%256
    // = 9, and so on: 255,4,9,14,19,24, with 0x1F written as 31. The frame is 3,600,123 ms after
    // the origin at 14:00:00.512, so its clock reads 15:00:00.635.
    fake.at(3'600'123, readingOf(255, 0x1F));
    const QString path = dir_.filePath(QStringLiteral("written.csv"));
    // saveTrendCsv returns nullopt when the save succeeds and the error text when it fails.
    QCOMPARE(trend::saveTrendCsv(fake.recording, path.toStdString()), std::nullopt);
    // Because the recording knows its time of day, the file gains a leading clock column. Lines
    // end in CRLF, time is in seconds with three decimals, and each channel's signal and noise
    // come before the three statuses.
    QCOMPARE(contentsOf(path),
             QByteArray("clock,time,ch1_signal,ch1_noise,ch2_signal,ch2_noise,ch3_signal,ch3_noise,ch1_status,"
                        "ch2_status,ch3_status\r\n"
                        "14:00:00.512,0.000,1,6,11,16,21,26,0,0,0\r\n"
                        "14:00:00.612,0.100,2,7,12,17,22,27,16,16,16\r\n"
                        "15:00:00.635,3600.123,255,4,9,14,19,24,31,31,31\r\n"));

    auto opened = open(path);
    QVERIFY(std::holds_alternative<trend::Recording>(opened));
    const trend::Recording& read = std::get<trend::Recording>(opened);
    QCOMPARE(read.samples(), fake.recording.samples());
    // The clock column restores the origin's time of day, so the recording read back can write the
    // clock column again.
    QCOMPARE(read.timeOfDayAtOrigin(), std::optional<Millis>(14h + 512ms));

    // Saved again, the same bytes.
    const QString again = dir_.filePath(QStringLiteral("again.csv"));
    QCOMPARE(trend::saveTrendCsv(read, again.toStdString()), std::nullopt);
    // Byte-identical output shows the round trip loses nothing the format holds.
    QCOMPARE(contentsOf(again), contentsOf(path));
}

void TstTrendCsv::opensOrvixctlsOutput()
{
    auto opened = open(write(dir_, QStringLiteral("orvixctl.csv"), kOrvixctlCsv));
    QVERIFY(std::holds_alternative<trend::Recording>(opened));
    const trend::Recording& read = std::get<trend::Recording>(opened);
    QVERIFY(!read.timeOfDayAtOrigin());  // relative times only
    QCOMPARE(read.samples().size(), 3u);
    const trend::Sample& last = read.samples().back();
    // The file's 0.291 s becomes 291 ms since the origin.
    QCOMPARE(last.ms, 291u);
    // Fields are matched to channels by heading name: ch1_signal 3, ch1_noise 59 and ch1_status 16
    // form CH1's reading.
    QCOMPARE(last.reading[0], (unit::ChannelReading{.signal = 3, .statusBits = 16, .noise = 59}));
    QCOMPARE(last.reading[1], (unit::ChannelReading{.signal = 1, .statusBits = 0, .noise = 66}));
    QCOMPARE(last.reading[2], (unit::ChannelReading{.signal = 3, .statusBits = 24, .noise = 55}));

    // Saved from the window, it stays in orvixctl's form: there is no time of day to give.
    const QString saved = dir_.filePath(QStringLiteral("resaved.csv"));
    QCOMPARE(trend::saveTrendCsv(read, saved.toStdString()), std::nullopt);
    // orvixctl writes LF line ends while saveTrendCsv writes CRLF, so the line ends are the only
    // difference.
    QCOMPARE(contentsOf(saved), QByteArray(kOrvixctlCsv).replace("\n", "\r\n"));
}

void TstTrendCsv::keepsTheNewestFramesOfALongFile()
{
    FakeClockRecording fake;
    fake.every(100, 0, 999);  // ten frames
    const QString path = dir_.filePath(QStringLiteral("ten.csv"));
    QCOMPARE(trend::saveTrendCsv(fake.recording, path.toStdString()), std::nullopt);
    // A capacity of 4 keeps only the last four of the frames at 0..900 ms, so the first one kept
    // is at 600 ms.
    auto opened = open(path, 4);
    QVERIFY(std::holds_alternative<trend::Recording>(opened));
    const trend::Recording& read = std::get<trend::Recording>(opened);
    QCOMPARE(read.samples().size(), 4u);
    QCOMPARE(read.samples().front().ms, 600u);
    QCOMPARE(read.timeOfDayAtOrigin(), std::optional<Millis>(14h + 512ms));  // the file's origin, not the kept frames'
}

void TstTrendCsv::leavesOutAnUnfinishedLastLine()
{
    // The trailing "0.39" has no newline and too few fields, so it is taken as a line still being
    // written and dropped instead of refusing the file.
    auto opened = open(write(dir_, QStringLiteral("growing.csv"), QByteArray(kOrvixctlCsv) + "0.39"));
    QVERIFY(std::holds_alternative<trend::Recording>(opened));
    QCOMPARE(std::get<trend::Recording>(opened).samples().size(), 3u);
    // Whole but without its newline, it is kept.
    auto whole = open(write(dir_, QStringLiteral("whole.csv"), QByteArray(kOrvixctlCsv) + "0.391,1,1,1,1,1,1,0,0,0"));
    QCOMPARE(std::get<trend::Recording>(whole).samples().size(), 4u);
}

void TstTrendCsv::badFilesAreRefused_data()
{
    // The heading is orvixctl's first line including its newline, so each row below adds frame
    // lines after a valid start.
    const QByteArray heading = QByteArray(kOrvixctlCsv).left(QByteArray(kOrvixctlCsv).indexOf('\n') + 1);
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<CsvRefusal::Kind>("kind");
    // line is the 1-based line the refusal names, and 0 when the file has no line at all.
    QTest::addColumn<int>("line");
    using Kind = CsvRefusal::Kind;
    QTest::newRow("empty") << QByteArray() << Kind::Empty << 0;
    QTest::newRow("heading only") << heading << Kind::NoFrames << 1;
    QTest::newRow("other columns") << QByteArray("time,signal,noise\n0.1,2,3\n") << Kind::WrongHeading << 1;
    // A CSV of another kind is refused at its heading, even though its own lines are well formed.
    QTest::newRow("phase CSV") << QByteArray("Sync mode,Phase,CH1,CH2,CH3\r\n2T SYNC,0,61,62,63\r\n")
                               << Kind::WrongHeading << 1;
    static const char binary[] = "\x7f" "ELF\x02\x01\x01\0\0\0\0\0\n\xff\xfe";
    // sizeof binary - 1 keeps the embedded zero bytes and drops only the literal's terminating
    // zero. The first line break falls inside the array, so the bytes before it are judged as the
    // heading.
    QTest::newRow("binary garbage") << QByteArray(binary, sizeof binary - 1) << Kind::WrongHeading << 1;
    // 100,000 bytes with no newline form a single line, and that line is judged as the heading, so
    // it is WrongHeading and not dropped as an unfinished last line.
    QTest::newRow("a long line of garbage") << QByteArray(100'000, 'x') << Kind::WrongHeading << 1;
    QTest::newRow("a column missing") << heading + "0.1,1,2,3,4,5,6,0,0\n" << Kind::BadLine << 2;
    QTest::newRow("a column too many") << heading + "0.1,1,2,3,4,5,6,0,0,0,0\n" << Kind::BadLine << 2;
    QTest::newRow("a level over 255") << heading + "0.1,1,2,3,4,5,6,0,0,0\n0.2,1,2,3,4,256,6,0,0,0\n"
                                      << Kind::BadLine << 3;
    QTest::newRow("a word for a level") << heading + "0.1,one,2,3,4,5,6,0,0,0\n" << Kind::BadLine << 2;
    QTest::newRow("a negative time") << heading + "-0.1,1,2,3,4,5,6,0,0,0\n" << Kind::BadLine << 2;
    QTest::newRow("orvixctl's summary mixed in")
        << QByteArray(kOrvixctlCsv) + "orvixctl: 3 status frames in 0.3 s (9.9 a second)\n" << Kind::BadLine << 5;
    // An earlier time after a later one gives the separate kind TimeGoesBack, naming the line that
    // goes back.
    QTest::newRow("time going back") << heading + "0.2,1,2,3,4,5,6,0,0,0\n0.1,1,2,3,4,5,6,0,0,0\n"
                                     << Kind::TimeGoesBack << 3;
    // Putting "clock," before the heading gives the clock-column form. 25:00:00.000 fails
    // parseClockText, so the frame line is BadLine.
    QTest::newRow("a bad clock") << QByteArray("clock,") + heading + "25:00:00.000,0.1,1,2,3,4,5,6,0,0,0\n"
                                 << Kind::BadLine << 2;
}

void TstTrendCsv::badFilesAreRefused()
{
    QFETCH(QByteArray, contents);
    QFETCH(CsvRefusal::Kind, kind);
    QFETCH(int, line);
    auto opened = open(write(dir_, QStringLiteral("bad.csv"), contents));
    QVERIFY(std::holds_alternative<CsvRefusal>(opened));
    QCOMPARE(std::get<CsvRefusal>(opened).kind, kind);
    QCOMPARE(std::get<CsvRefusal>(opened).line, std::size_t(line));
}

void TstTrendCsv::fifoIsRefusedWithoutWaiting()
{
    const QString path = dir_.filePath(QStringLiteral("fifo.csv"));
    // mkfifo returns 0 on success and needs a POSIX system.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    auto opened = open(path);  // with no writer: opening it plainly would wait for ever
    // The time bound shows that the file's type is checked without blocking on the fifo.
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(std::holds_alternative<CsvRefusal>(opened));
    QCOMPARE(std::get<CsvRefusal>(opened).kind, CsvRefusal::Kind::NotAFile);
}

void TstTrendCsv::hugeFileIsRefusedUnread()
{
    // 100 MB of valid lines: refused for its size alone, before a byte is read.
    const QString path = dir_.filePath(QStringLiteral("huge.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kOrvixctlCsv);
    QVERIFY(file.resize(100'000'000));  // sparse: cheap to make
    file.close();
    QElapsedTimer clock;
    clock.start();
    auto opened = open(path);
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(std::holds_alternative<CsvRefusal>(opened));
    // The size is judged from the file's metadata, which is why the refusal comes well under the 2
    // s bound.
    QCOMPARE(std::get<CsvRefusal>(opened).kind, CsvRefusal::Kind::TooLarge);
    // One byte over the limit is as much refused.
    QVERIFY(file.resize(static_cast<qint64>(trend::kLargestTrendCsv) + 1));
    QCOMPARE(std::get<CsvRefusal>(open(path)).kind, CsvRefusal::Kind::TooLarge);
}

void TstTrendCsv::aDirectoryOrNothingIsRefused()
{
    auto directory = open(dir_.path());
    // A directory exists but is not a regular file, so it gives NotAFile and not CannotOpen.
    QCOMPARE(std::get<CsvRefusal>(directory).kind, CsvRefusal::Kind::NotAFile);
    auto missing = open(dir_.filePath(QStringLiteral("missing.csv")));
    QCOMPARE(std::get<CsvRefusal>(missing).kind, CsvRefusal::Kind::CannotOpen);
    // detail carries the system's message for the failed open, word for word.
    QCOMPARE(std::get<CsvRefusal>(missing).detail, std::string("No such file or directory"));
}

void TstTrendCsv::saveSaysWhyItFailed()
{
    FakeClockRecording fake;
    fake.every(100, 0, 60'000);
    // /dev/full accepts the open but fails writes with ENOSPC, so the error comes from writing.
    // The missing directory below fails at the open instead.
    QCOMPARE(trend::saveTrendCsv(fake.recording, "/dev/full"), std::optional<std::string>("No space left on device"));
    QCOMPARE(trend::saveTrendCsv(fake.recording, dir_.filePath(QStringLiteral("no/such/dir.csv")).toStdString()),
             std::optional<std::string>("No such file or directory"));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The moc include below supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TstTrendCsv)
#include "tst_trend_csv.moc"
