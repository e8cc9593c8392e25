/*
 * Picks the language from --lang or the system locale and installs the Qt translators for it.
 */
#include "qt_translators.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orvix::translations {

Language chosenLanguage(int argc, char* const argv[])
{
    // An unknown --lang value falls through to the locale, as if the option were not given.
    if (const auto argument = languageArgument(argc, argv))
        if (const auto named = languageNamed(*argument))
            return *named;
    return languageOfLocale(QLocale::system().name().toStdString());
}

void speak(QCoreApplication& application, Language language)
{
    if (language == Language::English)
        return;
    // Ours are built into the program; Qt's (its dialogs' buttons) come with Qt.
    auto* own = new QTranslator(&application);
    if (own->load(QStringLiteral(":/i18n/orvix_zh_CN.qm")))
        QCoreApplication::installTranslator(own);
    auto* qt = new QTranslator(&application);
    if (qt->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

} // namespace orvix::translations
