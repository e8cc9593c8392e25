#include "open_failure.h"

#include "network_port_name.h"

namespace orvix::link {

namespace {

const std::string kAnswerLimit = std::to_string(kNetworkAnswerLimit.count()) + " seconds";

} // namespace

OpenFailureWords openFailureWords(const OpenResult& result)
{
    switch (result.status) {
    case OpenStatus::HeldElsewhere:
        return {"the port is in use by another program", "Close that program and try again."};
    case OpenStatus::NoSuchPort:
        return {"the port is not present", "Check that the adapter is plugged in."};
    case OpenStatus::StaleLock:
        return {"the port is locked by a program that no longer runs",
                "Its lock file " + result.detail + " was left behind; remove it, then try again:\n"
                "    sudo rm " + result.detail};
    case OpenStatus::NotASerialPort:
        return {"this is not a serial port", "Check the name given with --port."};
    case OpenStatus::NoPermission:
        return {"you have no permission to use the port",
                "Add your user to the group that owns it, for example:\n"
                "    sudo usermod -aG dialout $USER\n"
                "then log out and log in again."};
    case OpenStatus::NotANetworkName:
        return {"this is not a network port name", "Give it as " + std::string(kNetworkPortNameForm) + "."};
    case OpenStatus::HostNotFound:
        return {"the host name is not known", "Check the name, or give the server's IP address."};
    case OpenStatus::ConnectionRefused:
        return {"the server refused the connection",
                "Check the port number, and that the serial server (ser2net, for one) runs and offers the "
                "line on that port."};
    case OpenStatus::NoAnswer:
        return {"the server did not answer within " + kAnswerLimit,
                "Check the host name or address, and that the server is switched on and can be reached from "
                "here."};
    case OpenStatus::NoNegotiation:
        return {"the server took the connection but did not answer RFC 2217's serial-port negotiation within " +
                    kAnswerLimit,
                "If it offers the line as raw TCP, connect with " + result.detail + " instead."};
    case OpenStatus::PlainTelnet:
        return {"the server speaks plain telnet, without RFC 2217's serial-port control",
                "Set that port up on the server for RFC 2217, or as raw TCP with the line at 115200 baud, 8N1, "
                "and connect with " + result.detail + "."};
    case OpenStatus::LineRefused:
        return {"the server would not set the line to 115200 baud, 8N1 without flow control (it set " +
                    result.detail + ")",
                "Check the server's serial port and its configuration."};
    case OpenStatus::ServerPortInUse:
        return {"the server's serial port is in use by another client",
                "Close the other connection (another console or orvixctl, perhaps on another computer) and try "
                "again."};
    case OpenStatus::ServerClosed:
        return {"the server closed the connection at once" +
                    (result.detail.empty() ? std::string() : ", saying \"" + result.detail + "\""),
                "Check the server's configuration and that its serial device is present."};
    case OpenStatus::Cancelled:
        return {"connecting was cancelled", {}};
    case OpenStatus::Opened:
    case OpenStatus::OtherFailure:
        break;
    }
    return {result.detail.empty() ? std::string("the system refused it") : result.detail, {}};
}

std::string openFailureSentences(const OpenResult& result)
{
    const OpenFailureWords words = openFailureWords(result);
    return words.reason + "." + (words.remedy.empty() ? "" : " " + words.remedy);
}

} // namespace orvix::link
