/*
 * Checks the file and folder helpers of trackfiles against a real scratch folder. The fixture
 * makes that folder afresh for each test and removes it afterwards, so no test sees another's
 * files. The tests expect a missing source or target to count as success, and false only when
 * something is there but the operation can't be done.
 */
#include "files/TrackFiles.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
class TrackFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("vl_trackfiles_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string P(const std::string& name) const { return (dir / name).string(); }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next call reads it.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(P(name)) << text; }
    // A file that can't be opened reads as an empty string.
    std::string Read(const std::string& name) const
    {
        std::ifstream f(P(name));
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    fs::path dir;
};
} // namespace

TEST_F(TrackFilesTest, CopyReplacesOnlyOnceTheCopyIsThere)
{
    Write("a", "new"), Write("b", "old");
    EXPECT_TRUE(trackfiles::FileCopy(P("a"), P("b")));
    EXPECT_EQ(Read("b"), "new");
    EXPECT_TRUE(trackfiles::FileCopy(P("missing"), P("b"))) << "nothing to copy is no error";
    EXPECT_EQ(Read("b"), "new");

    // A copy that cannot be made leaves the target as it was.
    fs::create_directories(dir / "unreadable");
    // A folder as the source exists but can't be copied as a file.
    EXPECT_FALSE(trackfiles::FileCopy(P("unreadable"), P("b")));
    EXPECT_EQ(Read("b"), "new");
    EXPECT_FALSE(fs::exists(P("b.copying")));
}

TEST_F(TrackFilesTest, FoldersComeWithTheirParentsAndGoWithTheirTree)
{
    EXPECT_TRUE(trackfiles::DirCreate(P("trk/objects")));
    EXPECT_TRUE(trackfiles::DirCreate(P("trk/objects"))) << "existing: no error";
    EXPECT_TRUE(fs::is_directory(dir / "trk" / "objects"));
    Write("trk/objects/x", "1");
    EXPECT_TRUE(trackfiles::DirRename(P("trk"), P("trk2")));
    EXPECT_TRUE(trackfiles::DirRename(P("gone"), P("gone2"))) << "missing: nothing done";
    // This must leave trk2 in place, as the delete below needs it.
    EXPECT_FALSE(trackfiles::DirRename(P("trk2"), P("no/such/parent/trk")));
    EXPECT_TRUE(trackfiles::DirDelete(P("trk2")));
    EXPECT_FALSE(fs::exists(dir / "trk2"));
    EXPECT_TRUE(trackfiles::DirDelete(P("trk2")));
}

TEST_F(TrackFilesTest, DeleteTakesFilesOnly)
{
    Write("f", "1");
    EXPECT_TRUE(trackfiles::FileDelete(P("f")));
    EXPECT_FALSE(fs::exists(P("f")));
    EXPECT_TRUE(trackfiles::FileDelete(P("f")));
    fs::create_directories(dir / "d");
    Write("d/x", "1");
    EXPECT_FALSE(trackfiles::FileDelete(P("d")));
    EXPECT_TRUE(fs::exists(P("d/x")));
}
