/*
 * Table-driven checks of the translator's text helpers: cutting out the text between two markers,
 * trimming, dropping a colour prefix and replacing #{...} tags. The ReplaceTags cases pin down
 * what a single pass does, while the CleanCaption cases pin down the whole clean-up, in which tags
 * inside inserted text are resolved too.
 */
#include "Caption.h"
#include "Text.h"

#include <gtest/gtest.h>

using namespace vl::translator;

TEST(TextBetween, FindsTextAfterFirstStartUpToNextEnd)
{
    struct Case
    {
        const char* line;
        const char* start;
        const char* end;
        const char* expected;
    };
    // A missing start, a missing end and an empty span all give "", so the result alone doesn't
    // tell them apart.
    const Case cases[] = {
        {"<Tag name=\"Back\">Back</Tag>", "<Tag name=\"", "\">", "Back"},
        {"<Tag name=\"Back\">Back</Tag>", "\">", "</", "Back"},
        {"<Tag name=\"Empty\"></Tag>", "\">", "</", ""},
        {"no start here", "<!--", "-->", ""},
        {"<!-- runs on", "<!--", "-->", ""},
        {"a[1]b[2]", "[", "]", "1"},
        {"]x[y]", "[", "]", "y"}, // the end is searched after the start
    };
    for (const auto& c : cases) EXPECT_EQ(TextBetween(c.line, c.start, c.end), c.expected) << c.line;
}

TEST(TextHelpers, TrimBlanksAndRemoveWhiteSpace)
{
    // Only the two ends are trimmed; the tab and the spaces between words stay.
    EXPECT_EQ(TrimBlanks(" \t Inputs\t and tips \t"), "Inputs\t and tips");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    // In the literal, \ve is a vertical tab followed by e, and \ff is a form feed followed by f.
    EXPECT_EQ(RemoveWhiteSpace(" a\tb\nc\rd\ve\ff "), "abcdef");
    EXPECT_EQ(RemoveWhiteSpace("Gr\xC3\xBC\xC3\x9F Gott"), "Gr\xC3\xBC\xC3\x9FGott"); // UTF-8 bytes stay
}

TEST(StripColourPrefix, RemovesOnlyAFullColourCode)
{
    // A full code is '#' plus six characters. "#FFC020" is exactly that and leaves nothing, while
    // "#FFC02" is one short and stays whole, as does "#FFG020Options" because G is not a hex
    // digit.
    const std::pair<const char*, const char*> cases[] = {
        {"#FFC020Options", "Options"},
        {"#a0b1c2#{Back}", "#{Back}"},
        {"#FFC020", ""},
        {"#FFC02", "#FFC02"},
        {"#FFG020Options", "#FFG020Options"},
        {"FFC0200x", "FFC0200x"},
        {"#{Back}", "#{Back}"},
        {"##12345x", "x"}, // '#' is among the accepted characters
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(StripColourPrefix(text), expected) << text;
}

TEST(ReplaceTags, OnePassReplacesKnownAndMarksUnknownTags)
{
    const TagTextMap tags = {{"Back", "Go back"}, {"Nest", "#{Back}!"}};
    struct Case
    {
        const char* text;
        const char* expected;
        bool replaced;
    };
    // An unknown tag gets a second '#' and doesn't count as replaced. The mark also shields it
    // from later passes: "##{Back}" stays as it is although Back is known.
    const Case cases[] = {
        {"#{Back}", "Go back", true},
        {"x #{Back} y #{Back}", "x Go back y Go back", true},
        {"#{Nest}", "#{Back}!", true}, // inserted text is not scanned again in the same pass
        {"#{Nope}", "##{Nope}", false},
        {"##{Back}", "##{Back}", false}, // already marked
        {"#{LANG_EN} #{Back}", "##{LANG_EN} Go back", true},
        {"#{Back", "#{Back", false},
        {"ends with #", "ends with #", false},
        {"#x#{Back}", "#xGo back", true},
    };
    for (const auto& c : cases)
    {
        // Reset for each case, so a true left by the case before can't pass for this one's result.
        bool replaced = false;
        EXPECT_EQ(ReplaceTags(c.text, replaced, tags), c.expected) << c.text;
        EXPECT_EQ(replaced, c.replaced) << c.text;
    }
}

TEST(CleanCaption, ResolvesNestedTagsAndDropsColourAndWhiteSpace)
{
    // Title needs a second pass for the tags in its own text. Self doubles with each pass, 1, 2, 4
    // and so on, so repeating until nothing is replaced would not end.
    const TagTextMap tags = {{"Options", "Options"},
                             {"Laps", "Number of laps"},
                             {"Title", "#{Options} and #{Laps}"},
                             {"Self", "#{Self}#{Self}"}};
    // The spaces come from the tag's text "Number of laps", so white space has to go after the
    // tags are replaced, not before.
    EXPECT_EQ(CleanCaption("#FFC020#{Laps}", tags), "Numberoflaps");
    EXPECT_EQ(CleanCaption("#{Title}", tags), "OptionsandNumberoflaps");
    EXPECT_EQ(CleanCaption("#{LANG_EN} #{Nope}", tags), "##{LANG_EN}##{Nope}");
    EXPECT_EQ(CleanCaption(" plain\ttext ", tags), "plaintext");
    // A tag that names itself must not hang the tool.
    EXPECT_EQ(CleanCaption("#{Self}", tags).find("#{Self}"), 0u);
}
