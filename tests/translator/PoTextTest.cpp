/*
 * Checks how PoEscape turns a text into the inside of a quoted PO string.
 */
#include "PoText.h"

#include <gtest/gtest.h>

using vl::translator::PoEscape;

TEST(PoEscape, EscapesBackslashQuoteAndControlCharacters)
{
    // Control characters without a short escape become three octal digits, 0x1f giving \037. XML
    // entities and UTF-8 bytes pass through unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"Back", "Back"},
        {"Press \"Down\"", "Press \\\"Down\\\""},
        {"a\\b", "a\\\\b"},
        {"tab\there", "tab\\there"},
        {"cr\rlf\n", "cr\\rlf\\n"},
        {std::string("bell\a\b\f\v"), "bell\\a\\b\\f\\v"},
        {std::string("nul\x01\x1f\x7f", 6), "nul\\001\\037\\177"},
        {"Speed &amp; power", "Speed &amp; power"},
        {"Gr\xC3\xBC\xC3\x9F", "Gr\xC3\xBC\xC3\x9F"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(PoEscape(text), expected) << text;
}
