// read, write and reset against a scripted unit on a fake clock: the frames
// on the wire, the exit statuses, and what is not sent after a failure.

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "tests/support/fake_port.h"
#include "tests/support/scripted_replies.h"
#include "tests/support/settings_record_qtest.h"
#include "tests/support/unit_frames.h"

#include "unit/frames.h"

#include <QTest>

using namespace orvix;
using namespace std::chrono_literals;
using unit::CommandCode;
using testing::acknowledgement;
using testing::FakePort;
using testing::FakeSleeper;
using testing::settingsReply;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The record the scripted unit reports when orvixctl connects. Its values differ from a default
// SettingsRecord, so a write's changes and the untouched fields can both be seen in the frame
// sent.
const unit::SettingsRecord kUnitRecord{
    .antennaMode = 2,
    .syncMode = 1,
    .tagBandwidth = 1,
    .phase = 120,
    .rxDelay = 300,
    .alarmTime = 3,
    .channels = {{{40, 15, 85}, {41, 16, 86}, {42, 17, 87}}},
};

// orvixctl's port with a unit on it that answers each command with the next
// reply queued for its code; a code with none queued goes unanswered.
struct ScriptedPort {
    // Each call queues one more reply for that code. Two ReadSettings answers therefore serve two
    // requests in turn.
    void answer(CommandCode code, Bytes reply) { script.answerOnce(code, std::move(reply)); }

    // Byte 3 of each written frame is taken as its command code, in the order the frames were
    // written.
    QList<int> codesSent() const
    {
        QList<int> codes;
        for (const FakePort::Sent& sent : port.sent)
            codes.append(sent.bytes[3]);
        return codes;
    }

    // The port is declared first because the sleeper and the script are built on it, and members
    // are initialised in declaration order.
    FakePort port;
    FakeSleeper sleeper{port};
    testing::ScriptedUnit script{port};
};

// Only the command and a port name are set; every other option keeps its default.
cli::Invocation invocation(cli::Command command)
{
    cli::Invocation invocation;
    invocation.command = command;
    invocation.port = "ttyUSB0";
    return invocation;
}

QList<int> repeated(int code, int times)
{
    return QList<int>(times, code);
}

} // namespace

class TestCliCommands : public QObject {
    Q_OBJECT
private slots:
    void readConnectsReadsAndDisconnects();
    void writeSendsTheChangedRecordAndReadsItBack_data();
    void writeSendsTheChangedRecordAndReadsItBack();
    void resetRunsTheFactoryReset();
    void connectWithoutReplyClosesThePortAndSendsNothingMore();
    void connectReplyFailingItsTestSendsNothingMore();
    void silentWriteTriesTwiceThenDisconnects();
    void portLostMidExchangeSendsNoDisconnect();
    void portThatCannotOpenSendsNothing();
};

void TestCliCommands::readConnectsReadsAndDisconnects()
{
    ScriptedPort unit;
    unit.answer(CommandCode::ReadSettings, settingsReply(CommandCode::ReadSettings, kUnitRecord));
    unit.answer(CommandCode::ReadSettings, settingsReply(CommandCode::ReadSettings, kUnitRecord));
    unit.answer(CommandCode::Disconnect, acknowledgement(CommandCode::Disconnect));
    // The port must be closed again once read has finished.
    QCOMPARE(cli::runRead(invocation(cli::Command::Read), unit.port, unit.sleeper), cli::kDone);
    QCOMPARE(unit.codesSent(), QList<int>({254, 254, 249}));
    QVERIFY(!unit.port.isOpen());
}

// unitKeepsIt decides whether the read-back matches what was written. A different read-back gives
// kUnitFailed even though the same four frames go out.
void TestCliCommands::writeSendsTheChangedRecordAndReadsItBack_data()
{
    QTest::addColumn<bool>("unitKeepsIt");
    QTest::addColumn<int>("status");
    QTest::newRow("read-back as written") << true << int(cli::kDone);
    QTest::newRow("read-back differs") << false << int(cli::kUnitFailed);
}

void TestCliCommands::writeSendsTheChangedRecordAndReadsItBack()
{
    QFETCH(bool, unitKeepsIt);
    QFETCH(int, status);
    cli::Invocation write = invocation(cli::Command::Write);
    write.changes = {{unit::Field::Phase, 37}, {unit::Field::Snr2, 60}};
    unit::SettingsRecord written = kUnitRecord;
    written.phase = 37;
    written.channels[1].snr = 60;

    ScriptedPort unit;
    unit.answer(CommandCode::ReadSettings, settingsReply(CommandCode::ReadSettings, kUnitRecord));
    unit.answer(CommandCode::WriteSettings, acknowledgement(CommandCode::WriteSettings));
    unit.answer(CommandCode::ReadSettings,
                settingsReply(CommandCode::ReadSettings, unitKeepsIt ? written : kUnitRecord));
    unit.answer(CommandCode::Disconnect, acknowledgement(CommandCode::Disconnect));
    QCOMPARE(cli::runWrite(write, unit.port, unit.sleeper), status);
    QCOMPARE(unit.codesSent(), QList<int>({254, 253, 254, 249}));
    // The whole record the connect loaded, with the changes over it.
    const std::optional<unit::ConsoleCommand> sent = unit::decodeConsoleFrame(unit.port.sent[1].bytes);
    // The second frame sent must decode as a console command that carries a record.
    QVERIFY(sent && sent->record);
    QCOMPARE(*sent->record, written);
}

void TestCliCommands::resetRunsTheFactoryReset()
{
    cli::Invocation reset = invocation(cli::Command::Reset);
    reset.yes = true;
    ScriptedPort unit;
    unit.answer(CommandCode::ReadSettings, settingsReply(CommandCode::ReadSettings, kUnitRecord));
    unit.answer(CommandCode::FactoryReset, settingsReply(CommandCode::FactoryReset, unit::SettingsRecord{}));
    unit.answer(CommandCode::Disconnect, acknowledgement(CommandCode::Disconnect));
    QCOMPARE(cli::runReset(reset, unit.port, unit.sleeper), cli::kDone);
    QCOMPARE(unit.codesSent(), QList<int>({254, 251, 249}));
}

void TestCliCommands::connectWithoutReplyClosesThePortAndSendsNothingMore()
{
    ScriptedPort unit;
    // No reply is queued, so the connect goes unanswered.
    QCOMPARE(cli::runRead(invocation(cli::Command::Read), unit.port, unit.sleeper), cli::kUnitFailed);
    // The console's connect: 21 frames 100 ms apart, then the port closed.
    QCOMPARE(unit.codesSent(), repeated(254, 21));
    // 21 frames leave 20 gaps of 100 ms, which puts the last frame 2000 ms into the fake clock.
    QCOMPARE(unit.port.sent.back().at, 2000ms);
    QVERIFY(!unit.port.isOpen());
    // The port is closed exactly once, not again on the way out.
    QCOMPARE(unit.port.closeCount, 1);
}

void TestCliCommands::connectReplyFailingItsTestSendsNothingMore()
{
    ScriptedPort unit;
    // A status frame ahead of it would be read as the stream's; a reply
    // with another code is not the handshake's.
    unit.answer(CommandCode::ReadSettings, settingsReply(CommandCode::FactoryReset, kUnitRecord));
    QCOMPARE(cli::runRead(invocation(cli::Command::Read), unit.port, unit.sleeper), cli::kUnitFailed);
    // Only the single connect frame goes out: the wrong reply is neither retried nor followed by a
    // disconnect.
    QCOMPARE(unit.codesSent(), QList<int>({254}));
    QVERIFY(!unit.port.isOpen());
}

void TestCliCommands::silentWriteTriesTwiceThenDisconnects()
{
    cli::Invocation write = invocation(cli::Command::Write);
    write.changes = {{unit::Field::Phase, 37}};
    ScriptedPort unit;
    // No WriteSettings reply is queued, so every write frame goes unanswered. A disconnect is
    // still sent at the end.
    unit.answer(CommandCode::ReadSettings, settingsReply(CommandCode::ReadSettings, kUnitRecord));
    unit.answer(CommandCode::Disconnect, acknowledgement(CommandCode::Disconnect));
    QCOMPARE(cli::runWrite(write, unit.port, unit.sleeper), cli::kUnitFailed);
    // As the console's write with OK pressed twice: two rounds of 7 frames.
    QCOMPARE(unit.codesSent(), QList<int>{254} + repeated(253, 14) + QList<int>{249});
}

void TestCliCommands::portLostMidExchangeSendsNoDisconnect()
{
    ScriptedPort unit;
    unit.answer(CommandCode::ReadSettings, settingsReply(CommandCode::ReadSettings, kUnitRecord));
    // The handler the script installed is copied before it is replaced. Calling unit.port.onWrite
    // inside the new lambda would call the lambda itself.
    const auto connected = unit.port.onWrite;
    unit.port.onWrite = [&](std::span<const std::uint8_t> frame) {
        connected(frame);
        // After the second frame has been handled, the device is lost 50 ms later on the fake
        // clock. The read never completes, and no disconnect frame follows.
        if (unit.port.sent.size() == 2)
            unit.port.after(50ms, [&] { unit.port.loseDevice(); });
    };
    QCOMPARE(cli::runRead(invocation(cli::Command::Read), unit.port, unit.sleeper), cli::kPortLost);
    QCOMPARE(unit.codesSent(), QList<int>({254, 254}));
}

void TestCliCommands::portThatCannotOpenSendsNothing()
{
    ScriptedPort unit;
    // The next open fails with NoPermission, so runRead returns kCannotOpen before anything is
    // written.
    unit.port.nextOpen = {link::OpenStatus::NoPermission, "Permission denied"};
    QCOMPARE(cli::runRead(invocation(cli::Command::Read), unit.port, unit.sleeper), cli::kCannotOpen);
    QVERIFY(unit.port.sent.empty());
}

QTEST_GUILESS_MAIN(TestCliCommands)
#include "tst_cli_commands.moc"
