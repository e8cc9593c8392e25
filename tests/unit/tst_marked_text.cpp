/*
 * Checks how placeholders in a pattern are filled and how a MarkedText gives its text.
 * fillPlaceholders replaces each %N (N from 1, one or more digits) with the Nth value in a single
 * pass. spoken() hands each pattern, with its own context, to the given translator, including the
 * patterns of MarkedText values nested inside. english() fills the patterns as written, and
 * empty() tells a default MarkedText from one that holds a pattern or a plain value.
 */
#include "unit/marked_text.h"
#include "unit/text_mark.h"

#include <QTest>

#include <algorithm>

using orvix::unit::MarkedText;
using orvix::unit::fillPlaceholders;

// QTest can only store a column type that is registered as a metatype, so the values column needs
// this.
Q_DECLARE_METATYPE(std::vector<std::string>)

// Texts plain C++ writes for a person: their placeholders filled once, each
// pattern translated in its own context, English as written.
class MarkedTextTest : public QObject {
    Q_OBJECT
private slots:
    void placeholdersFill_data();
    void placeholdersFill();
    void eachPatternIsTranslatedInItsContext();
    void englishIsThePatternsAsWritten();
};

void MarkedTextTest::placeholdersFill_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<std::vector<std::string>>("values");
    QTest::addColumn<QString>("filled");
    QTest::newRow("in order") << "%1: %2" << std::vector<std::string>{"a", "b"} << "a: b";
    QTest::newRow("out of order") << "%2 %1" << std::vector<std::string>{"a", "b"} << "b a";
    QTest::newRow("twice") << "%1/%1" << std::vector<std::string>{"x"} << "x/x";
    // The value "%2" fills %1 and is not read again, which shows the pass never rescans inserted
    // text.
    QTest::newRow("a value holding a placeholder stays")
        << "%1 and %2" << std::vector<std::string>{"%2", "b"} << "%2 and b";
    QTest::newRow("no value for it") << "%1 %3" << std::vector<std::string>{"a"} << "a %3";
    // With ten values, %10 is read as placeholder ten and not as %1 followed by '0', so the result
    // is "ten.".
    QTest::newRow("two digits") << "%10." << std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}
                                << "ten.";
    // A percent sign not followed by a digit, in the middle or at the end, is copied unchanged.
    QTest::newRow("percent without a number") << "100% of %1%" << std::vector<std::string>{"it"} << "100% of it%";
    QTest::newRow("%0 is no placeholder") << "%0 %1" << std::vector<std::string>{"a"} << "%0 a";
    QTest::newRow("UTF-8 around") << "无法打开 %1：%2" << std::vector<std::string>{"/dev/x", "原因"}
                                  << "无法打开 /dev/x：原因";
}

void MarkedTextTest::placeholdersFill()
{
    QFETCH(QString, pattern);
    QFETCH(std::vector<std::string>, values);
    QFETCH(QString, filled);
    QCOMPARE(QString::fromStdString(fillPlaceholders(pattern.toStdString(), values)), filled);
}

void MarkedTextTest::eachPatternIsTranslatedInItsContext()
{
    // The inner value is a plain std::string, so its "%1" is inserted as text and never filled.
    const MarkedText inner("a", ORVIX_TRANSLATE_NOOP("a", "inner %1"), {std::string("v%1")});
    const MarkedText outer("b", ORVIX_TRANSLATE_NOOP("b", "outer %1 %2"), {inner, std::string("name")});
    std::vector<std::string> asked;
    const std::string spoken = outer.spoken([&asked](const char* context, const char* pattern) {
        asked.push_back(std::string(context) + ":" + pattern);
        return std::string("<") + context + "|" + pattern + ">";
    });
    // Each translated pattern is filled after translation, so the outer %1 receives the inner text
    // already rendered by the translator.
    QCOMPARE(QString::fromStdString(spoken), QStringLiteral("<b|outer <a|inner v%1> name>"));
    // The test does not fix the order in which the translator is called, so the list is sorted
    // before the comparison.
    std::sort(asked.begin(), asked.end());
    QCOMPARE(asked, (std::vector<std::string>{"a:inner %1", "b:outer %1 %2"}));
}

void MarkedTextTest::englishIsThePatternsAsWritten()
{
    const MarkedText text("c", "cannot open %1: %2", {std::string("/dev/x"), MarkedText("c", "gone")});
    QCOMPARE(QString::fromStdString(text.english()), QStringLiteral("cannot open /dev/x: gone"));
    QVERIFY(MarkedText().empty());
    QVERIFY(!text.empty());
    QVERIFY(!MarkedText(std::string("value")).empty());
}

QTEST_APPLESS_MAIN(MarkedTextTest)
#include "tst_marked_text.moc"
