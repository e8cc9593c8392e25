// The man page, kept by hand, names every option that --help names.

#include "orvixctl_process.h"

#include <QFile>
#include <QRegularExpression>

class TestOrvixctlManPage : public QObject {
    Q_OBJECT
private slots:
    void everyOptionInHelpIsInTheManPage();
};

void TestOrvixctlManPage::everyOptionInHelpIsInTheManPage()
{
    const orvix::testing::OrvixctlRun help = orvix::testing::orvixctl({"--help"});
    QCOMPARE(help.exitCode, 0);
    QFile file(QStringLiteral(ORVIXCTL_MAN_PAGE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // troff writes a minus sign as \-.
    const QString page = QString::fromUtf8(file.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));

    QStringList options;
    // The lookbehind takes -x or --word only where no word character or hyphen comes before it, so
    // a hyphen inside a word such as non-zero is not read as an option.
    const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*"));
    for (auto it = option.globalMatch(QString::fromUtf8(help.out)); it.hasNext();)
        options.append(it.next().captured());
    options.removeDuplicates();
    // A floor on the count guards against the regex or the help text changing so that few options
    // are found and the loop below passes without checking much.
    QVERIFY2(options.size() >= 13, qPrintable(options.join(u' ')));
    for (const QString& name : options) {
        // The lookahead stops an option from counting as present merely because a longer option
        // that starts with the same letters appears in the page.
        const QRegularExpression inPage(QRegularExpression::escape(name) + QStringLiteral("(?![\\w-])"));
        QVERIFY2(page.contains(inPage), qPrintable(name + " is not in the man page"));
    }
}

QTEST_GUILESS_MAIN(TestOrvixctlManPage)
#include "tst_orvixctl_man_page.moc"
