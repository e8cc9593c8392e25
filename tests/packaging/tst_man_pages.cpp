#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

using Options = QSet<QString>;

const QRegularExpression kOptionName(QStringLiteral("(?<![\\w-])--?[A-Za-z?][\\w-]*"));

Options optionNames(const QString& text)
{
    Options names;
    for (const QRegularExpressionMatch& m : kOptionName.globalMatch(text))
        names.insert(m.captured());
    return names;
}

// The options a --help text lists: the first column of its indented lines
// that start with a dash (descriptions follow after two spaces or more).
Options helpOptions(const QString& help)
{
    static const QRegularExpression row(QStringLiteral("^\\s+(-.*?)(\\s{2,}|$)"),
                                        QRegularExpression::MultilineOption);
    Options names;
    for (const QRegularExpressionMatch& m : row.globalMatch(help))
        names.unite(optionNames(m.captured(1)));
    return names;
}

// The options a man page describes: the tags of the items (.TP) of its
// OPTIONS section.
Options manOptions(const QString& roff)
{
    Options names;
    bool inOptions = false;
    bool tagNext = false;
    for (QString line : roff.split(QLatin1Char('\n'))) {
        line.replace(QLatin1String("\\-"), QLatin1String("-"));
        if (line.startsWith(QLatin1String(".SH "))) {
            inOptions = line == QLatin1String(".SH OPTIONS");
        } else if (inOptions && line == QLatin1String(".TP")) {
            tagNext = true;
        } else if (tagNext) {
            names.unite(optionNames(line));
            tagNext = false;
        }
    }
    return names;
}

QString sorted(const Options& names)
{
    QStringList list(names.begin(), names.end());
    list.sort();
    return list.join(QLatin1Char(' '));
}

} // namespace

class ManPagesTest : public QObject {
    Q_OBJECT

private:
    // One row per installed program: its built program and man page source.
    static void programsAndPages()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("manPage");
        QFile list(QStringLiteral(ORVIX_PROGRAMS_FILE));
        QVERIFY2(list.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(list.fileName()));
        // One line per installed program: NAME, built program, man page source.
        for (const QString& line : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            QCOMPARE(fields.size(), 3);
            QTest::newRow(qPrintable(fields[0])) << fields[1] << fields[2];
        }
    }

private slots:
    void describeTheOptionsThatHelpLists_data() { programsAndPages(); }
    void describeTheOptionsThatHelpLists()
    {
        QFETCH(QString, program);
        QFETCH(QString, manPage);

        QProcess process;
        process.start(program, {QStringLiteral("--help")});
        QVERIFY2(process.waitForFinished(10000), qPrintable(program));
        QCOMPARE(process.exitCode(), 0);
        const Options help = helpOptions(QString::fromLocal8Bit(process.readAllStandardOutput()));
        QVERIFY2(help.contains(QStringLiteral("--help")) && help.contains(QStringLiteral("--version")),
                 qPrintable(sorted(help)));

        QFile page(manPage);
        QVERIFY2(page.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(manPage));
        const Options man = manOptions(QString::fromUtf8(page.readAll()));

        QVERIFY2(man == help, qPrintable(QStringLiteral("--help: %1\nman page: %2").arg(sorted(help), sorted(man))));
    }

    // As `man -l` shows it: no warning from the formatter, and no paragraph
    // with an odd number of double quotes (a mis-quoted macro argument
    // shows its quotes instead of taking them).
    void rendersWithoutWarnings_data() { programsAndPages(); }
    void rendersWithoutWarnings()
    {
        QFETCH(QString, manPage);
        QProcess man;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        man.setProcessEnvironment(environment);
        man.start(QStringLiteral("man"), {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                                          QStringLiteral("-l"), manPage});
        QVERIFY2(man.waitForFinished(20000), "man did not run");
        const QString text = QString::fromUtf8(man.readAllStandardOutput());
        QCOMPARE(QString::fromLocal8Bit(man.readAllStandardError()), QString());
        QCOMPARE(man.exitCode(), 0);
        QVERIFY(text.contains(QStringLiteral("SYNOPSIS")));
        for (const QString& paragraph : text.split(QRegularExpression(QStringLiteral("\\n\\s*\\n"))))
            QVERIFY2(paragraph.count(QLatin1Char('"')) % 2 == 0, qPrintable(paragraph));
    }
};

QTEST_GUILESS_MAIN(ManPagesTest)
#include "tst_man_pages.moc"
