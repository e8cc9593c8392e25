// The telnet framing and RFC 2217's start, on byte tables. The server's
// bytes are ser2net's own, as it greets a client.

#include "link/rfc2217_negotiation.h"
#include "link/telnet_codec.h"
#include "tests/support/hex_bytes.h"

#include <QTest>

using namespace orvix::link;
using orvix::testing::hexBytes;
using orvix::testing::toHex;

// Registered so Rfc2217Negotiation::State can be a test-data column and be fetched by QFETCH.
Q_DECLARE_METATYPE(orvix::link::Rfc2217Negotiation::State)

namespace {

// ser2net's greeting on an RFC 2217 port: WILL SGA, DO SGA, WILL ECHO, DONT ECHO,
// DO BINARY, WILL BINARY, DO COM-PORT. A plain telnet port leaves out the last.
const QByteArray kRfc2217Greeting = "FF FB 03  FF FD 03  FF FB 01  FF FE 01  FF FD 00  FF FB 00  FF FD 2C";
// The same bytes as kRfc2217Greeting without its last three.
const QByteArray kTelnetGreeting = "FF FB 03  FF FD 03  FF FB 01  FF FE 01  FF FD 00  FF FB 00";
// Our answers to the greeting: DO SGA, WILL SGA, DONT ECHO; BINARY and
// COM-PORT were asked for in the opening, so their DOs and WILLs need none.
const QByteArray kGreetingAnswer = "FF FD 03  FF FB 03  FF FE 01";
// 115200 baud, 8 data bits, no parity, 1 stop bit, no flow control; purge
// the server's receive buffer.
const QByteArray kLineSettings = "FF FA 2C 01 00 01 C2 00 FF F0  FF FA 2C 02 08 FF F0  FF FA 2C 03 01 FF F0"
                                 "  FF FA 2C 04 01 FF F0  FF FA 2C 05 01 FF F0  FF FA 2C 0C 01 FF F0";
// ser2net's confirmations, after a modem-state notice.
const QByteArray kConfirmations = "FF FA 2C 6B 00 FF F0  FF FA 2C 65 00 01 C2 00 FF F0  FF FA 2C 66 08 FF F0"
                                  "  FF FA 2C 67 01 FF F0  FF FA 2C 68 01 FF F0  FF FA 2C 69 01 FF F0"
                                  "  FF FA 2C 70 01 FF F0";

// Writes a command as its verb and option in decimal, then its body in hex if it has one, then "@"
// followed by at, the number of data bytes read before it. For example, "41 FF FD 2C 42" gives
// "253 44 @1".
QString commandText(const telnet::Command& command)
{
    QString text = QStringLiteral("%1 %2").arg(command.verb).arg(command.option);
    if (!command.body.empty())
        text += QLatin1Char(' ') + QString::fromLatin1(toHex(command.body));
    return text + QStringLiteral(" @%1").arg(command.at);
}

// The result of one readInPieces call: the data as spaced upper-case hex, and one text line per
// command.
struct Read {
    QByteArray data;
    QStringList commands;
};

// Feeds the stream to a single Reader in slices of piece bytes. Escapes and commands can straddle
// slices, so the reader has to carry its state across read calls.
Read readInPieces(const QByteArray& hex, std::size_t piece)
{
    const std::vector<std::uint8_t> bytes = hexBytes(hex);
    telnet::Reader reader;
    std::vector<std::uint8_t> data;
    std::vector<telnet::Command> commands;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        reader.read(std::span(bytes).subspan(at, std::min(piece, bytes.size() - at)), data, commands);
    Read read{toHex(data), {}};
    for (const telnet::Command& command : commands)
        read.commands << commandText(command);
    return read;
}

} // namespace

class TelnetCodecTest : public QObject {
    Q_OBJECT
private slots:
    void readerSplitsDataAndCommands_data();
    void readerSplitsDataAndCommands();
    void escapingDoublesEveryIac();
    void negotiation_data();
    void negotiation();
    void purgeMarksItsPlaceInTheStream();
};

void TelnetCodecTest::readerSplitsDataAndCommands_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("commands");
    // Each doubled FF yields a single FF in the data, so 12 stream bytes become 9 data bytes and
    // no commands.
    QTest::newRow("a reply frame, its FFs escaped")
        << QByteArray("FF FF FF FF FE 01 00 00 0D 00 FF FF") << QByteArray("FF FF FE 01 00 00 0D 00 FF")
        << QStringList{};
    QTest::newRow("verbs between data") << QByteArray("41 FF FD 2C 42 FF FE 01 43") << QByteArray("41 42 43")
                                        << QStringList{"253 44 @1", "254 1 @2"};
    QTest::newRow("subnegotiation with an escaped FF in its body")
        << QByteArray("FF FA 2C 65 00 00 FF FF FF F0 44") << QByteArray("44") << QStringList{"250 44 65 00 00 FF @0"};
    // These two-byte commands are consumed, so they appear neither in the data nor in the command
    // list.
    QTest::newRow("two-byte commands carry nothing") << QByteArray("45 FF F1 46 FF F9 47")
                                                     << QByteArray("45 46 47") << QStringList{};
    QTest::newRow("ser2net's greeting and a status frame")
        << kRfc2217Greeting + " FF FF FF FF FA 00 00 00 3D 00 00 00 3F 03 00 00 3A"
        << QByteArray("FF FF FA 00 00 00 3D 00 00 00 3F 03 00 00 3A")
        << QStringList{"251 3 @0", "253 3 @0", "251 1 @0", "254 1 @0", "253 0 @0", "251 0 @0", "253 44 @0"};
}

void TelnetCodecTest::readerSplitsDataAndCommands()
{
    QFETCH(QByteArray, stream);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, commands);
    // However the stream is cut between reads, the reader finds the same.
    for (const std::size_t piece : {std::size_t{1000}, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        const Read read = readInPieces(stream, piece);
        // Normalises the expected hex to the spaced upper-case form that toHex produces.
        QCOMPARE(read.data, QByteArray::fromHex(data).toHex(' ').toUpper());
        QCOMPARE(read.commands, commands);
    }
}

void TelnetCodecTest::escapingDoublesEveryIac()
{
    // A read-settings frame starts with three FFs.
    const std::vector<std::uint8_t> frame = hexBytes("FF FF FF FE 00 0D 00 FF");
    std::vector<std::uint8_t> out;
    telnet::appendEscaped(frame, out);
    // The four FFs in the 8-byte frame are doubled, which gives 12 bytes.
    QCOMPARE(toHex(out), QByteArray("FF FF FF FF FF FF FE 00 0D 00 FF FF"));

    telnet::Reader reader;
    std::vector<std::uint8_t> back;
    std::vector<telnet::Command> commands;
    // Reading the escaped bytes back must give the original frame and no commands.
    reader.read(out, back, commands);
    QCOMPARE(toHex(back), toHex(frame));
    QVERIFY(commands.empty());
}

void TelnetCodecTest::negotiation_data()
{
    using State = Rfc2217Negotiation::State;
    QTest::addColumn<QByteArrayList>("server");   // what the server sends, one read each
    QTest::addColumn<QByteArrayList>("answers");  // ours to each read
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("ser2net with RFC 2217")
        << QByteArrayList{kRfc2217Greeting, kConfirmations}
        << QByteArrayList{kGreetingAnswer + " " + kLineSettings, ""} << State::Ready << "";
    QTest::newRow("confirmations one at a time")
        << QByteArrayList{kRfc2217Greeting, "FF FA 2C 65 00 01 C2 00 FF F0", "FF FA 2C 66 08 FF F0",
                          "FF FA 2C 67 01 FF F0 FF FA 2C 68 01 FF F0", "FF FA 2C 69 01 FF F0",
                          "FF FA 2C 70 01 FF F0"}
        << QByteArrayList{kGreetingAnswer + " " + kLineSettings, "", "", "", "", ""} << State::Ready << "";
    // Every confirmation arrives except the purge's, so the state stays Negotiating.
    QTest::newRow("not ready before the purge is confirmed")
        << QByteArrayList{kRfc2217Greeting, "FF FA 2C 65 00 01 C2 00 FF F0 FF FA 2C 66 08 FF F0 FF FA 2C 67 01 FF F0"
                                            " FF FA 2C 68 01 FF F0 FF FA 2C 69 01 FF F0"}
        << QByteArrayList{kGreetingAnswer + " " + kLineSettings, ""} << State::Negotiating << "";
    QTest::newRow("ser2net with plain telnet") << QByteArrayList{kTelnetGreeting, "FF FE 2C"}
                                               << QByteArrayList{kGreetingAnswer, ""} << State::PlainTelnet << "";
    // The server sends no greeting, only the three bytes FF FD 2C. The answer is the line settings
    // alone.
    QTest::newRow("the server answers COM-PORT only when asked")
        << QByteArrayList{"FF FD 2C", kConfirmations} << QByteArrayList{kLineSettings, ""} << State::Ready << "";
    // A confirmed setting that differs from what was asked ends in LineRefused, and refusal names
    // that setting and its value.
    QTest::newRow("the server sets another baud rate")
        << QByteArrayList{"FF FD 2C", "FF FA 2C 65 00 00 25 80 FF F0"} << QByteArrayList{kLineSettings, ""}
        << State::LineRefused << "baud rate 9600";
    QTest::newRow("the server sets hardware flow control")
        << QByteArrayList{"FF FD 2C", "FF FA 2C 69 03 FF F0"} << QByteArrayList{kLineSettings, ""}
        << State::LineRefused << "flow control 3";
    // Options unknown to the negotiation get refusals in reply, and the state stays Negotiating.
    QTest::newRow("options we do not know are refused")
        << QByteArrayList{"FF FD 18 FF FB 05"} << QByteArrayList{"FF FC 18 FF FE 05"} << State::Negotiating << "";
    // The first notice that an option is off is answered, but an identical repeat gets an empty
    // answer.
    QTest::newRow("an option turned off is acknowledged once")
        << QByteArrayList{"FF FB 03", "FF FC 03", "FF FC 03"} << QByteArrayList{"FF FD 03", "FF FE 03", ""}
        << State::Negotiating << "";
}

void TelnetCodecTest::negotiation()
{
    QFETCH(QByteArrayList, server);
    QFETCH(QByteArrayList, answers);
    QFETCH(Rfc2217Negotiation::State, state);
    QFETCH(QString, refusal);

    // Each row starts from a fresh negotiation. The opening is checked before any server bytes are
    // read.
    Rfc2217Negotiation negotiation;
    // WILL COM-PORT, WILL BINARY, DO BINARY.
    QCOMPARE(toHex(negotiation.opening()), QByteArray("FF FB 2C FF FB 00 FF FD 00"));
    telnet::Reader reader;
    // One Reader serves the whole row. answers[i] is compared with the reply to server[i], so the
    // two lists must have the same length.
    for (qsizetype i = 0; i < server.size(); ++i) {
        std::vector<std::uint8_t> data;
        std::vector<telnet::Command> commands;
        reader.read(hexBytes(server[i]), data, commands);
        std::vector<std::uint8_t> answer;
        for (const telnet::Command& command : commands)
            negotiation.take(command, answer);
        QCOMPARE(toHex(answer), toHex(hexBytes(answers[i])));
    }
    QCOMPARE(negotiation.state(), state);
    // refusal is empty in every row except the LineRefused ones.
    QCOMPARE(QString::fromStdString(negotiation.refusal()), refusal);
}

void TelnetCodecTest::purgeMarksItsPlaceInTheStream()
{
    std::vector<std::uint8_t> request;
    appendPurgeRequest(request);
    QCOMPARE(toHex(request), QByteArray("FF FA 2C 0C 01 FF F0"));

    // An old reply's tail, the purge's answer, then the new reply's start.
    telnet::Reader reader;
    std::vector<std::uint8_t> data;
    std::vector<telnet::Command> commands;
    // Two data bytes, then the purge's answer, then escaped data, then a second command.
    reader.read(hexBytes("00 00 FF FA 2C 70 01 FF F0 FF FF FF FF FE 01  FF FA 2C 66 08 FF F0"), data, commands);
    QCOMPARE(commands.size(), std::size_t{2});
    QVERIFY(isPurgeAnswer(commands[0]));
    QVERIFY(!isPurgeAnswer(commands[1]));
    // commands[0].at is 2, so the data from there on is exactly what followed the purge answer,
    // with the escaped FFs already halved.
    QCOMPARE(toHex(std::span(data).subspan(commands[0].at)), QByteArray("FF FF FE 01"));
}

QTEST_APPLESS_MAIN(TelnetCodecTest)
#include "tst_telnet_codec.moc"
