/*
 * Checks how a language is chosen: languageOfLocale maps a locale string to Chinese or English,
 * and languageArgument with languageNamed pick out a --lang value from a command line that takes
 * precedence over the locale. The argument rows rebuild a C-style argv with a program name in
 * front, so these functions are called the way main would call them.
 */
#include "translations/language_rule.h"

#include <QtTest>

using orvix::translations::Language;
namespace translations = orvix::translations;

// Lets Language be a data column and a QCOMPARE operand.
Q_DECLARE_METATYPE(Language)

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void locales_data();
    void locales();
    void arguments_data();
    void arguments();
};

void LanguageTest::locales_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Language>("language");
    // Simplified-Chinese regions and a bare zh give Chinese; Taiwan and Hong Kong, every other
    // locale, C and an empty string give English.
    QTest::newRow("zh_CN.UTF-8") << "zh_CN.UTF-8" << Language::Chinese;
    QTest::newRow("zh_CN") << "zh_CN" << Language::Chinese;
    QTest::newRow("zh_SG.GB18030") << "zh_SG.GB18030" << Language::Chinese;
    QTest::newRow("zh") << "zh" << Language::Chinese;
    QTest::newRow("zh_TW: Traditional") << "zh_TW.UTF-8" << Language::English;
    QTest::newRow("zh_HK: Traditional") << "zh_HK" << Language::English;
    QTest::newRow("en_GB") << "en_GB.UTF-8" << Language::English;
    QTest::newRow("de_DE@euro") << "de_DE@euro" << Language::English;
    QTest::newRow("C") << "C" << Language::English;
    QTest::newRow("empty") << "" << Language::English;
}

void LanguageTest::locales()
{
    QFETCH(QString, locale);
    QFETCH(Language, language);
    QCOMPARE(translations::languageOfLocale(locale.toStdString()), language);
}

// --lang beats the system locale, in either spelling and wherever it stands;
// a value the programs do not speak leaves the locale's choice (the command
// line then refuses it with a usage message).
void LanguageTest::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Language>("language");
    QTest::newRow("none: the locale's") << QStringList{"--simulate"} << "zh_CN.UTF-8" << Language::Chinese;
    QTest::newRow("--lang en over zh") << QStringList{"--simulate", "--lang", "en"} << "zh_CN.UTF-8" << Language::English;
    QTest::newRow("--lang=zh_CN over en") << QStringList{"--lang=zh_CN", "read"} << "en_US.UTF-8" << Language::Chinese;
    QTest::newRow("after the command") << QStringList{"read", "--simulate", "--lang", "zh_CN"} << "C" << Language::Chinese;
    QTest::newRow("unknown value") << QStringList{"--lang", "fr"} << "zh_CN" << Language::Chinese;
    QTest::newRow("no value") << QStringList{"--lang"} << "en_US" << Language::English;
    QTest::newRow("after --") << QStringList{"--", "--lang", "zh_CN"} << "en_US" << Language::English;
    QTest::newRow("--language is not --lang") << QStringList{"--language=zh_CN"} << "en_US" << Language::English;
}

void LanguageTest::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, locale);
    QFETCH(Language, language);
    // argv[0] is a program name, so the arguments under test start at index 1 as they would for
    // main.
    std::vector<QByteArray> bytes{QByteArray("program")};
    for (const QString& argument : arguments)
        bytes.push_back(argument.toUtf8());
    std::vector<char*> argv;
    // argv points into the buffers held by bytes, so bytes must not change while argv is in use.
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    const auto argument = translations::languageArgument(static_cast<int>(argv.size()), argv.data());
    const auto named = argument ? translations::languageNamed(*argument) : std::nullopt;
    // When either step yields nothing, the locale decides; for example "--lang fr" under zh_CN
    // finds no language named fr and falls back to Chinese.
    QCOMPARE(named.value_or(translations::languageOfLocale(locale.toStdString())), language);
}

QTEST_GUILESS_MAIN(LanguageTest)
#include "tst_language.moc"
