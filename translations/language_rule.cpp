/*
 * Decides the programs' language from a --lang value, a system locale name or the raw arguments,
 * with English wherever nothing matches.
 */
#include "language_rule.h"

namespace orvix::translations {

std::optional<Language> languageNamed(std::string_view name)
{
    if (name == "zh_CN")
        return Language::Chinese;
    if (name == "en")
        return Language::English;
    return std::nullopt;
}

Language languageOfLocale(std::string_view localeName)
{
    // Traditional Chinese (zh_TW, zh_HK) is not Simplified: those readers get English.
    const std::string_view language = localeName.substr(0, localeName.find_first_of(".@"));
    return language == "zh" || language == "zh_CN" || language == "zh_SG" ? Language::Chinese : Language::English;
}

std::optional<std::string_view> languageArgument(int argc, char* const argv[])
{
    constexpr std::string_view kOption = "--lang";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Arguments after "--" are not options, so the search stops there.
        if (argument == "--")
            break;
        // A final "--lang" with nothing after it matches nothing here, and the search goes on.
        // "--lang=" yields an empty value, which languageNamed rejects.
        if (argument == kOption && i + 1 < argc)
            return std::string_view(argv[i + 1]);
        if (argument.starts_with(kOption) && argument.substr(kOption.size()).starts_with('='))
            return argument.substr(kOption.size() + 1);
    }
    return std::nullopt;
}

} // namespace orvix::translations
