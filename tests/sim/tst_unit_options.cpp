/*
 * Checks the unit simulator's command-line parser with table-driven Qt tests. Each `_data`
 * function lists argument lists and the values expected back. The matching test converts the list
 * to `std::string` arguments and calls `parseUnitOptions`. It then checks which alternative of the
 * returned variant came back: `UnitOptions` on success, a string complaint on refusal, or
 * `ShowHelp`/`ShowVersion`. The help text is also checked for every option name.
 */
#include "sim/unit_options.h"

#include <QStringList>
#include <QTest>

using namespace orvix;

namespace {

// `parseUnitOptions` takes `std::string` arguments, so the Qt list is converted one element at a
// time, keeping its order.
std::vector<std::string> toArgs(const QStringList& list)
{
    std::vector<std::string> args;
    for (const QString& s : list)
        args.push_back(s.toStdString());
    return args;
}

} // namespace

class UnitOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void parsesOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("statusRate");
        QTest::addColumn<int>("paceMs");
        QTest::addColumn<qulonglong>("seed");
        QTest::addColumn<QString>("flags");  // s silent, g garbage, c chunked
        QTest::addColumn<double>("drop");
        QTest::addColumn<int>("hangupMs");  // -1: never
        QTest::addColumn<int>("burstS");    // -1: none

        // An empty command line gives status rate 10, pace 25, seed 1, no faults, no hang-up and
        // no bursts; every other row differs from this baseline only where its arguments say.
        QTest::newRow("defaults") << QStringList{} << 10 << 25 << 1ULL << "" << 0.0 << -1 << -1;
        // Values given as separate words. A status rate of 0 is accepted, although a scan pace of
        // 0 is refused below. The seed takes the largest 64-bit unsigned value, so the parser must
        // not read it through a signed or narrower type.
        QTest::newRow("separate values")
            << QStringList{"--status-rate", "0", "--scan-pace", "5", "--seed", "18446744073709551615"} << 0 << 5
            << 18446744073709551615ULL << "" << 0.0 << -1 << -1;
        // The `--name=value` form, mixed with separate words and valueless flags. The hang-up time
        // is given as a decimal and read back as a millisecond count: 1.5 becomes 1500.
        QTest::newRow("joined values and faults")
            << QStringList{"--status-rate=20", "--drop-replies=0.25", "--hangup-after", "1.5", "--silent",
                           "--garbage", "--chunked"}
            << 20 << 25 << 1ULL << "sgc" << 0.25 << 1500 << -1;
        // A drop probability of 1 is accepted, while 2 is refused in the refusal table.
        QTest::newRow("every reply dropped")
            << QStringList{"--drop-replies", "1"} << 10 << 25 << 1ULL << "" << 1.0 << -1 << -1;
        // `--noise-burst 60` is accepted and read back with a count of 60, while 4 is refused in
        // the refusal table.
        QTest::newRow("noise bursts") << QStringList{"--noise-burst", "60"} << 10 << 25 << 1ULL << "" << 0.0 << -1 << 60;
    }
    void parsesOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(int, statusRate);
        QFETCH(int, paceMs);
        QFETCH(qulonglong, seed);
        QFETCH(QString, flags);
        QFETCH(double, drop);
        QFETCH(int, hangupMs);
        QFETCH(int, burstS);

        const auto parsed = sim::parseUnitOptions(toArgs(args));
        QVERIFY(std::holds_alternative<sim::UnitOptions>(parsed));
        const auto& o = std::get<sim::UnitOptions>(parsed);
        QCOMPARE(o.statusRate, statusRate);
        QCOMPARE(o.scanPace.count(), paceMs);
        // Brace initialisation forbids narrowing, so this line compiles only while `seed` fits in
        // `qulonglong`.
        QCOMPARE(qulonglong{o.seed}, seed);
        QCOMPARE(o.faults.silent, flags.contains('s'));
        QCOMPARE(o.faults.garbage, flags.contains('g'));
        QCOMPARE(o.faults.chunked, flags.contains('c'));
        QCOMPARE(o.faults.dropReplies, drop);
        // An unset optional is mapped to -1, so one int column covers both "never" and a time.
        QCOMPARE(o.faults.hangupAfter ? int(o.faults.hangupAfter->count()) : -1, hangupMs);
        QCOMPARE(o.noiseBurstEvery ? int(o.noiseBurstEvery->count()) : -1, burstS);
    }

    void parsesLevelsAndStatusBeforeReply_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("statusBeforeReply");
        QTest::addColumn<int>("replyDelayMs");

        // The enum is stored as an int because the data column is declared as `int`.
        const int gentle = int(sim::Levels::Gentle);
        QTest::newRow("defaults") << QStringList{} << gentle << false << 0;
        QTest::newRow("random levels") << QStringList{"--levels", "random"} << int(sim::Levels::Random) << false << 0;
        QTest::newRow("steady levels") << QStringList{"--levels", "steady"} << int(sim::Levels::Steady) << false << 0;
        QTest::newRow("gentle levels, joined") << QStringList{"--levels=gentle"} << gentle << false << 0;
        // A repeated option overrides the earlier one, whichever form each uses.
        QTest::newRow("the last word counts") << QStringList{"--levels=random", "--levels", "gentle"} << gentle << false << 0;
        QTest::newRow("a status frame before each reply") << QStringList{"--status-before-reply"} << gentle << true << 0;
        QTest::newRow("replies late") << QStringList{"--reply-delay", "60"} << gentle << false << 60;
    }
    void parsesLevelsAndStatusBeforeReply()
    {
        QFETCH(QStringList, args);
        QFETCH(int, levels);
        QFETCH(bool, statusBeforeReply);
        QFETCH(int, replyDelayMs);

        const auto parsed = sim::parseUnitOptions(toArgs(args));
        QVERIFY(std::holds_alternative<sim::UnitOptions>(parsed));
        const auto& o = std::get<sim::UnitOptions>(parsed);
        QCOMPARE(int(o.levels), levels);
        QCOMPARE(o.faults.statusBeforeReply, statusBeforeReply);
        QCOMPARE(int(o.faults.replyDelay.count()), replyDelayMs);
    }

    void refusesBadCommandLines_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("complaint");
        // The test checks only that the message starts with the complaint, so the parser may add
        // detail after it.
        QTest::newRow("missing value") << QStringList{"--seed"} << "--seed needs a value";
        QTest::newRow("negative rate") << QStringList{"--status-rate", "-1"} << "invalid value for --status-rate";
        QTest::newRow("zero pace") << QStringList{"--scan-pace=0"} << "invalid value for --scan-pace";
        QTest::newRow("probability above 1")
            << QStringList{"--drop-replies", "2"} << "invalid value for --drop-replies";
        // 10001 is refused, so the accepted reply delay ends below that value.
        QTest::newRow("reply delay beyond 10 s")
            << QStringList{"--reply-delay", "10001"} << "invalid value for --reply-delay";
        QTest::newRow("word for a seed") << QStringList{"--seed", "x"} << "invalid value for --seed";
        // The whole word must be a number; a unit suffix such as "ms" makes it invalid.
        QTest::newRow("trailing junk") << QStringList{"--scan-pace", "10ms"} << "invalid value for --scan-pace";
        QTest::newRow("no hang-up at 0") << QStringList{"--hangup-after", "0"} << "invalid value for --hangup-after";
        QTest::newRow("bursts closer than their length")
            << QStringList{"--noise-burst", "4"} << "invalid value for --noise-burst";
        // Flags refuse the joined form even when it is given a value.
        QTest::newRow("value on a flag") << QStringList{"--silent=1"} << "--silent takes no value";
        QTest::newRow("levels neither gentle nor random")
            << QStringList{"--levels", "wild"} << "invalid value for --levels";
        QTest::newRow("unknown") << QStringList{"--bogus"} << "unknown option: --bogus";
        // A word without dashes is reported as an unknown option, not as a positional argument.
        QTest::newRow("bare word") << QStringList{"fast"} << "unknown option: fast";
    }
    void refusesBadCommandLines()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, complaint);
        const auto parsed = sim::parseUnitOptions(toArgs(args));
        QVERIFY(std::holds_alternative<std::string>(parsed));
        // On failure, the full message is printed so that a wrong complaint is visible.
        QVERIFY2(QString::fromStdString(std::get<std::string>(parsed)).startsWith(complaint),
                 std::get<std::string>(parsed).c_str());
    }

    // Help and version win wherever they appear: after valid options, and ahead of an unknown
    // option that would otherwise be refused.
    void helpAndVersionWinAndHelpListsEveryOption()
    {
        QVERIFY(std::holds_alternative<sim::ShowHelp>(sim::parseUnitOptions({"--seed", "3", "--help"})));
        QVERIFY(std::holds_alternative<sim::ShowHelp>(sim::parseUnitOptions({"-h", "--bogus"})));
        QVERIFY(std::holds_alternative<sim::ShowVersion>(sim::parseUnitOptions({"--seed", "3", "--version"})));
        QVERIFY(std::holds_alternative<sim::ShowVersion>(sim::parseUnitOptions({"--version", "--bogus"})));
        QVERIFY(std::holds_alternative<sim::ShowVersion>(sim::parseUnitOptions({"-v"})));
        const QString help = QString::fromStdString(sim::unitOptionsHelp("orvix-unit-sim"));
        for (const char* option : {"--status-rate", "--scan-pace", "--seed", "--silent", "--garbage", "--chunked",
                                   "--drop-replies", "--hangup-after", "--noise-burst", "--levels", "--status-before-reply", "--reply-delay",
                                   "--help", "--version"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
    }
};

// The parser needs no event loop or application object, so the test runs without a `QApplication`.
QTEST_APPLESS_MAIN(UnitOptionsTest)
#include "tst_unit_options.moc"
