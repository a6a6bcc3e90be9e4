/*
 * Translates what SDL and the system report into what the GUI takes: key codes, mouse buttons,
 * UTF-8 text as code points, and the language. The conversions depend on their arguments alone,
 * except LanguageFromSystem, which asks the C library for the locale and leaves the decision to
 * LanguageFromNames.
 */
#include "common/gui/GuiInput.h"
#include <SDL_keycode.h>
#include <cctype>
#include <clocale>
#include <stdexcept>

void FillSdlKeyToMyGui(SdlKeyMap& map)
{
    // Entries from an earlier fill are dropped, so the map holds just the keys below.
    map.clear();
    map[SDLK_HOME] = 199;
    map[SDLK_END] = 207;
    map[SDLK_PAGEUP] = 201;
    map[SDLK_PAGEDOWN] = 209;
    map[SDLK_UP] = 200;
    map[SDLK_DOWN] = 208;
    map[SDLK_LEFT] = 203;
    map[SDLK_RIGHT] = 205;
    map[SDLK_DELETE] = 211;
    map[SDLK_BACKSPACE] = 14;
    map[SDLK_SPACE] = 57;
    map[SDLK_ESCAPE] = 1;
    map[SDLK_INSERT] = 210;
    map[SDLK_RETURN] = 28;
}

int32_t LookupSdlKey(const SdlKeyMap& map, int32_t sdlKey)
{
    // 0 stands for an unmapped key, which is unambiguous because no entry above has that value.
    auto it = map.find(sdlKey);
    return it == map.end() ? 0 : it->second;
}

int MyGuiMouseButton(uint8_t b)
{
    // SDL counts left, middle, right as 1, 2, 3 and MyGUI left, right, middle as 0, 1, 2, so the
    // last two swap.
    return b == 2 ? 2 : b == 3 ? 1 : 0;
}

std::vector<uint32_t> Utf8ToCodePoints(const std::string& s)
{
    auto fail = [] { throw std::logic_error("not a UTF-8 string"); };
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();)
    {
        const uint8_t b = uint8_t(s[i++]);
        uint32_t v;
        int more;
        // The lead byte tells how many bytes follow: E2 82 AC starts with v = 2 and more = 2, then
        // becomes 0x82 and 0x20AC. A continuation byte in lead position is refused.
        if (b < 0x80) v = b, more = 0;
        else if (b < 0xC0) fail();
        else if (b < 0xE0) v = b & 0x1F, more = 1;
        else if (b < 0xF0) v = b & 0x0F, more = 2;
        else if (b < 0xF8) v = b & 0x07, more = 3;
        else fail();
        for (; more > 0; --more)
        {
            // Text cut off in the middle of a character throws instead of reading past the end.
            if (i >= s.size()) fail();
            const uint8_t c = uint8_t(s[i++]);
            if (c < 0x80 || c > 0xBF) fail();
            v = (v << 6) + (c & 0x3F);
        }
        // Surrogate halves and values above 0x10FFFF are not characters, even when their bytes are
        // well formed.
        if ((v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF) fail();
        out.push_back(v);
    }
    return out;
}

namespace
{
struct Lang
{
    const char* name;
    const char* code;
};
// English names of the languages the GUI may have, in the order they are tried.
const Lang Languages[] = {
    {"English", "en"}, {"German", "de"},     {"Finnish", "fi"}, {"Romanian", "ro"}, {"French", "fr"},
    {"Russian", "ru"}, {"Portuguese", "pt"}, {"Italian", "it"}, {"Polish", "pl"},   {"Slovakian", "sk"},
    {"Spanish", "es"}, {"Czech", "cs"},      {"Japanese", "ja"},
};

// A locale name of one category: "LC_CTYPE=de_DE.UTF-8;LC_NUMERIC=C;..." keeps LC_MESSAGES's.
std::string MessagesLocale(const std::string& all)
{
    const std::string key = "LC_MESSAGES=";
    const size_t at = all.find(key);
    if (at == std::string::npos) return all;
    const size_t start = at + key.size();
    // Without a closing semicolon find gives npos; the count is then larger than what is left, and
    // substr stops at the end.
    return all.substr(start, all.find(';', start) - start);
}
}  // namespace

std::string LanguageFromNames(const std::string& locale, const std::string& englishName)
{
    if (locale.empty() || locale == "C") return "en";
    std::string candidate = locale;
    for (const Lang& l : Languages)
        if (englishName == l.name)
        {
            candidate = l.code;
            break;
        }
    // A locale with no known English name still gives a code: "sv_SE.UTF-8" becomes "sv".
    if (candidate.size() > 2)
    {
        candidate.resize(2);
        for (char& c : candidate) c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return candidate;
}

std::string LanguageFromSystem()
{
    // The empty name makes the process take over the environment's locale, which also affects
    // number formatting in C functions. A null result ends up as "en".
    const char* name = std::setlocale(LC_ALL, "");
    const std::string locale = name ? MessagesLocale(name) : std::string();
    // Linux has no "English name of the language" call: the language part of
    // the locale gives it through the same table.
    std::string english;
    // If no code matches, english stays empty and LanguageFromNames uses the locale's first two
    // letters.
    for (const Lang& l : Languages)
        if (locale.compare(0, 2, l.code) == 0 && (locale.size() == 2 || !std::isalpha((unsigned char)locale[2])))
            english = l.name;
    return LanguageFromNames(locale, english);
}
