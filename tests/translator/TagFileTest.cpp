/*
 * Checks how the tag file reader turns a MyGUI language file into a list of tags, a map from name
 * to text and some counts, and what it logs about bad or repeated tags. Each test passes its text
 * through ReadTags, which runs the reader over a string and returns the tags together with the
 * log, so both can be compared.
 */
#include "TagFile.h"
#include "TempDir.h"

using namespace vl::translator;

namespace
{
struct ReadResult
{
    TagList tags;
    std::string log;
};

ReadResult ReadTags(const TempDir& dir, const std::string& text)
{
    const auto logPath = dir.Path() / "vl.log";
    // The inner block destroys the log before its file is read back, so nothing can be left
    // unwritten.
    ReadResult result;
    {
        LogFile log(logPath.string());
        std::istringstream in(text);
        result.tags = TagFileReader(log).Read(in);
    }
    result.log = ReadFile(logPath);
    return result;
}
} // namespace

TEST(TagFile, CommentsSetTheCommentOfFollowingTags)
{
    TempDir dir;
    // B keeps "Menu", because a comment of dashes alone is a mere separator. For C the outer
    // spaces and tabs are trimmed and the inner tab stays. The comment over two lines is ignored,
    // so D keeps C's comment.
    const auto result = ReadTags(dir, "<Tag name=\"First\">Before</Tag>\n"
                                      "<!--Menu-->\n"
                                      "<Tag name=\"A\">a</Tag>\n"
                                      "<!-- ------ -->\n"
                                      "<Tag name=\"B\">b</Tag>\n"
                                      "<!-- \t Car \t data  \t-->\n"
                                      "<Tag name=\"C\">c</Tag>\n"
                                      "<!-- runs over\n"
                                      "  two lines -->\n"
                                      "<Tag name=\"D\">d</Tag>\n");
    const auto& e = result.tags.entries;
    // ASSERT stops the test here on a wrong count, before the indexing below could run past the
    // end.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].comment, "");
    EXPECT_EQ(e[1].comment, "Menu");
    EXPECT_EQ(e[2].comment, "Menu");
    EXPECT_EQ(e[3].comment, "Car \t data");
    EXPECT_EQ(e[4].comment, "Car \t data");
    EXPECT_EQ(result.log, "");
}

TEST(TagFile, SkipsIgnoredAndEmptyTags)
{
    TempDir dir;
    // The Windows line ends must not get into names or texts. LANG_DE, GameVersion and PageURL are
    // dropped without a message.
    const auto result = ReadTags(dir, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                      "<MyGUI type=\"Language\">\r\n"
                                      "\r\n"
                                      "<Tag name=\"Empty\"></Tag>\r\n"
                                      "<Tag name=\"Multi\">one\r\n"
                                      "two</Tag>\r\n"
                                      "<Tag name=\"LANG_DE\">Deutsch</Tag>\r\n"
                                      "<Tag name=\"GameVersion\">3.2</Tag>\r\n"
                                      "<Tag name=\"PageURL\">https://x</Tag>\r\n"
                                      "<Tag name=\"Kept\">Kept &amp; &quot;raw&quot;</Tag>\r\n"
                                      "</MyGUI>\r\n");
    ASSERT_EQ(result.tags.entries.size(), 1u);
    EXPECT_EQ(result.tags.entries[0].name, "Kept");
    // Entities stay as written in the file; they are not decoded.
    EXPECT_EQ(result.tags.entries[0].text, "Kept &amp; &quot;raw&quot;");
    EXPECT_EQ(result.tags.texts.size(), 1u);
    // One message is for Empty, the other for Multi, whose text doesn't end on its own line.
    EXPECT_EQ(result.log, "ERR: tag text empty !\nERR: tag text empty !\n");
}

TEST(TagFile, DuplicateTextsWarnNamingTheFirstOwner)
{
    TempDir dir;
    // Hint-3 repeats a text without a warning, but Hint-4 still counts as the first owner of
    // "Tip", so More is warned about. Return names Back, the first owner, not Close.
    const auto result = ReadTags(dir, "<Tag name=\"Back\">Back</Tag>\n"
                                      "<Tag name=\"Close\">Back</Tag>\n"
                                      "<Tag name=\"Hint-3\">Back</Tag>\n"
                                      "<Tag name=\"Return\">Back</Tag>\n"
                                      "<Tag name=\"Hint-4\">Tip</Tag>\n"
                                      "<Tag name=\"More\">Tip</Tag>\n");
    // A shared text is just a warning: all six tags are kept.
    EXPECT_EQ(result.tags.entries.size(), 6u);
    EXPECT_EQ(result.log, "WARN: duplicate tag text: Back\n   for tag: Close\n   is in: Back\n"
                          "WARN: duplicate tag text: Back\n   for tag: Return\n   is in: Back\n"
                          "WARN: duplicate tag text: Tip\n   for tag: More\n   is in: Hint-4\n");
}

TEST(TagFile, CountsAndLaterNameWinsInTextMap)
{
    TempDir dir;
    // Input_Gas counts twice, as an input and as a name with an underscore; Car_Speed is the other
    // underscore.
    const auto result = ReadTags(dir, "<Tag name=\"InputBrake\">Brake</Tag>\n"
                                      "<Tag name=\"Input_Gas\">Gas</Tag>\n"
                                      "<Tag name=\"TipOne\">One</Tag>\n"
                                      "<Tag name=\"Car_Speed\">Speed</Tag>\n"
                                      "<Tag name=\"Plain\">first</Tag>\n"
                                      "<Tag name=\"Plain\">second</Tag>\n");
    // Both "Plain" tags stay in the list, though the map by name can hold just the later text.
    EXPECT_EQ(result.tags.entries.size(), 6u);
    EXPECT_EQ(result.tags.inputs, 2);
    EXPECT_EQ(result.tags.tips, 1);
    EXPECT_EQ(result.tags.underscores, 2);
    EXPECT_EQ(result.tags.texts.at("Plain"), "second");
}

TEST(TagFile, RepeatedTagWithSameTextIsKeptOnce)
{
    TempDir dir;
    // The last line repeats the first text after a different one came between; it must be dropped
    // too, and the map must keep "Go back".
    const auto result = ReadTags(dir, "<Tag name=\"Back\">Back</Tag>\n"
                                      "<Tag name=\"Back\">Back</Tag>\n"
                                      "<Tag name=\"Back\">Go back</Tag>\n"
                                      "<Tag name=\"Back\">Back</Tag>\n");
    ASSERT_EQ(result.tags.entries.size(), 2u);
    EXPECT_EQ(result.tags.entries[1].text, "Go back");
    EXPECT_EQ(result.tags.texts.at("Back"), "Go back");
    // Three repeats of the name give two warnings, and none of them is about a duplicate text.
    EXPECT_EQ(result.log, "WARN: duplicate tag: Back\nWARN: duplicate tag: Back\n");
}
