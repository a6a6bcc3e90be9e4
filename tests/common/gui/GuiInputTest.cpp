/*
 * Covers the translations between SDL's input and what the GUI expects: key codes, mouse buttons
 * and typed text, plus the choice of a language from the system's locale. Each is a plain function
 * checked against a table of inputs and results.
 */
#include "common/gui/GuiInput.h"
#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(SdlKeyToMyGui, HoldsExactlyTheFourteenGuiKeys)
{
    SdlKeyMap map{{SDLK_a, 30}};  // refilling drops what was there
    FillSdlKeyToMyGui(map);
    const std::pair<int32_t, int32_t> rows[] = {
        {SDLK_HOME, 199}, {SDLK_END, 207},   {SDLK_PAGEUP, 201},  {SDLK_PAGEDOWN, 209}, {SDLK_UP, 200},
        {SDLK_DOWN, 208}, {SDLK_LEFT, 203},  {SDLK_RIGHT, 205},   {SDLK_DELETE, 211},   {SDLK_BACKSPACE, 14},
        {SDLK_SPACE, 57}, {SDLK_ESCAPE, 1},  {SDLK_INSERT, 210},  {SDLK_RETURN, 28},
    };
    EXPECT_EQ(map.size(), 14u);
    for (auto [sdl, gui] : rows) EXPECT_EQ(LookupSdlKey(map, sdl), gui) << sdl;
    // A key outside the table gives 0, so 0 can't serve as a real code. The keypad's Enter is not
    // treated as Return.
    for (int32_t other : {int32_t(SDLK_F1), int32_t(SDLK_a), int32_t(SDLK_KP_ENTER), 0})
        EXPECT_EQ(LookupSdlKey(map, other), 0) << other;
}

TEST(MyGuiMouseButton, SwapsRightAndMiddleToMyGuisOrder)
{
    // SDL counts left, middle, right from 1, the GUI left, right, middle from 0. Any other button
    // here gives 0, the same as left.
    const int expected[] = {0, 0, 2, 1, 0, 0};  // SDL buttons 0..5
    for (int b = 0; b <= 5; ++b) EXPECT_EQ(MyGuiMouseButton(uint8_t(b)), expected[b]) << b;
}

TEST(Utf8ToCodePoints, DecodesEachSequenceLength)
{
    // Each following byte adds six bits: E2 82 AC gives 2, 02 and 2C, which join to 20AC.
    struct Case
    {
        std::string bytes;
        std::vector<uint32_t> cps;
    } cases[] = {
        {"", {}},
        {"abc", {97, 98, 99}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {std::string("\xC0\x80", 2), {0}},  // overlong forms are let through
        {"a\xC3\xA9z", {97, 0xE9, 122}},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToCodePoints(c.bytes), c.cps) << c.bytes;
}

TEST(Utf8ToCodePoints, RejectsMalformedText)
{
    // In order: a stray following byte, a cut sequence, a wrong second byte, a lead byte of no
    // valid length, a surrogate (D800), a value above 10FFFF, and a cut after good text.
    const char* bad[] = {"\x80", "\xC3", "\xC3\x41", "\xF8\x80\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ab\xE2\x82"};
    for (const char* b : bad)
    {
        try
        {
            Utf8ToCodePoints(b);
            // Reached only if nothing was thrown. It records the failure and lets the loop go on.
            ADD_FAILURE() << "accepted " << b;
        }
        catch (const std::logic_error& e)
        {
            EXPECT_STREQ(e.what(), "not a UTF-8 string");
        }
    }
}

TEST(LanguageFromNames, KnownNamesGiveTheirCodeElseTheLocale)
{
    // An empty or "C" locale settles it first, then the English name, then the locale's first two
    // letters in lower case.
    struct Case
    {
        const char *locale, *english, *code;
    } cases[] = {
        {"", "", "en"},
        {"C", "German", "en"},  // "C" wins over any name
        {"de_DE.UTF-8", "German", "de"},
        {"en_GB.UTF-8", "English", "en"},
        {"sk_SK.UTF-8", "Slovakian", "sk"},
        {"nl_NL.UTF-8", "Dutch", "nl"},      // not in the table: first two letters
        {"PT_br", "Klingon", "pt"},          // made lower case
        {"xy", "", "xy"},                    // two letters stay as they are
        {"fr_FR", "french", "fr"},           // names compare case-sensitively, the locale still gives fr
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageFromNames(c.locale, c.english), c.code) << c.locale;
}
