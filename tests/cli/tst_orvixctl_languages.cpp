/*
 * Runs orvixctl as a child process with and without --lang, under several LANG values, and
 * compares what it prints. standardOutputIsTheSame runs each command twice, once in English and
 * once in Chinese, and requires byte-equal stdout and exit status 0 from both.
 * messagesFollowTheLanguage checks that the language, taken from --lang or else from LANG, decides
 * the wording on stderr, and that stdout stays empty on failure. initTestCase must run first: it
 * fixes the environment, so runs that give no language of their own start from C.UTF-8.
 */
#include "orvixctl_process.h"

#include <QtTest>

using orvix::testing::OrvixctlRun;
using orvix::testing::orvixctlConnected;

// orvixctl speaks Chinese or English on stderr; what it prints on stdout,
// which scripts read, is the same in both.
class OrvixctlLanguagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void standardOutputIsTheSame_data();
    void standardOutputIsTheSame();
    void messagesFollowTheLanguage_data();
    void messagesFollowTheLanguage();
    void unknownLanguageIsAUsageError();
};

// LC_ALL is cleared because under the POSIX rules it overrides LANG, and LC_NUMERIC is cleared so
// the caller's shell cannot change number formats; left set, either could change the runs that
// expect English.
void OrvixctlLanguagesTest::initTestCase()
{
    // The system's language for the runs that give no --lang: English.
    qunsetenv("LC_ALL");
    qunsetenv("LC_NUMERIC");
    qputenv("LANG", "C.UTF-8");
}

void OrvixctlLanguagesTest::standardOutputIsTheSame_data()
{
    QTest::addColumn<QStringList>("args");
    // Each row gets --lang appended below, so a row must be a whole command that exits 0 in both
    // languages and prints something on stdout; --simulate keeps every row off a real port.
    QTest::newRow("ports") << QStringList{"ports", "--simulate"};
    QTest::newRow("ports --json") << QStringList{"ports", "--simulate", "--json"};
    QTest::newRow("read") << QStringList{"read", "--simulate"};
    QTest::newRow("read --json") << QStringList{"read", "--simulate", "--json"};
    // By its name this row also complains on stderr while still exiting 0, so a translated warning
    // is shown to leave stdout untouched.
    QTest::newRow("write: changes and a complaint") << QStringList{"write", "--simulate", "--preset", "very low", "--set", "phase=7"};
    QTest::newRow("reset --json") << QStringList{"reset", "--simulate", "--yes", "--json"};
    // Help text goes to stdout and is compared like the rest, so it must not be translated either.
    QTest::newRow("help") << QStringList{"read", "--help"};
}

void OrvixctlLanguagesTest::standardOutputIsTheSame()
{
    QFETCH(QStringList, args);
    // The two runs spell the option two ways, as two arguments and as --lang=value, so both forms
    // are exercised.
    const OrvixctlRun english = orvixctlConnected(args + QStringList{"--lang", "en"});
    const OrvixctlRun chinese = orvixctlConnected(args + QStringList{"--lang=zh_CN"});
    QCOMPARE(english.exitCode, 0);
    QCOMPARE(chinese.exitCode, 0);
    // Without this check two empty outputs would compare equal, and a command that printed nothing
    // would pass.
    QVERIFY(!english.out.isEmpty());
    QCOMPARE(chinese.out, english.out);
}

void OrvixctlLanguagesTest::messagesFollowTheLanguage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // The device path is not expected to exist on any machine, so the open fails with exit status
    // 3; the rows append --lang or leave the choice to LANG.
    const QStringList missingPort{"read", "--port", "/dev/orvix-no-such-port"};
    // --lang wins over LANG: here LANG asks for Chinese and --lang en gives English, and the next
    // row is the reverse.
    QTest::newRow("en by --lang") << missingPort + QStringList{"--lang", "en"} << QByteArray("zh_CN.UTF-8") << 3
                                  << "orvixctl: cannot open /dev/orvix-no-such-port: ";
    QTest::newRow("zh_CN by --lang") << missingPort + QStringList{"--lang", "zh_CN"} << QByteArray("C.UTF-8") << 3
                                     << "orvixctl: 无法打开 /dev/orvix-no-such-port：";
    // With no --lang a zh_CN LANG picks Chinese, while de_DE falls back to English, since zh_CN
    // and en are the only languages.
    QTest::newRow("zh_CN by the locale") << missingPort << QByteArray("zh_CN.UTF-8") << 3
                                         << "orvixctl: 无法打开 /dev/orvix-no-such-port：";
    QTest::newRow("de_DE: English") << missingPort << QByteArray("de_DE.UTF-8") << 3
                                    << "orvixctl: cannot open /dev/orvix-no-such-port: ";
    // read with no port and no --simulate is a usage error, exit 2, and this row checks the
    // translated hint line.
    QTest::newRow("usage error in Chinese") << QStringList{"read", "--lang", "zh_CN"} << QByteArray("C.UTF-8") << 2
                                            << "请运行 'orvixctl read --help' 查看用法。";
    // This expected text ends in a newline, so the whole translated reason for the missing port
    // must be present, up to the end of its line.
    QTest::newRow("zh_CN: why the port did not open")
        << missingPort + QStringList{"--lang", "zh_CN"} << QByteArray("C.UTF-8") << 3
        << "orvixctl: 无法打开 /dev/orvix-no-such-port：端口不存在。请检查适配器是否已插好。 orvixctl ports 可列出端口。\n";
    QTest::newRow("zh_CN: a value out of range")
        << QStringList{"write", "--simulate", "--set", "phase=200", "--lang", "zh_CN"} << QByteArray("C.UTF-8") << 2
        << "orvixctl: --set：phase：200 超出范围 0 .. 199\n请运行 'orvixctl write --help' 查看用法。\n";
    QTest::newRow("en: a value out of range")
        << QStringList{"write", "--simulate", "--set", "phase=200"} << QByteArray("C.UTF-8") << 2
        << "orvixctl: --set: phase: 200 is outside its range 0 .. 199\nTry 'orvixctl write --help'.\n";
    QTest::newRow("zh_CN: --from a folder") << QStringList{"write", "--simulate", "--from", "/", "--lang", "zh_CN"}
                                            << QByteArray("C.UTF-8") << 2 << "orvixctl: --from /：不是普通文件\n";
    QTest::newRow("zh_CN: unknown command") << QStringList{"frobnicate", "--lang", "zh_CN"} << QByteArray("C.UTF-8") << 2
                                            << "orvixctl: 没有名为“frobnicate”的命令\n";
    // --out names a file in a folder that does not exist; the failure is exit 3 and comes before
    // any scan starts.
    QTest::newRow("zh_CN: a file that cannot be written")
        << QStringList{"scan", "--simulate", "--out", "/nonexistent-orvix/phase.txt", "--lang", "zh_CN"}
        << QByteArray("C.UTF-8") << 3 << "orvixctl: 无法写入相位数据文件 /nonexistent-orvix/phase.txt：";
}

void OrvixctlLanguagesTest::messagesFollowTheLanguage()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, locale);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // QCOMPARE returns early on failure, so LANG is restored right after the run and before any
    // check; otherwise a failing row would leave its locale to later rows.
    qputenv("LANG", locale);
    const OrvixctlRun run = orvix::testing::orvixctl(args);
    qputenv("LANG", "C.UTF-8");
    QCOMPARE(run.exitCode, exitCode);
    // contains, not equality: most rows give only a prefix, since the system's reason after the
    // colon can differ.
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    // A failure must print nothing on stdout, which scripts read.
    QVERIFY(run.out.isEmpty());
}

void OrvixctlLanguagesTest::unknownLanguageIsAUsageError()
{
    // --simulate is given so the language is the only fault; the message is in English because
    // initTestCase set LANG to C.UTF-8.
    const OrvixctlRun run = orvix::testing::orvixctl({"read", "--simulate", "--lang", "fr"});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("--lang: \"fr\" is none of zh_CN, en"), run.err.constData());
}

QTEST_GUILESS_MAIN(OrvixctlLanguagesTest)
#include "tst_orvixctl_languages.moc"
