/*
 * Takes the message locale from the environment and cuts it down to a lower-case language code,
 * with English as the fallback.
 */
#include "SystemLocale.h"
#include "Environment.h"
#include <cctype>

namespace vl::platform
{
std::string SystemLocaleName()
{
    // The first non-empty variable wins; one set to "" is passed over.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto v = GetEnv(var); v && !v->empty()) return *v;
    return "";
}

std::string LanguageOfLocale(const std::string& locale)
{
    std::string lang;
    for (char c : locale)
    {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    bool letters = !lang.empty();
    // One character outside a-z rejects the whole code, so "d3_DE" gives "en".
    for (char c : lang) letters = letters && c >= 'a' && c <= 'z';
    if (!letters || lang == "c" || lang == "posix") return "en";
    return lang;
}

std::string SystemLanguage()
{
    return LanguageOfLocale(SystemLocaleName());
}
} // namespace vl::platform
