/*
 * Runs the built simulator as a child process and talks to it through the path it prints as its
 * first line of standard output. One test reads settings over that path and checks the reply and
 * the closing log line on standard error. Another checks that a timed hang-up closes the port and
 * ends the process. The last checks that an unknown option exits with code 2.
 */
#include "sim/unit_engine.h"
#include "tests/support/hex_bytes.h"

#include "unit/frames.h"
#include "link/qt_serial_port.h"

#include <QProcess>
#include <QTest>

using namespace orvix;
using orvix::testing::toHex;

class UnitSimProcessTest : public QObject {
    Q_OBJECT

private:
    // Starts the simulator and returns the path of the console's end.
    static QString start(QProcess& sim, const QStringList& args)
    {
        sim.start(QStringLiteral(ORVIX_UNIT_SIM), args);
        // Waits up to 5 s for the first line; on failure the path is empty, which the callers'
        // checks then reject.
        if (!sim.waitForStarted() || !sim.waitForReadyRead(5000))
            return {};
        return QString::fromLocal8Bit(sim.readLine()).trimmed();
    }

private slots:
    void answersOverItsPty()
    {
        QProcess sim;
        // A status rate of 0 keeps status frames from mixing with the reply, so the 24 waiting
        // bytes are the reply alone and can be compared whole.
        const QString path = start(sim, {"--status-rate", "0"});
        QVERIFY(path.startsWith('/'));

        link::QtSerialPort port;
        QVERIFY(port.open(path.toStdString()).ok());
        port.write(unit::encodeConsoleFrame(unit::CommandCode::ReadSettings));
        QTRY_VERIFY(port.bytesWaiting() >= 24);
        QCOMPARE(toHex(port.readAll()),
                 toHex(unit::encodeSettingsReply(unit::CommandCode::ReadSettings, sim::UnitEngine::factorySettings())));
        port.close();

        sim.terminate();
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sim.exitCode(), 0);
        // After `terminate()` the simulator still exits normally with code 0 and writes this exact
        // line to standard error.
        QCOMPARE(sim.readAllStandardError(),
                 QByteArray("254 replied record 1 0 0 100 0 1 40 15 85 40 15 85 40 15 85\n"));
    }

    void hangsUpAndQuits()
    {
        QProcess sim;
        // After 0.3 the simulator drops the line itself: the port reports `PortLost` last, and the
        // process stops with code 0.
        const QString path = start(sim, {"--hangup-after", "0.3"});
        link::QtSerialPort port;
        std::vector<link::PortEvent> events;
        port.setEventHandler([&events](link::PortEvent event) { events.push_back(event); });
        QVERIFY(port.open(path.toStdString()).ok());
        QTRY_VERIFY(!port.isOpen());
        QCOMPARE(events.back(), link::PortEvent::PortLost);
        QTRY_COMPARE(sim.state(), QProcess::NotRunning);
        QCOMPARE(sim.exitCode(), 0);
    }

    void refusesUnknownOptions()
    {
        QProcess sim;
        sim.start(QStringLiteral(ORVIX_UNIT_SIM), {"--fast"});
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 2);
        // A refused command line writes nothing to standard output; the complaint goes to standard
        // error.
        QVERIFY(sim.readAllStandardOutput().isEmpty());
        QVERIFY(sim.readAllStandardError().contains("unknown option: --fast"));
    }
};

// `QProcess` and the serial port need an event loop, but no widgets are used.
QTEST_GUILESS_MAIN(UnitSimProcessTest)
#include "tst_unit_sim_process.moc"
