// Ports another program holds or this user may not open, and saves where the
// user may not write: checked as an ordinary user, since root ignores
// exclusive locks and permissions. Run as root, the steps are run as nobody.

#include "tests/support/unit_sim_process.h"

#include "link/qt_serial_port.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <limits>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvix;
using orvix::testing::UnitSimProcess;

namespace {

// What the helper printed, by kind, line ends restored.
struct Shown {
    bool finished = false;  // ran to its end and said so with exit code 0
    QStringList entries;
    QStringList messages;
    QStringList texts;
};

Shown parse(const QByteArray& output)
{
    Shown shown;
    for (const QByteArray& line : output.split('\n')) {
        const qsizetype space = line.indexOf(' ');
        if (space < 0)
            continue;
        const QString text = QString::fromLocal8Bit(line.mid(space + 1)).replace(QLatin1String("\\n"), "\n");
        const QByteArray kind = line.left(space);
        (kind == "entry" ? shown.entries : kind == "message" ? shown.messages : shown.texts) << text;
    }
    return shown;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class WithoutPrivilegeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void heldAndForbiddenPorts();
    void staleLockIsToldApart();
    void saveWhereItCannotBeWritten_data();
    void saveWhereItCannotBeWritten();

private:
    // Runs the helper as the ordinary user; its standard output.
    Shown runAsUser(const QStringList& args);

    QStringList asUser_;  // the command line prefix that drops root
};

void WithoutPrivilegeTest::initTestCase()
{
    if (geteuid() != 0)
        return;
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("running as root without setpriv to become an ordinary user");
    if (!getpwnam("nobody") || !getgrnam("nogroup"))
        QSKIP("running as root without the user nobody or the group nogroup");
    asUser_ = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    if (!runAsUser({"ports"}).finished)
        QSKIP("nobody cannot run the helper here (a folder on its path is closed to others)");
}

Shown WithoutPrivilegeTest::runAsUser(const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));  // root's; Qt picks one of the user's own
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess helper;
    helper.setProcessEnvironment(env);
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList command = asUser_ + QStringList{QStringLiteral(ORVIX_FAULTS_AS_USER)} + args;
    helper.start(command.takeFirst(), command);
    const bool finished =
        helper.waitForFinished(60000) && helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0;
    Shown shown = parse(helper.readAllStandardOutput());
    shown.finished = finished;
    return shown;
}

void WithoutPrivilegeTest::heldAndForbiddenPorts()
{
    UnitSimProcess heldUnit({"--status-rate", "0"});
    UnitSimProcess forbiddenUnit({"--status-rate", "0"});
    const QString held = QString::fromStdString(heldUnit.path());
    const QString forbidden = QString::fromStdString(forbiddenUnit.path());
    QVERIFY(!held.isEmpty() && !forbidden.isEmpty());
    // The user could open the first if nobody held it, and may never open the second.
    QCOMPARE(chmod(qPrintable(held), 0666), 0);
    QCOMPARE(chmod(qPrintable(forbidden), 0), 0);
    link::QtSerialPort holder;
    QVERIFY(holder.open(held.toStdString()).ok());

    const Shown shown = runAsUser({"ports", held, forbidden});
    QVERIFY(shown.finished);

    QCOMPARE(shown.entries, (QStringList{held + " used", forbidden}));
    QCOMPARE(shown.messages.size(), 2);
    QCOMPARE(shown.messages[0],
             "Cannot open " + held + ": the port is in use by another program. Close that program and try again.");
    QVERIFY2(shown.messages[1].startsWith("Cannot open " + forbidden + ": you have no permission to use the port."),
             qPrintable(shown.messages[1]));
    QVERIFY2(shown.messages[1].contains("sudo usermod -aG dialout $USER"), qPrintable(shown.messages[1]));
    // Nothing opened, so the texts still invite a connection.
    QCOMPARE(shown.texts, (QStringList{"Connect|Not connected", "Connect|Not connected"}));
    QVERIFY(holder.isOpen());
}

void WithoutPrivilegeTest::staleLockIsToldApart()
{
    if (geteuid() != 0)
        QSKIP("leaving a lock file as root needs root");
    UnitSimProcess unit({"--status-rate", "0"});
    const QString path = QString::fromStdString(unit.path());
    QVERIFY(path.startsWith("/dev/pts/"));
    QCOMPARE(chmod(qPrintable(path), 0666), 0);
    // What a console run with sudo and killed leaves behind: QSerialPort's
    // lock file, owned by root, naming a process that is gone.
    const QString lock = "/run/lock/LCK.." + path.mid(5).replace(u'/', u'_');
    {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::NewOnly | QIODevice::WriteOnly));
        file.write(QByteArray::number(std::numeric_limits<int>::max() - 1) + "\norvix-console\nunit-bench\n");
    }
    const auto removeLock = qScopeGuard([&lock] { QFile::remove(lock); });

    const Shown shown = runAsUser({"ports", path});
    QVERIFY(shown.finished);

    QCOMPARE(shown.entries, QStringList{path});
    QCOMPARE(shown.messages.size(), 1);
    QVERIFY2(shown.messages[0].startsWith("Cannot open " + path + ": the port is locked by a program that no longer "
                                          "runs. Its lock file " + lock + " was left behind"),
             qPrintable(shown.messages[0]));
    QVERIFY2(shown.messages[0].endsWith("\n    sudo rm " + lock), qPrintable(shown.messages[0]));
    QVERIFY(QFile::exists(lock));
}

void WithoutPrivilegeTest::saveWhereItCannotBeWritten_data()
{
    QTest::addColumn<QString>("target");  // "%1": a folder the user may read but not write
    QTest::addColumn<QString>("cause");   // empty: the save succeeds

    QTest::newRow("new file in a read-only folder") << "%1/new.txt"
                                                    << "Permission denied";
    QTest::newRow("full disk") << "/dev/full"
                               << "No space left on device";
    // As an in-place write would: the folder only stops new files.
    QTest::newRow("writable file in a read-only folder") << "%1/scan.txt" << "";
}

void WithoutPrivilegeTest::saveWhereItCannotBeWritten()
{
    QFETCH(QString, target);
    QFETCH(QString, cause);

    QTemporaryDir dir;
    const QString folder = dir.filePath("read-only");
    QVERIFY(QDir().mkdir(folder));
    const QByteArray old = "\"Phase\"\r\n\"an older scan\"\r\n";
    {
        QFile file(folder + "/scan.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    // Only the folder stands in the way: the user may write the file itself.
    QCOMPARE(chmod(qPrintable(folder + "/scan.txt"), 0666), 0);
    QCOMPARE(chmod(qPrintable(dir.path()), 0755), 0);
    QCOMPARE(chmod(qPrintable(folder), 0555), 0);
    const QString path = target.contains("%1") ? target.arg(folder) : target;

    const Shown shown = runAsUser({"save", path});
    QVERIFY(shown.finished);

    if (cause.isEmpty()) {
        QCOMPARE(shown.messages, QStringList());
        const QByteArray saved = contents(path);
        QVERIFY2(saved.startsWith("\"Phase\"\r\n\"CH1 noise\"\r\n"), saved.left(40).constData());
        QCOMPARE(saved.count("\r\n"), 1604);
    } else {
        QCOMPARE(shown.messages.size(), 1);
        QVERIFY2(shown.messages[0].startsWith("Could not save " + path + ": "), qPrintable(shown.messages[0]));
        QVERIFY2(shown.messages[0].contains(cause, Qt::CaseInsensitive), qPrintable(shown.messages[0]));
        QCOMPARE(contents(folder + "/scan.txt"), old);
    }
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"scan.txt"});
    QCOMPARE(chmod(qPrintable(folder), 0755), 0);  // so that the folder can go
}

QTEST_MAIN(WithoutPrivilegeTest)
#include "tst_without_privilege.moc"
