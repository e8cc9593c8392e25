/*
 * Gives each setting's label as an English source text marked for translation. From that label it
 * builds the control's name as messages use it: translated, with its trailing colon dropped, and
 * prefixed with the channel for per-channel fields.
 */
#include "field_labels.h"

#include <QCoreApplication>

namespace orvix::console {

using unit::Field;

const char* fieldLabel(Field field)
{
    switch (field) {
    case Field::AntennaMode: return QT_TRANSLATE_NOOP("orvix", "Antenna mode:");
    case Field::SyncMode: return QT_TRANSLATE_NOOP("orvix", "SYN mode:");
    case Field::TagBandwidth: return QT_TRANSLATE_NOOP("orvix", "Tag BW:");
    case Field::Phase: return QT_TRANSLATE_NOOP("orvix", "Phase:");
    case Field::RxDelay: return QT_TRANSLATE_NOOP("orvix", "RX delay:");
    case Field::AlarmTime: return QT_TRANSLATE_NOOP("orvix", "Alarm time:");
    case Field::Threshold1: case Field::Threshold2: case Field::Threshold3: return QT_TRANSLATE_NOOP("orvix", "Tag ENG:");
    case Field::Filter1: case Field::Filter2: case Field::Filter3: return QT_TRANSLATE_NOOP("orvix", "Filtering coefficient:");
    case Field::Snr1: case Field::Snr2: case Field::Snr3: return QT_TRANSLATE_NOOP("orvix", "SNR:");
    }
    // Reached only by a value outside the cases above.
    return "";
}

std::string controlName(Field field)
{
    QString label = QCoreApplication::translate("orvix", fieldLabel(field));
    label.chop(label.endsWith(u':') || label.endsWith(u'\uff1a') ? 1 : 0);
    if (!unit::isChannelField(field))
        return label.toStdString();
    // channelOf counts from zero, so channel index 1 with an SNR field gives "CH2 SNR".
    return QStringLiteral("CH%1 %2").arg(unit::channelOf(field) + 1).arg(label).toStdString();
}

} // namespace orvix::console
