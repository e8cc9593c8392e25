/*
 * Drives the "Port initialization" group: a click either opens the selected port and runs the
 * handshake or disconnects, and is ignored while the link is busy. Outcomes reach the user only
 * through the outlet's button text, status text and messages. holding_ is set while a port is held
 * and cleared when it is let go, so that a lost port is closed and reported once.
 */
#include "connection.h"

#include "link/open_failure.h"
#include "ui/translated_text.h"

#include "console_texts.h"
#include "port_list.h"

#include <QCoreApplication>

namespace orvix::console {

namespace {

constexpr const char* kNoPortSelected =
    QT_TRANSLATE_NOOP("orvix", "No serial port to connect to. Plug in the adapter and start the console again.");
constexpr const char* kPortListComing =
    QT_TRANSLATE_NOOP("orvix", "The list of serial ports is still being built. Please try again in a moment.");
constexpr const char* kPortLost =
    QT_TRANSLATE_NOOP("orvix", "The connection to the unit was lost. Please check the connection cable.");

std::string openFailureMessage(const std::string& port, const link::OpenResult& result)
{
    return ui::translated(unit::MarkedText("orvix", QT_TRANSLATE_NOOP("orvix", "Cannot open %1: %2"),
                                           {port, link::openFailureSentences(result)}))
        .toStdString();
}

} // namespace

Connection::Connection(link::Port& port, link::DeviceLink& link, ConnectionOutlet& outlet)
    : port_(port), link_(link), outlet_(outlet)
{
}

void Connection::toggle(const std::string& entry)
{
    if (link_.busy())
        return;
    if (port_.isOpen())
        disconnect();
    else
        connect(entry);
}

void Connection::connect(const std::string& entry)
{
    if (entry.empty()) {
        // An empty entry counts as "no port" only once the port list is ready.
        outlet_.showMessage(portListReady_ ? kNoPortSelected : kPortListComing);
        return;
    }
    const std::string name = portOfEntry(entry);
    port_.setReceiveThreshold(link::kReceiveThreshold);
    const link::OpenResult opened = link_.open(name);
    if (!opened.ok()) {
        if (opened.status != link::OpenStatus::Cancelled)  // the user knows
            outlet_.showMessage(openFailureMessage(name, opened));
        return;
    }
    // Set before the handshake, whose waits turn the event loop, so a port lost during it is still
    // reported.
    holding_ = true;
    switch (link_.connect()) {
    case link::ExchangeOutcome::Passed:
        show(text::kButtonClose, text::kStatusConnected);
        break;
    case link::ExchangeOutcome::NoReply:  // the handshake has closed the port
        show(text::kButtonConnectAfterNoReply, text::kStatusNotConnect);
        break;
    // holding_ stays set here, since the port is still open.
    default:  // a failing reply leaves the port open and the texts as they were
        break;
    }
}

void Connection::disconnect()
{
    // Unlike closeOnExit(), this first tells the unit through the link's disconnect.
    link_.disconnect();
    holding_ = false;
    link_.close();
    showClosed();
}

void Connection::closeOnExit()
{
    holding_ = false;
    link_.close();
    showClosed();
}

void Connection::portLost()
{
    // A loss after the port was let go, or a second report of the same loss, is ignored.
    if (!holding_)
        return;
    holding_ = false;
    link_.close();
    showClosed();
    outlet_.showMessageWhenIdle(kPortLost);
}

void Connection::showClosed()
{
    show(text::kButtonConnect, text::kStatusNotConnect);
}

void Connection::show(const char* buttonText, const char* statusText)
{
    outlet_.setConnectButtonText(buttonText);
    outlet_.setStatusText(statusText);
}

} // namespace orvix::console
