/*
 * Checks the report made when the unit sends settings a control cannot show. It counts the fields
 * out of range and builds one sentence naming each control with the value sent, in record order
 * rather than the order the values were set. One field takes the singular wording; two are joined
 * by "and"; three take a comma and then "and". A second test ties each control's name to the
 * unit's field label.
 */
#include "console/field_labels.h"
#include "console/out_of_range_report.h"
#include "unit/field_labels.h"
#include "tests/support/settings_record_qtest.h"

#include <QTest>

using namespace orvix;
using unit::Field;
using unit::SettingsRecord;

// Needed so Field can serve as a QTest data column and be read back by QFETCH.
Q_DECLARE_METATYPE(orvix::unit::Field)

namespace {

// Fields not listed keep the record's default values; the rows expecting no fields out of range
// rely on those defaults being in range.
SettingsRecord with(std::initializer_list<std::pair<Field, int>> values)
{
    SettingsRecord record;
    for (const auto& [field, value] : values)
        unit::setFieldValue(record, field, value);
    return record;
}

} // namespace

class TestOutOfRangeReport : public QObject {
    Q_OBJECT
private slots:
    void namesTheControlsAndWhatTheUnitSent_data();
    void namesTheControlsAndWhatTheUnitSent();
    void controlsAreNamedByTheirLabels_data();
    void controlsAreNamedByTheirLabels();
};

void TestOutOfRangeReport::namesTheControlsAndWhatTheUnitSent_data()
{
    QTest::addColumn<SettingsRecord>("sent");
    QTest::addColumn<int>("outOfRange");
    QTest::addColumn<QString>("message");

    QTest::newRow("all in range") << with({{Field::Phase, 199}, {Field::RxDelay, 800}, {Field::Snr3, 99}}) << 0
                                  << "";
    // Each value is the last one its field accepts, so none is reported.
    QTest::newRow("edges of the ranges") << with({{Field::AntennaMode, 4}, {Field::AlarmTime, 4},
                                                  {Field::Threshold2, 250}, {Field::Filter1, 25}})
                                         << 0 << "";
    QTest::newRow("one") << with({{Field::Phase, 250}}) << 1
                         << "The unit sent a value out of range for Phase (250); it keeps its previous value.";
    QTest::newRow("two") << with({{Field::Phase, 250}, {Field::RxDelay, 65535}}) << 2
                         << "The unit sent values out of range for Phase (250) and RX delay (65535); "
                            "they keep their previous values.";
    // The fields are given as Snr3, AntennaMode, Filter2, yet the message lists them Antenna mode,
    // CH2, CH3, which is record order.
    QTest::newRow("three, in record order")
        << with({{Field::Snr3, 100}, {Field::AntennaMode, 0}, {Field::Filter2, 11}}) << 3
        << "The unit sent values out of range for Antenna mode (0), CH2 Filtering coefficient (11) and CH3 SNR "
           "(100); they keep their previous values.";
    QTest::newRow("lists") << with({{Field::SyncMode, 2}, {Field::TagBandwidth, 255}}) << 2
                           << "The unit sent values out of range for SYN mode (2) and Tag BW (255); "
                              "they keep their previous values.";
    // Zero and 9 fall below the least accepted value, not above the greatest.
    QTest::newRow("below the least") << with({{Field::AlarmTime, 0}, {Field::Threshold1, 9}}) << 2
                                     << "The unit sent values out of range for Alarm time (0) and CH1 Tag ENG (9); "
                                        "they keep their previous values.";
}

void TestOutOfRangeReport::namesTheControlsAndWhatTheUnitSent()
{
    QFETCH(SettingsRecord, sent);
    QFETCH(int, outOfRange);
    QFETCH(QString, message);

    // The cast is needed because size() is unsigned and QCOMPARE wants both sides of one type.
    QCOMPARE(int(console::fieldsOutOfRange(sent).size()), outOfRange);
    QCOMPARE(QString::fromStdString(console::outOfRangeMessage(sent)), message);
}

void TestOutOfRangeReport::controlsAreNamedByTheirLabels_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("name");

    QTest::newRow("antenna") << Field::AntennaMode << "Antenna mode";
    QTest::newRow("sync") << Field::SyncMode << "SYN mode";
    QTest::newRow("bandwidth") << Field::TagBandwidth << "Tag BW";
    QTest::newRow("alarm time") << Field::AlarmTime << "Alarm time";
    QTest::newRow("CH1 threshold") << Field::Threshold1 << "CH1 Tag ENG";
    QTest::newRow("CH3 filter") << Field::Filter3 << "CH3 Filtering coefficient";
    QTest::newRow("CH2 SNR") << Field::Snr2 << "CH2 SNR";
}

// The unit label is the control name with a colon, minus a leading channel word. For example, "CH1
// Tag ENG" takes section 1 onward to give "Tag ENG:", while "Antenna mode" keeps every section to
// give "Antenna mode:".
void TestOutOfRangeReport::controlsAreNamedByTheirLabels()
{
    QFETCH(Field, field);
    QFETCH(QString, name);

    QCOMPARE(QString::fromStdString(console::controlName(field)), name);
    const std::string_view label = unit::fieldLabel(field);
    // The length is passed because a string_view need not end in a null.
    QCOMPARE(QString::fromLatin1(label.data(), qsizetype(label.size())),
             name.section(u' ', name.startsWith("CH") ? 1 : 0) + u':');
}

// No application object is made, since these tests build no widgets.
QTEST_APPLESS_MAIN(TestOutOfRangeReport)
#include "tst_out_of_range_report.moc"
