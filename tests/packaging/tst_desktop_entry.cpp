// The desktop entry as a menu reads it: it validates, and the console takes
// the command line of the entry and of each of its actions.
#include "app/command_line.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTest>

namespace {

// Each group's keys ("Desktop Entry", "Desktop Action NAME").
using Groups = QMap<QString, QMap<QString, QString>>;

// Parses only what the tests need. A "[...]" line opens a group. Any later line with '=' after its
// first character stores the text before the first '=' as the key and the rest as the value. Lines
// before the first group are dropped, a repeated key keeps its last value, and an unreadable file
// gives an empty map.
Groups readEntry(const QString& path)
{
    Groups groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QString group;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            group = line.mid(1, line.size() - 2);
        else if (const qsizetype equals = line.indexOf(QLatin1Char('=')); equals > 0 && !group.isEmpty())
            groups[group][line.left(equals)] = line.mid(equals + 1);
    }
    return groups;
}

} // namespace

class DesktopEntryTest : public QObject {
    Q_OBJECT

private slots:
    void validates()
    {
        QProcess validate;
        // Merging stderr into the read output means a warning printed there also fails the check
        // below, which passes only on exit code 0 with no output at all.
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(QStringLiteral("desktop-file-validate"), {QStringLiteral(ORVIX_DESKTOP_ENTRY)});
        QVERIFY2(validate.waitForFinished(20000), "desktop-file-validate did not run");
        const QByteArray said = validate.readAll();
        QVERIFY2(validate.exitCode() == 0 && said.isEmpty(), said.constData());
    }

    void commandLinesStartTheConsole_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("simulate");
        QTest::newRow("entry") << "Desktop Entry" << false;
        QTest::newRow("Simulated unit") << "Desktop Action simulate" << true;
    }
    void commandLinesStartTheConsole()
    {
        QFETCH(QString, group);
        QFETCH(bool, simulate);
        const Groups groups = readEntry(QStringLiteral(ORVIX_DESKTOP_ENTRY));
        // On failure the message lists the groups that were found; it is empty when the file could
        // not be read.
        QVERIFY2(groups.contains(group), qPrintable(QStringList(groups.keys()).join(QLatin1Char(','))));
        if (group != QLatin1String("Desktop Entry")) {
            const QStringList actions = groups.value(QStringLiteral("Desktop Entry")).value(QStringLiteral("Actions"))
                                            .split(QLatin1Char(';'), Qt::SkipEmptyParts);
            // An action group's name is its third space-separated word, so "Desktop Action
            // simulate" must appear as "simulate" in the entry's Actions list. SkipEmptyParts lets
            // that list end with ';'.
            QVERIFY(actions.contains(group.section(QLatin1Char(' '), 2)));
        }

        // Exec is split on single spaces with no quote handling. The whole list, program name
        // first, then goes to readOptions.
        const QStringList command = groups[group].value(QStringLiteral("Exec")).split(QLatin1Char(' '));
        QCOMPARE(command.first(), QStringLiteral("orvix-console"));
        QString error;
        const std::optional<orvix::app::Options> options = orvix::app::readOptions(command, error);
        QVERIFY2(options, qPrintable(error));
        QCOMPARE(options->simulate, simulate);
    }
};

QTEST_GUILESS_MAIN(DesktopEntryTest)
#include "tst_desktop_entry.moc"
