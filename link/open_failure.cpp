/*
 * Turns an OpenResult into the reason and remedy the console and orvixctl show, as marked texts
 * whose patterns carry the "orvix" context so each program can translate them. openFailureWords()
 * picks the pair by status and fills placeholders from result.detail or fixed values.
 * openFailureSentences() joins the pair into one text. Statuses with no wording of their own fall
 * back to the platform's words in detail.
 */
#include "open_failure.h"

#include "network_port_name.h"

#include "unit/text_mark.h"

namespace orvix::link {

namespace {

using unit::MarkedText;

// The link's texts are the console's and orvixctl's alike.
MarkedText words(const char* pattern, std::vector<MarkedText> values = {})
{
    // Pairs each pattern with the "orvix" context its ORVIX_TRANSLATE_NOOP mark names, and with
    // the values for its %1, %2 placeholders, in order.
    return {"orvix", pattern, std::move(values)};
}

// Built once from kNetworkAnswerLimit: its 5 seconds give "5", the %1 of the NoAnswer and
// NoNegotiation reasons, so the message follows the limit.
const std::string kAnswerSeconds = std::to_string(kNetworkAnswerLimit.count());

} // namespace

// Each status with wording of its own returns from its case; only Opened and OtherFailure break
// out to the fallback at the end.
OpenFailureWords openFailureWords(const OpenResult& result)
{
    switch (result.status) {
    case OpenStatus::HeldElsewhere:
        return {words(ORVIX_TRANSLATE_NOOP("orvix", "the port is in use by another program")),
                words(ORVIX_TRANSLATE_NOOP("orvix", "Close that program and try again."))};
    case OpenStatus::NoSuchPort:
        return {words(ORVIX_TRANSLATE_NOOP("orvix", "the port is not present")),
                words(ORVIX_TRANSLATE_NOOP("orvix", "Check that the adapter is plugged in."))};
    // detail is the lock file's path here; it fills both placeholders, once as the named file and
    // once inside the rm command ready to paste.
    case OpenStatus::StaleLock:
        return {words(ORVIX_TRANSLATE_NOOP("orvix", "the port is locked by a program that no longer runs")),
                words(ORVIX_TRANSLATE_NOOP("orvix", "Its lock file %1 was left behind; remove it, then try again:\n"
                                                    "    %2"),
                      {result.detail, "sudo rm " + result.detail})};
    case OpenStatus::NotASerialPort:
        return {words(ORVIX_TRANSLATE_NOOP("orvix", "this is not a serial port")),
                words(ORVIX_TRANSLATE_NOOP("orvix", "Check the name given with %1."), {std::string("--port")})};
    case OpenStatus::NoPermission:
        return {words(ORVIX_TRANSLATE_NOOP("orvix", "you have no permission to use the port")),
                words(ORVIX_TRANSLATE_NOOP("orvix", "Add your user to the group that owns it, for example:\n"
                                                    "    %1\n"
                                                    "then log out and log in again."),
                      {std::string("sudo usermod -aG dialout $USER")})};
    // The remedy nests kNetworkPortNameForm as a marked text of its own, so the form is translated
    // along with the sentence around it.
    case OpenStatus::NotANetworkName:
        return {words(ORVIX_TRANSLATE_NOOP("orvix", "this is not a network port name")),
                words(ORVIX_TRANSLATE_NOOP("orvix", "Give it as %1."), {words(kNetworkPortNameForm)})};
    case OpenStatus::HostNotFound:
        return {words(ORVIX_TRANSLATE_NOOP("orvix", "the host name is not known")),
                words(ORVIX_TRANSLATE_NOOP("orvix", "Check the name, or give the server's IP address."))};
    case OpenStatus::ConnectionRefused:
        return {words(ORVIX_TRANSLATE_NOOP("orvix", "the server refused the connection")),
                words(ORVIX_TRANSLATE_NOOP("orvix", "Check the port number, and that the serial server (ser2net, for "
                                                    "one) runs and offers the line on that port."))};
    case OpenStatus::NoAnswer:
        return {words(ORVIX_TRANSLATE_NOOP("orvix", "the server did not answer within %1 seconds"), {kAnswerSeconds}),
                words(ORVIX_TRANSLATE_NOOP("orvix", "Check the host name or address, and that the server is switched "
                                                    "on and can be reached from here."))};
    // The reason's %1 is kAnswerSeconds; the remedy's %1 is result.detail, the name to try over
    // raw TCP.
    case OpenStatus::NoNegotiation:
        return {words(ORVIX_TRANSLATE_NOOP("orvix", "the server took the connection but did not answer RFC 2217's "
                                                    "serial-port negotiation within %1 seconds"),
                      {kAnswerSeconds}),
                words(ORVIX_TRANSLATE_NOOP("orvix", "If it offers the line as raw TCP, connect with %1 instead."),
                      {result.detail})};
    case OpenStatus::PlainTelnet:
        return {words(ORVIX_TRANSLATE_NOOP("orvix",
                                           "the server speaks plain telnet, without RFC 2217's serial-port control")),
                words(ORVIX_TRANSLATE_NOOP("orvix", "Set that port up on the server for RFC 2217, or as raw TCP with "
                                                    "the line at 115200 baud, 8N1, and connect with %1."),
                      {result.detail})};
    case OpenStatus::LineRefused:
        return {words(ORVIX_TRANSLATE_NOOP("orvix", "the server would not set the line to 115200 baud, 8N1 without "
                                                    "flow control (it set %1)"),
                      {result.detail}),
                words(ORVIX_TRANSLATE_NOOP("orvix", "Check the server's serial port and its configuration."))};
    case OpenStatus::ServerPortInUse:
        return {words(ORVIX_TRANSLATE_NOOP("orvix", "the server's serial port is in use by another client")),
                words(ORVIX_TRANSLATE_NOOP("orvix", "Close the other connection (another console or orvixctl, "
                                                    "perhaps on another computer) and try again."))};
    // The reason has two patterns: without the server's words it ends after "at once", with them
    // it quotes detail.
    case OpenStatus::ServerClosed:
        return {result.detail.empty()
                    ? words(ORVIX_TRANSLATE_NOOP("orvix", "the server closed the connection at once"))
                    : words(ORVIX_TRANSLATE_NOOP("orvix", "the server closed the connection at once, saying \"%1\""),
                            {result.detail}),
                words(ORVIX_TRANSLATE_NOOP("orvix",
                                           "Check the server's configuration and that its serial device is present."))};
    // An empty remedy, so openFailureSentences() gives just "connecting was cancelled."
    case OpenStatus::Cancelled:
        return {words(ORVIX_TRANSLATE_NOOP("orvix", "connecting was cancelled")), {}};
    case OpenStatus::Opened:
    case OpenStatus::OtherFailure:
        break;
    }
    // An empty detail gets a generic clause; otherwise detail itself, such as Qt's error string
    // for a local port, becomes the reason, with no remedy.
    if (result.detail.empty())
        return {words(ORVIX_TRANSLATE_NOOP("orvix", "the system refused it")), {}};
    return {result.detail, {}};  // the system's own words
}

// For a port held elsewhere this gives "the port is in use by another program. Close that program
// and try again."; the caller puts its own head, such as "Cannot open PORT: ", before it.
MarkedText openFailureSentences(const OpenResult& result)
{
    OpenFailureWords failure = openFailureWords(result);
    // Without a remedy the pattern is "%1.", so no space follows the period.
    if (failure.remedy.empty())
        return words(ORVIX_TRANSLATE_NOOP("orvix", "%1."), {std::move(failure.reason)});
    return words(ORVIX_TRANSLATE_NOOP("orvix", "%1. %2"), {std::move(failure.reason), std::move(failure.remedy)});
}

} // namespace orvix::link
