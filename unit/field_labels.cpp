/*
 * Gives each settings field its English panel label, marked for translation. It also builds the
 * short control name from that label in three steps: it translates the label, drops the trailing
 * colon, and puts a CH prefix on channel fields. The three channel groups share one label per
 * role, so only the prefix tells channels apart.
 */
#include "field_labels.h"

#include "text_mark.h"

#include <string_view>

namespace orvix::unit {

const char* fieldLabel(Field field)
{
    switch (field) {
    case Field::AntennaMode: return ORVIX_TRANSLATE_NOOP("orvix", "Antenna mode:");
    case Field::SyncMode: return ORVIX_TRANSLATE_NOOP("orvix", "SYN mode:");
    case Field::TagBandwidth: return ORVIX_TRANSLATE_NOOP("orvix", "Tag BW:");
    case Field::Phase: return ORVIX_TRANSLATE_NOOP("orvix", "Phase:");
    case Field::RxDelay: return ORVIX_TRANSLATE_NOOP("orvix", "RX delay:");
    case Field::AlarmTime: return ORVIX_TRANSLATE_NOOP("orvix", "Alarm time:");
    case Field::Threshold1: case Field::Threshold2: case Field::Threshold3: return ORVIX_TRANSLATE_NOOP("orvix", "Tag ENG:");
    case Field::Filter1: case Field::Filter2: case Field::Filter3: return ORVIX_TRANSLATE_NOOP("orvix", "Filtering coefficient:");
    case Field::Snr1: case Field::Snr2: case Field::Snr3: return ORVIX_TRANSLATE_NOOP("orvix", "SNR:");
    }
    // A value outside the enum gets an empty label rather than null, so controlName still has a
    // string to translate.
    return "";
}

std::string controlName(Field field, const MarkedText::Translate& translate)
{
    std::string label = translate("orvix", fieldLabel(field));
    // The Chinese labels end in a full-width colon.
    for (const std::string_view colon : {std::string_view(":"), std::string_view("\xEF\xBC\x9A")}) {
        // At most one colon is removed. The full-width colon is three UTF-8 bytes, so resize drops
        // three bytes in that case.
        if (label.ends_with(colon)) {
            label.resize(label.size() - colon.size());
            break;
        }
    }
    if (!isChannelField(field))
        return label;
    // channelOf counts from 0, so Snr2 (channel 1) with the label "SNR:" becomes "CH2 SNR".
    return "CH" + std::to_string(channelOf(field) + 1) + " " + label;
}

} // namespace orvix::unit
