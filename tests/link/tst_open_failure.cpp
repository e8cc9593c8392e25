#include "link/open_failure.h"

#include <QTest>

using orvix::link::OpenStatus;

// Registers OpenStatus so it can be a column type and be fetched by QFETCH.
Q_DECLARE_METATYPE(orvix::link::OpenStatus)

// Why a port did not open, as the console and orvixctl say it in English:
// every sentence, with its details in their places.
class OpenFailureTest : public QObject {
    Q_OBJECT
private slots:
    void englishSentences_data();
    void englishSentences();
};

void OpenFailureTest::englishSentences_data()
{
    QTest::addColumn<OpenStatus>("status");
    QTest::addColumn<QString>("detail");
    // The exact expected text. A command on its own line is preceded by a newline and four spaces.
    QTest::addColumn<QString>("sentences");
    QTest::newRow("HeldElsewhere") << OpenStatus::HeldElsewhere << ""
                     << "the port is in use by another program. Close that program and try again.";
    QTest::newRow("NoSuchPort") << OpenStatus::NoSuchPort << ""
                     << "the port is not present. Check that the adapter is plugged in.";
    // The detail appears twice: once in the sentence, and once as the argument of sudo rm.
    QTest::newRow("StaleLock") << OpenStatus::StaleLock << "/var/lock/LCK..ttyUSB0"
                     << "the port is locked by a program that no longer runs. Its lock file /var/lock/LCK..ttyUSB0 "
                        "was left behind; remove it, then try again:\n    sudo rm /var/lock/LCK..ttyUSB0";
    // The detail here is given but never appears in the expected text, so this sentence does not
    // use the system's message. The NoPermission row below is the same.
    QTest::newRow("NotASerialPort") << OpenStatus::NotASerialPort << "Inappropriate ioctl for device"
                     << "this is not a serial port. Check the name given with --port.";
    QTest::newRow("NoPermission") << OpenStatus::NoPermission << "Permission denied"
                     << "you have no permission to use the port. Add your user to the group that owns it, for "
                        "example:\n    sudo usermod -aG dialout $USER\nthen log out and log in again.";
    QTest::newRow("NotANetworkName") << OpenStatus::NotANetworkName << ""
                     << "this is not a network port name. Give it as rfc2217://HOST:PORT or tcp://HOST:PORT, HOST a "
                        "name, an IPv4 address or an IPv6 address in brackets, PORT 1 to 65535.";
    QTest::newRow("HostNotFound") << OpenStatus::HostNotFound << ""
                     << "the host name is not known. Check the name, or give the server's IP address.";
    QTest::newRow("ConnectionRefused") << OpenStatus::ConnectionRefused << ""
                     << "the server refused the connection. Check the port number, and that the serial server "
                        "(ser2net, for one) runs and offers the line on that port.";
    // The 5 seconds in this sentence is fixed text, since the detail is empty.
    QTest::newRow("NoAnswer") << OpenStatus::NoAnswer << ""
                     << "the server did not answer within 5 seconds. Check the host name or address, and that the "
                        "server is switched on and can be reached from here.";
    // The detail is the raw-TCP name offered as an alternative, and it is placed after "connect
    // with".
    QTest::newRow("NoNegotiation") << OpenStatus::NoNegotiation << "tcp://gate-3:2217"
                     << "the server took the connection but did not answer RFC 2217's serial-port negotiation "
                        "within 5 seconds. If it offers the line as raw TCP, connect with tcp://gate-3:2217 "
                        "instead.";
    QTest::newRow("PlainTelnet") << OpenStatus::PlainTelnet << "tcp://gate-3:2217"
                     << "the server speaks plain telnet, without RFC 2217's serial-port control. Set that port up "
                        "on the server for RFC 2217, or as raw TCP with the line at 115200 baud, 8N1, and connect "
                        "with tcp://gate-3:2217.";
    // The detail describes what the server set instead, and it goes inside the parentheses.
    QTest::newRow("LineRefused") << OpenStatus::LineRefused << "9600 baud, 7E1"
                     << "the server would not set the line to 115200 baud, 8N1 without flow control (it set 9600 "
                        "baud, 7E1). Check the server's serial port and its configuration.";
    QTest::newRow("ServerPortInUse") << OpenStatus::ServerPortInUse << ""
                     << "the server's serial port is in use by another client. Close the other connection (another "
                        "console or orvixctl, perhaps on another computer) and try again.";
    // The two ServerClosed rows differ only in the detail. A non-empty detail adds the quoted
    // "saying" clause, and an empty one leaves it out.
    QTest::newRow("server closed, saying why") << OpenStatus::ServerClosed << "Port already in use"
                     << "the server closed the connection at once, saying \"Port already in use\". Check the "
                        "server's configuration and that its serial device is present.";
    QTest::newRow("server closed, saying nothing") << OpenStatus::ServerClosed << ""
                     << "the server closed the connection at once. Check the server's configuration and that its "
                        "serial device is present.";
    QTest::newRow("Cancelled") << OpenStatus::Cancelled << ""
                     << "connecting was cancelled.";
    // For OtherFailure, the detail alone becomes the sentence with a full stop added. An empty
    // detail falls back to the fixed sentence in the next row.
    QTest::newRow("the system's words") << OpenStatus::OtherFailure << "Input/output error"
                     << "Input/output error.";
    QTest::newRow("the system said nothing") << OpenStatus::OtherFailure << ""
                     << "the system refused it.";
}

void OpenFailureTest::englishSentences()
{
    QFETCH(OpenStatus, status);
    QFETCH(QString, detail);
    QFETCH(QString, sentences);
    // The argument is brace-built from the status and the detail converted to std::string.
    const orvix::unit::MarkedText said = orvix::link::openFailureSentences({status, detail.toStdString()});
    QCOMPARE(QString::fromStdString(said.english()), sentences);
}

QTEST_APPLESS_MAIN(OpenFailureTest)
#include "tst_open_failure.moc"
