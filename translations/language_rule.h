#pragma once

#include <optional>
#include <string_view>

namespace orvix::translations {

// The languages the programs speak; English is what any other system gets.
enum class Language { English, Chinese };

// --lang's value: "zh_CN" or "en"; nothing for any other.
std::optional<Language> languageNamed(std::string_view name);

// The language a system locale asks for ("zh_CN.UTF-8", "zh_CN", "zh"):
// Chinese for Simplified Chinese, English for every other.
Language languageOfLocale(std::string_view localeName);

// The value of "--lang VALUE" or "--lang=VALUE" among the arguments, read
// before the command line is parsed so that its own messages are translated.
std::optional<std::string_view> languageArgument(int argc, char* const argv[]);

} // namespace orvix::translations
