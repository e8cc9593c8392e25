// The exporter's text as Prometheus's own linter reads it
// (promtool check metrics): names, suffixes, HELP and TYPE as its
// practice wants them, for a unit up and one down.

#include "exporter/metrics_text.h"

#include <QProcess>
#include <QTest>

#include <vector>

using namespace orvix;
using namespace orvix::exporter;
using namespace std::chrono_literals;

class TestMetricsLint : public QObject {
    Q_OBJECT
private slots:
    void promtoolFindsNothing();
};

void TestMetricsLint::promtoolFindsNothing()
{
    const Instant start{std::chrono::hours{1}};
    std::vector<UnitState> units{UnitState({"/dev/ttyUSB0", "gate-1", 1}),
                                 UnitState({"rfc2217://gate-2:2217", "gate-2", 2})};
    units[0].connecting();
    units[0].settingsRead({});
    units[0].setUp(true);
    units[0].statusFrame({}, start);
    units[1].connecting();
    const std::string text = metricsText(units, start + 1s, "1.0.0") + scrapeDurationText(3ms);

    QProcess promtool;
    promtool.start(QStringLiteral(ORVIX_PROMTOOL), {QStringLiteral("check"), QStringLiteral("metrics")});
    QVERIFY(promtool.waitForStarted());
    promtool.write(QByteArray::fromStdString(text));
    promtool.closeWriteChannel();
    QVERIFY(promtool.waitForFinished(30000));
    const QByteArray said = promtool.readAllStandardOutput() + promtool.readAllStandardError();
    QVERIFY2(said.isEmpty(), said.constData());
    QCOMPARE(promtool.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestMetricsLint)
#include "tst_metrics_lint.moc"
