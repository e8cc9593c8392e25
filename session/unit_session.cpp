#include "unit_session.h"

#include "unit/frames.h"

namespace orvix::session {

UnitSession::UnitSession(link::Port& port, link::ExchangeFrontEnd& frontEnd, link::Sleeper& sleeper,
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

void UnitSession::readFramesAroundReplies()
{
    link_.readUnitFramesAroundReplies([this](unit::Block bytes) {
        if (onBytes_)
            return onBytes_(bytes);
        return framesUnwatched_.feed(bytes, [](unit::Block) {});
    });
}

void UnitSession::onPortEvent(link::PortEvent event)
{
    switch (event) {
    case link::PortEvent::BytesReceived:
        if (onBytes_)
            link_.receive([this](unit::Block bytes) {
                const unit::BlockReading reading = onBytes_(bytes);
                // A frame the line cut (a network server's reads cut anywhere):
                // wake for its rest, which may be fewer than 15 bytes.
                const bool held = !reading.empty() && reading.back().kind == unit::BlockPart::Kind::Held;
                link_.setReceiveThreshold(held ? static_cast<int>(unit::kUnitFrameSize - reading.back().size)
                                               : link::kReceiveThreshold);
                return reading;
            });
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
