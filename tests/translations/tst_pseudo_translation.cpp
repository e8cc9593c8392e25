/*
 * Checks that every text the program shows or prints passes through translation. initTestCase
 * installs a PseudoTranslator that marks every lupdate source text for the whole run, and
 * untranslatedTexts and untranslatedMessages flag anything shown without that mark unless
 * leftAsItIs excuses it. The composed messages (port open failures, orvixctl complaints and
 * errors) are checked differently: a Widening installed for one test turns the letters of every
 * known text full-width, and untranslatedWords reports any ASCII word left over once the values
 * quoted as they are have been removed. cleanup hides every top-level window, so each test sees
 * only its own windows.
 */
#include "pseudo_translator.h"
#include "visible_texts.h"

#include "tests/autophase/auto_phase_rig.h"
#include "tests/console/window_rig.h"

#include "autophase/phase_plot_window.h"
#include "cli/commands.h"
#include "cli/complaint.h"
#include "tests/support/fake_port.h"
#include "console/network_port_dialog.h"
#include "ui/translated_text.h"
#include "unit/settings_record.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <unistd.h>

using namespace orvix;
using testing::PseudoTranslator;
using testing::WideningTranslator;
using link::OpenStatus;

// Lets OpenStatus be a data column.
Q_DECLARE_METATYPE(link::OpenStatus)

namespace {

// The texts deliberately left as they are in every language: numbers and
// values, the channels' names and the bars' S and N, the unit's own list
// entries (it speaks them), the port names, and the link's counts, which
// "Copy" takes elsewhere as orvixctl and the traffic log write them.
bool leftAsItIs(const testing::VisibleText& shown)
{
    // A text made only of digits, signs, spaces and . , : / % x, such as "12.5 %", "3/4" or "2x",
    // is a value and not a caption.
    static const QRegularExpression number(QStringLiteral("^[-+0-9 .,:/%x]*$"));
    static const QStringList names = {QStringLiteral("CH1"), QStringLiteral("CH2"), QStringLiteral("CH3"),
                                      QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("ttyUSB0")};
    // Anything shown in a place whose description starts with "lineCounts " is excused whatever
    // its text.
    if (number.match(shown.text).hasMatch() || names.contains(shown.text) || shown.where.startsWith(u"lineCounts "))
        return true;
    // The unit's list entries are compared as Latin-1 bytes with the text shown.
    for (const unit::Field field : {unit::Field::AntennaMode, unit::Field::SyncMode, unit::Field::TagBandwidth})
        for (const std::string_view entry : unit::listEntries(field))
            if (shown.text == QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size())))
                return true;
    return false;
}

// The texts of every window now shown that are neither translated nor left
// as they are on purpose, one a line.
QString untranslatedTexts()
{
    QString found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (const testing::VisibleText& shown : testing::visibleTexts(*window))
            if (!shown.text.contains(PseudoTranslator::kMark) && !leftAsItIs(shown))
                found += QStringLiteral("%1: \"%2\"\n").arg(shown.where, shown.text);
    }
    return found;
}

QString untranslatedMessages(const testing::RecordingPresenter& presenter)
{
    QString found;
    // Messages shown for information and questions asked are both checked; each one is passed
    // through ui::translated and reported if the result has no mark.
    for (const std::vector<std::string>* texts : {&presenter.informed, &presenter.confirmed})
        for (const std::string& text : *texts)
            if (!ui::translated(text).contains(PseudoTranslator::kMark))
                found += QString::fromStdString(text) + u'\n';
    return found;
}

// The ASCII words of a message spoken through the WideningTranslator that
// are not among the values left as they are: texts never translated.
QStringList untranslatedWords(QString message, const QStringList& asIs)
{
    // Quoted values are cut out first so their letters are not counted; a message that quotes
    // "--port" loses those letters before the search.
    for (const QString& value : asIs)
        message.remove(value);
    // Only ASCII letters match; widened letters are full-width and fall outside the class.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QStringList words;
    for (auto match = word.globalMatch(message); match.hasNext();)
        words << match.next().captured();
    return words;
}

// While it lives, every text in the .ts speaks its widened self.
struct Widening {
    // Qt searches translators in the reverse order of installation, so while this lives the
    // widened text is found before the PseudoTranslator's marked one.
    Widening() { QCoreApplication::installTranslator(&translator); }
    ~Widening() { QCoreApplication::removeTranslator(&translator); }
    // Each text is keyed by its context, so a text counts as translated only in the context
    // lupdate recorded it in.
    WideningTranslator translator{testing::textsInContext(QStringLiteral(ORVIX_TS_FILE))};
};

// What `run` writes to stderr.
QString standardErrorOf(const std::function<void()>& run)
{
    QTemporaryFile file;
    if (!file.open())
        qFatal("no temporary file");
    // Flushing first sends anything already buffered to the real stderr and keeps it out of the
    // capture.
    std::fflush(stderr);
    // The saved descriptor restores stderr afterwards; in between, descriptor 2 writes into the
    // temporary file.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file.handle(), STDERR_FILENO);
    run();
    // A second flush pushes what run buffered into the file before the descriptor is switched
    // back.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // Descriptor 2 shared the file's offset, which now sits at the end, so reading starts again
    // from the start.
    file.seek(0);
    return QString::fromUtf8(file.readAll());
}

} // namespace

class PseudoTranslationTest : public QObject {
    Q_OBJECT
private slots:
    // The marking translator is installed once and stays for every test.
    void initTestCase();
    void cleanup();
    void mainWindowAndItsWindows();
    void messagesOfTheMainWindow();
    void autoPhaseWindowAndPhasePlot();
    void networkPortDialog();
    void openFailureMessages_data();
    void openFailureMessages();
    void orvixctlComplaints_data();
    void orvixctlComplaints();
    void orvixctlUnansweredExchange();

private:
    QTemporaryDir files_;
    std::unique_ptr<PseudoTranslator> translator_;
};

void PseudoTranslationTest::initTestCase()
{
    translator_ = std::make_unique<PseudoTranslator>(testing::sourceTexts(QStringLiteral(ORVIX_TS_FILE)));
    QVERIFY(QCoreApplication::installTranslator(translator_.get()));
    // The mark itself reaches a caption, so the check below can fail.
    QCOMPARE(ui::translated("Read settings"), PseudoTranslator::kMark + QStringLiteral("Read settings"));
}

void PseudoTranslationTest::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
}

void PseudoTranslationTest::mainWindowAndItsWindows()
{
    testing::WindowRig rig;
    rig.window.show();
    QVERIFY2(untranslatedTexts().isEmpty(), qPrintable(untranslatedTexts()));
    // Connecting shows captions that the unconnected window lacks.
    rig.connectToUnit();  // the connection's own texts
    rig.window.openLineWindow();
    rig.window.openTrendWindow();
    QVERIFY2(untranslatedTexts().isEmpty(), qPrintable(untranslatedTexts()));
}

void PseudoTranslationTest::messagesOfTheMainWindow()
{
    testing::WindowRig rig;
    rig.window.show();
    rig.click("cmd_load");  // not connected
    rig.connectToUnit();
    // With the answer set to no, the reset question is asked and nothing follows.
    rig.presenter.answer = false;
    rig.click("cmd_reset");  // the question
    // With no replies left, the save that follows goes unanswered.
    rig.unit.replies.clear();
    rig.click("cmd_save");  // no reply
    // The three clicks should give at least two notices and one question, and all of them are
    // checked.
    QVERIFY(rig.presenter.informed.size() >= 2);
    QVERIFY(!rig.presenter.confirmed.empty());
    QVERIFY2(untranslatedMessages(rig.presenter).isEmpty(), qPrintable(untranslatedMessages(rig.presenter)));
}

void PseudoTranslationTest::autoPhaseWindowAndPhasePlot()
{
    testing::AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    QVERIFY2(untranslatedTexts().isEmpty(), qPrintable(untranslatedTexts()));
    // The plot window must be open and visible before its texts are read.
    rig.button("CommandPhasePlot").click();
    QVERIFY(rig.window().plot() && rig.window().plot()->isVisible());
    QVERIFY2(untranslatedTexts().isEmpty(), qPrintable(untranslatedTexts()));
}

void PseudoTranslationTest::networkPortDialog()
{
    console::NetworkPortDialog dialog;
    dialog.show();
    QVERIFY2(untranslatedTexts().isEmpty(), qPrintable(untranslatedTexts()));
}

void PseudoTranslationTest::openFailureMessages_data()
{
    QTest::addColumn<OpenStatus>("status");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QStringList>("asIs");
    // Every way a port fails to open but Cancelled, which the console keeps quiet about.
    QTest::newRow("held") << OpenStatus::HeldElsewhere << "" << QStringList{};
    QTest::newRow("gone") << OpenStatus::NoSuchPort << "" << QStringList{};
    QTest::newRow("stale lock") << OpenStatus::StaleLock << "/var/lock/LCK..ttyUSB0"
                                << QStringList{"/var/lock/LCK..ttyUSB0", "sudo rm"};
    QTest::newRow("not a serial port") << OpenStatus::NotASerialPort << "Inappropriate ioctl for device"
                                       << QStringList{"--port"};
    QTest::newRow("no permission") << OpenStatus::NoPermission << "Permission denied"
                                   << QStringList{"sudo usermod -aG dialout $USER"};
    QTest::newRow("not a network name") << OpenStatus::NotANetworkName << "" << QStringList{};
    QTest::newRow("unknown host") << OpenStatus::HostNotFound << "" << QStringList{};
    QTest::newRow("refused") << OpenStatus::ConnectionRefused << "" << QStringList{};
    QTest::newRow("no answer") << OpenStatus::NoAnswer << "" << QStringList{};
    QTest::newRow("no negotiation") << OpenStatus::NoNegotiation << "tcp://gate-3:2217"
                                    << QStringList{"tcp://gate-3:2217"};
    QTest::newRow("plain telnet") << OpenStatus::PlainTelnet << "tcp://gate-3:2217"
                                  << QStringList{"tcp://gate-3:2217"};
    QTest::newRow("line refused") << OpenStatus::LineRefused << "9600 baud, 7E1" << QStringList{"9600 baud, 7E1"};
    QTest::newRow("server port in use") << OpenStatus::ServerPortInUse << "" << QStringList{};
    QTest::newRow("server closed, saying why") << OpenStatus::ServerClosed << "Port already in use"
                                               << QStringList{"Port already in use"};
    QTest::newRow("server closed") << OpenStatus::ServerClosed << "" << QStringList{};
    QTest::newRow("the system's words") << OpenStatus::OtherFailure << "Input/output error"
                                        << QStringList{"Input/output error"};
    QTest::newRow("the system said nothing") << OpenStatus::OtherFailure << "" << QStringList{};
}

void PseudoTranslationTest::openFailureMessages()
{
    QFETCH(OpenStatus, status);
    QFETCH(QString, detail);
    QFETCH(QStringList, asIs);
    testing::WindowRig rig;
    rig.window.show();
    // The next open fails with this status and detail.
    rig.port.nextOpen = {status, detail.toStdString()};
    const Widening widening;
    rig.click("CommandOpenCom");
    QCOMPARE(rig.presenter.informed.size(), std::size_t{1});
    QVERIFY(!rig.port.openedNames.empty());
    const QString message = QString::fromStdString(rig.presenter.informed.front());
    // The name that was opened is quoted in the message, so it is removed too.
    const QStringList left = untranslatedWords(message, asIs << QString::fromStdString(rig.port.openedNames.back()));
    QVERIFY2(left.isEmpty(), qPrintable(message + u'\n' + left.join(u' ')));
}

void PseudoTranslationTest::orvixctlComplaints_data()
{
    // The files are written once, in the data function, before any row runs, in a folder that
    // lasts as long as the test object.
    QVERIFY(files_.isValid());
    const QString dir = files_.path();
    const auto write = [&dir](const char* name, const QByteArray& bytes) {
        QFile file(dir + u'/' + QLatin1String(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write("words.json", "settings"));
    QVERIFY(write("list.json", "[1, 2]"));
    QVERIFY(write("phase300.json", "{\"phase\": 300}"));
    QVERIFY(write("phaseTrue.json", "{\"phase\": true}"));

    // Each failing command line and the values its complaint shows as they
    // are; @ stands for a folder of files made for the test.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("asIs");
    QTest::newRow("unknown command") << "frobnicate" << QStringList{"frobnicate"};
    QTest::newRow("unknown option") << "read --colour" << QStringList{"--colour"};
    QTest::newRow("no value") << "read --port" << QStringList{"--port", "PATH"};
    QTest::newRow("value on a switch") << "read --json=yes --simulate" << QStringList{"--json"};
    QTest::newRow("two commands") << "read write --simulate" << QStringList{"write", "read"};
    // The complaint names the option and the environment variable in their own spelling.
    QTest::newRow("no port") << "read" << QStringList{"--port PATH", "ORVIX_PORT", "--simulate", "read"};
    QTest::newRow("bad network name") << "read --port rfc2217://gate-3" << QStringList{"rfc2217://gate-3", "read"};
    QTest::newRow("port and simulation") << "read --simulate --port /dev/a"
                                         << QStringList{"--port", "--simulate", "read"};
    QTest::newRow("option of another command") << "read --simulate --yes" << QStringList{"--yes", "read"};
    QTest::newRow("nothing to write") << "write --simulate" << QStringList{"--preset", "--set", "--from", "write"};
    QTest::newRow("out of range") << "write --simulate --set phase=200" << QStringList{"--set", "phase", "write"};
    QTest::newRow("not a number") << "write --simulate --set ch1_snr=9x"
                                  << QStringList{"--set", "ch1_snr", "9x", "write"};
    QTest::newRow("no such setting") << "write --simulate --set volume=3" << QStringList{"--set", "volume", "write"};
    QTest::newRow("not NAME=VALUE") << "write --simulate --set phase" << QStringList{"--set", "phase", "write"};
    QTest::newRow("no such entry") << "write --simulate --set tag_bandwidth=medium"
                                   << QStringList{"--set", "tag_bandwidth", "medium", "\"narrow\", \"wide\"", "write"};
    QTest::newRow("no such preset")
        << "write --simulate --preset extreme"
        << QStringList{"--preset", "extreme", "\"very low\", \"Low\", \"Middle\", \"High\", \"Very high\"", "write"};
    QTest::newRow("bad format") << "monitor --simulate --format xml"
                                << QStringList{"--format", "xml", "text, csv, json", "monitor"};
    QTest::newRow("bad duration") << "monitor --simulate --duration 0" << QStringList{"--duration", "monitor"};
    QTest::newRow("bad language") << "read --simulate --lang fr" << QStringList{"--lang", "fr", "zh_CN, en", "read"};
    QTest::newRow("no file name") << "scan --simulate --out=" << QStringList{"--out", "scan"};
    QTest::newRow("missing port") << "read --port @/ttyUSB9" << QStringList{"@/ttyUSB9"};
    QTest::newRow("nobody at the server") << "read --port tcp://127.0.0.1:1" << QStringList{"tcp://127.0.0.1:1"};
    QTest::newRow("--from missing") << "write --simulate --from @/none.json"
                                    << QStringList{"--from", "@/none.json", "No such file or directory"};
    QTest::newRow("--from a folder") << "write --simulate --from @" << QStringList{"--from", "@"};
    QTest::newRow("--from not JSON") << "write --simulate --from @/words.json"
                                     << QStringList{"--from", "@/words.json", "illegal value"};
    QTest::newRow("--from not an object") << "write --simulate --from @/list.json"
                                          << QStringList{"--from", "@/list.json"};
    QTest::newRow("--from out of range") << "write --simulate --from @/phase300.json"
                                         << QStringList{"--from", "@/phase300.json", "phase"};
    QTest::newRow("--from neither text nor number") << "write --simulate --from @/phaseTrue.json"
                                                    << QStringList{"--from", "@/phaseTrue.json", "phase"};
    QTest::newRow("output cannot be written") << "scan --simulate --out @/none/phase.txt"
                                              << QStringList{"@/none/phase.txt", "No such file or directory"};
    QTest::newRow("one file twice") << "scan --simulate --out @/phase.txt --csv @/phase.txt"
                                    << QStringList{"--out", "--csv", "@/phase.txt"};
}

void PseudoTranslationTest::orvixctlComplaints()
{
    QFETCH(QString, line);
    QFETCH(QStringList, asIs);
    const QString dir = files_.path();
    std::vector<std::string> args;
    for (const QString& word : line.split(u' ', Qt::SkipEmptyParts))
        args.push_back(QString(word).replace(u'@', dir).toStdString());
    for (QString& value : asIs)
        value.replace(u'@', dir);
    // The program's prefix on each complaint is left as it is.
    asIs << QStringLiteral("orvixctl: ");

    const Widening widening;
    const cli::ParsedCommandLine parsed = cli::parseCommandLine(args, {});
    QString said;
    // A line that fails to parse gives a usage complaint; a line that parses fails while running,
    // and what it says is read from stderr.
    if (const auto* error = std::get_if<cli::UsageError>(&parsed))
        said = QString::fromStdString(cli::usageComplaint(*error));
    else
        said = standardErrorOf([&parsed] { cli::runCommand(std::get<cli::Invocation>(parsed)); });
    // An empty result would pass the word check with nothing checked, so it is refused.
    QVERIFY(!said.isEmpty());
    const QStringList left = untranslatedWords(said, asIs);
    QVERIFY2(left.isEmpty(), qPrintable(said + u'\n' + left.join(u' ')));
}

// The exchange's name and the count of attempts inside orvixctl's words.
void PseudoTranslationTest::orvixctlUnansweredExchange()
{
    // The port has no script, so the read exchange gets no reply and runRead prints its failure.
    testing::FakePort port;  // nobody answers
    testing::FakeSleeper sleeper{port};
    cli::Invocation read;
    read.command = cli::Command::Read;
    read.port = "ttyUSB0";
    const Widening widening;
    const QString said = standardErrorOf([&] { cli::runRead(read, port, sleeper); });
    QVERIFY(!said.isEmpty());
    // Only the program's prefix and the port's name may stay in ASCII; the exchange's name and the
    // count of attempts must come widened.
    const QStringList left = untranslatedWords(said, {QStringLiteral("orvixctl: "), QStringLiteral("ttyUSB0")});
    QVERIFY2(left.isEmpty(), qPrintable(said + u'\n' + left.join(u' ')));
}

QTEST_MAIN(PseudoTranslationTest)
#include "tst_pseudo_translation.moc"
