/*
 * Records each line-observer call from the link as one text line in `log`, so a test can compare
 * the whole sequence at once. Received blocks are rendered by `partsText`, which turns each part
 * the reader made of the bytes into a short phrase and joins them with commas. Discard causes
 * become words from a fixed table, while exchanges and outcomes are logged as their integer
 * values.
 */
#pragma once

#include "link/line_observer.h"

#include <QString>
#include <QStringList>

namespace orvix::testing {

// Writes down what the link tells its line observers, one line each.
class RecordingLineObserver final : public link::LineObserver {
public:
    QStringList log;

    // For a reading of a 15-byte status frame and 4 unread bytes, this returns "status 15, unread
    // 4"; an empty reading gives an empty string.
    static QString partsText(const unit::BlockReading& reading)
    {
        using Kind = unit::BlockPart::Kind;
        QStringList parts;
        for (const unit::BlockPart& part : reading) {
            switch (part.kind) {
            case Kind::StatusFrame: parts << QStringLiteral("status %1").arg(part.size); break;
            case Kind::ScanPoint: parts << QStringLiteral("scan %1 phase %2").arg(part.size).arg(part.phase); break;
            case Kind::Reply:
                parts << QStringLiteral("reply %1 %2").arg(part.size).arg(part.passed ? "passed" : "failed");
                break;
            case Kind::Held: parts << QStringLiteral("held %1").arg(part.size); break;
            case Kind::NotAFrame: parts << QStringLiteral("unread %1").arg(part.size); break;
            }
        }
        return parts.join(", ");
    }

    void opened(const std::string& portName) override { log << "opened " + QString::fromStdString(portName); }
    void closed(bool lost) override { log << (lost ? "lost" : "closed"); }
    void sent(unit::Block bytes, std::uint8_t code) override
    {
        log << QStringLiteral("sent %1 bytes code %2").arg(bytes.size()).arg(code);
    }
    void received(unit::Block bytes, const unit::BlockReading& reading) override
    {
        log << QStringLiteral("received %1: %2").arg(bytes.size()).arg(partsText(reading));
    }
    void discarded(unit::Block bytes, link::DiscardCause cause) override
    {
        static constexpr const char* kCauses[] = {"flush", "overrun", "overflow"};
        // The cause's integer value picks its word from kCauses, so cause 1 logs as "overrun".
        log << QStringLiteral("discarded %1 (%2)").arg(bytes.size()).arg(kCauses[static_cast<int>(cause)]);
    }
    void exchangeFinished(unit::Exchange exchange, link::ExchangeOutcome outcome) override
    {
        log << QStringLiteral("finished %1 outcome %2").arg(static_cast<int>(exchange)).arg(static_cast<int>(outcome));
    }
};

} // namespace orvix::testing
