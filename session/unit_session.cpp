#include "unit_session.h"

namespace orvix::session {

UnitSession::UnitSession(link::SerialPort& port, link::ExchangeFrontEnd& frontEnd, link::Sleeper& sleeper,
                         link::LineClock clock)
    : port_(port), counters_(std::move(clock)), link_(port, frontEnd, sleeper)
{
    link_.addLineObserver(counters_);
    port_.setEventHandler([this](link::PortEvent event) { onPortEvent(event); });
}

UnitSession::~UnitSession()
{
    port_.setEventHandler({});
}

void UnitSession::onPortEvent(link::PortEvent event)
{
    switch (event) {
    case link::PortEvent::BytesReceived:
        if (onBytes_)
            link_.receive(onBytes_);
        break;
    // Bytes were lost somewhere in what waits, or it is more than will be
    // read: the frames after it will do.
    case link::PortEvent::ReceiveOverrun:
        link_.discardWaiting(link::DiscardCause::ReceiveOverrun);
        break;
    case link::PortEvent::ReceiveBufferOverflow:
        link_.discardWaiting(link::DiscardCause::ReceiveBufferOverflow);
        break;
    case link::PortEvent::PortLost:
        link_.portLost();
        if (onPortLost_)
            onPortLost_();
        break;
    }
}

} // namespace orvix::session
