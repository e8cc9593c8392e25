/*
 * Gives QCOMPARE a readable form of a SettingsRecord: the six scalar fields, then each channel's
 * threshold, filter and SNR. It also registers the record as a metatype so test data tables can
 * carry it.
 */
#pragma once

#include "unit/settings_record.h"

#include <QMetaType>
#include <QTest>

namespace orvix::unit {

// Lets QCOMPARE print records field by field.
inline char* toString(const SettingsRecord& r)
{
    QString text = QStringLiteral("antenna %1, sync %2, bandwidth %3, phase %4, RX delay %5, alarm %6")
                       .arg(r.antennaMode)
                       .arg(r.syncMode)
                       .arg(r.tagBandwidth)
                       .arg(r.phase)
                       .arg(r.rxDelay)
                       .arg(r.alarmTime);
    // Channels are numbered from 1, so the second prints as ", CH2 60/13/21".
    int number = 1;
    for (const ChannelSensitivity& ch : r.channels)
        text += QStringLiteral(", CH%1 %2/%3/%4").arg(number++).arg(ch.threshold).arg(ch.filter).arg(ch.snr);
    return QTest::toString(text);
}

} // namespace orvix::unit

Q_DECLARE_METATYPE(orvix::unit::SettingsRecord)
