/*
 * Checks which files of a folder are listed for the tag search, and what is reported when there is
 * nothing to list. Each test makes its own temporary folder.
 */
#include "SourceFiles.h"
#include "TempDir.h"

using vl::translator::ListSourceFiles;

TEST(ListSourceFiles, PlainFilesWithoutHeadersOrSubFolders)
{
    TempDir dir;
    for (const char* name : {"b.cpp", "a.cpp", "a.h", "x.hpp", "page.html", "notes.txt"})
        WriteFile(dir.Path() / name, "x");
    WriteFile(dir.Path() / "sub/deep.cpp", "x");
    // An entry from before the call must stay first: the listing appends, with its own files in
    // name order.
    std::vector<std::string> list = {"earlier"};
    std::ostringstream console;
    const std::string folder = dir.Path().string();

    EXPECT_TRUE(ListSourceFiles(folder, list, console));
    // The .html file is left out along with the headers, while the .txt file is kept.
    const std::vector<std::string> expected = {"earlier", folder + "/a.cpp", folder + "/b.cpp",
                                               folder + "/notes.txt"};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(console.str(), "");
}

TEST(ListSourceFiles, EmptyAndMissingFoldersAreReported)
{
    TempDir dir;
    std::vector<std::string> list;
    std::ostringstream console;
    const std::string folder = dir.Path().string();

    EXPECT_FALSE(ListSourceFiles(folder, list, console));
    EXPECT_EQ(console.str(), "! Empty dir:" + folder + "\n");

    // Emptied, so that the next check sees the second message alone.
    console.str("");
    EXPECT_FALSE(ListSourceFiles(folder + "/missing", list, console));
    EXPECT_EQ(console.str(), "! Can't list dir:" + folder + "/missing\n");
    EXPECT_TRUE(list.empty());
}

// Emptiness is judged before headers are left out, so this succeeds without adding a file or a
// message.
TEST(ListSourceFiles, FolderWithOnlyHeadersIsNotEmpty)
{
    TempDir dir;
    WriteFile(dir.Path() / "only.h", "x");
    std::vector<std::string> list;
    std::ostringstream console;
    EXPECT_TRUE(ListSourceFiles(dir.Path().string(), list, console));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(console.str(), "");
}
