// orvix-console started as a user starts it, for what it prints before any
// window: without a display, and with Qt's own options among the console's.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

class ConsoleProcessTest : public QObject {
    Q_OBJECT

private slots:
    // Each row runs the built console and checks its exit code, plus texts that must and must not
    // appear in its output.
    void answersBeforeAnyWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");  // empty: none, and no display either
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("said");     // each in stdout and stderr together
        QTest::addColumn<QStringList>("notSaid");

        // ORVIX_VERSION is pasted as a string literal after the program name to form the version
        // line.
        const QString version = QStringLiteral("orvix-console " ORVIX_VERSION);
        // Even with no display, --help-all lists Qt's options (-reverse, -platform,
        // -qwindowgeometry) beside the console's --simulate.
        QTest::newRow("--help-all without a display")
            << QStringList{"--help-all"} << "" << 0 << QStringList{"--simulate", "-reverse", "-platform", "-qwindowgeometry"}
            << QStringList{};
        // -reverse holds a v, yet only the usage text is printed, never the version line.
        QTest::newRow("-reverse is not -v")
            << QStringList{"-reverse", "--help"} << "" << 0 << QStringList{"Usage:", "--help-all"}
            << QStringList{version};
        QTest::newRow("-stylesheet is not -h")
            << QStringList{"-stylesheet", "dark.qss", "--version"} << "" << 0 << QStringList{version}
            << QStringList{"Usage:"};
        QTest::newRow("-v") << QStringList{"-v"} << "" << 0 << QStringList{version} << QStringList{};
        // Qt takes its options, so only the console's unknown one is refused.
        QTest::newRow("Qt's options reach Qt")
            << QStringList{"-style", "Fusion", "-reverse", "-stylesheet", "STYLESHEET", "--baud"} << "offscreen" << 2
            << QStringList{"Unknown option 'baud'."} << QStringList{"reverse", "stylesheet", "style'"};
    }
    void answersBeforeAnyWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(int, exitCode);
        QFETCH(QStringList, said);
        QFETCH(QStringList, notSaid);

        QTemporaryDir dir;
        const QString styleSheet = dir.filePath(QStringLiteral("dark.qss"));
        QFile sheet(styleSheet);
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write("QWidget { color: white; }\n");
        sheet.close();
        // The STYLESHEET token becomes the path of the sheet just written, so -stylesheet points
        // at a readable file.
        arguments.replaceInStrings(QStringLiteral("STYLESHEET"), styleSheet);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Clearing every display variable makes the console run with no display unless the row
        // names a platform.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        QProcess console;
        console.setProcessEnvironment(environment);
        // Merged channels let stdout and stderr be searched as one text, whichever one the console
        // writes to.
        console.setProcessChannelMode(QProcess::MergedChannels);
        // ORVIX_CONSOLE is a string macro giving the path of the console executable to run.
        console.start(QStringLiteral(ORVIX_CONSOLE), arguments);
        // A console that waited for a window would fail here after 20 seconds instead of hanging
        // the run.
        QVERIFY(console.waitForFinished(20000));
        const QString output = QString::fromLocal8Bit(console.readAll());
        QCOMPARE(console.exitStatus(), QProcess::NormalExit);
        // The whole output is printed when the exit code differs, to show what the console said.
        QVERIFY2(console.exitCode() == exitCode, qPrintable(output));
        for (const QString& text : said)
            QVERIFY2(output.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + output));
        for (const QString& text : notSaid)
            QVERIFY2(!output.contains(text), qPrintable(text + QStringLiteral(" in:\n") + output));
    }
};

// QTEST_GUILESS_MAIN makes only a core application; the test process itself needs no display.
QTEST_GUILESS_MAIN(ConsoleProcessTest)
#include "tst_console_process.moc"
