/*
 * Checks the PO template entries that PotWriter streams out, and the lists of unused and long tags
 * it gathers on the way.
 */
#include "PotWriter.h"
#include "TempDir.h"

using namespace vl::translator;

TEST(PotWriter, EntryWithReferencesAndEscapedTexts)
{
    TempDir dir;
    LogFile log((dir.Path() / "vl.log").string());
    std::ostringstream out;
    PotWriter writer(out, log);
    // The empty comment still gives a "#. " line, and the reference blocks are copied unescaped.
    writer.Entry(
        {"", "Say\"", "a \"b\" \\ c", "#: data/gui/Game.layout:1\n#: ..Root", "#: src/game/A.cpp:2"});
    EXPECT_EQ(out.str(), "#. \n#: data/gui/Game.layout:1\n#: ..Root\n#: src/game/A.cpp:2\n"
                         "msgctxt \"Say\\\"\"\nmsgid \"a \\\"b\\\" \\\\ c\"\nmsgstr \"\"\n\n");
    // The log is still open here, so its text must reach the file at once.
    EXPECT_EQ(ReadFile(dir.Path() / "vl.log"), "COMMENT empty for: Say\"\n");
}

TEST(PotWriter, ListsUnusedAndLongReferencedTags)
{
    TempDir dir;
    LogFile log((dir.Path() / "vl.log").string());
    std::ostringstream out;
    PotWriter writer(out, log);
    writer.Entry({"c", "Unused", "u", "", ""});
    // These names have no references either, yet must not be listed as unused.
    for (const char* composed :
         {"SC_Track", "CarDesc_Ss", "Hint-2", "InputMapNext", "LS_x", "CarType_0", "MessageBox_Ok", "Diff3"})
        writer.Entry({"c", composed, "t", "", ""});
    // Both reference lengths add up: 200 + 100 = 300 is still allowed, 1 + 300 = 301 is listed.
    writer.Entry({"c", "Exactly300", "t", std::string(200, 'x'), std::string(100, 'y')});
    writer.Entry({"c", "Long301", "t", std::string(1, 'x'), std::string(300, 'y')});
    EXPECT_EQ(writer.Unused(), "  Unused\n");
    EXPECT_EQ(writer.Long(), "  Long301 301\n");
    EXPECT_EQ(ReadFile(dir.Path() / "vl.log"), "");
}
