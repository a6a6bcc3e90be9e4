#pragma once
#include <string>

namespace vl::platform
{
// The user's message locale as the environment gives it (LC_ALL, LC_MESSAGES, LANG),
// e.g. "de_DE.UTF-8"; empty when none is set.
std::string SystemLocaleName();

// Language code of a locale name: "de_DE.UTF-8" gives "de", "pt_BR" gives "pt";
// "C", "POSIX" and an empty name give "en".
std::string LanguageOfLocale(const std::string& locale);

// LanguageOfLocale(SystemLocaleName()): the default GUI language.
std::string SystemLanguage();
} // namespace vl::platform
