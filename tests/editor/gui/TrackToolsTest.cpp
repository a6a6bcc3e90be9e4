// The tracks page's new, rename and delete on a throw-away pair of tracks folders.
#include "gui/TrackTools.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace tracktools;

namespace
{
// Gives each test its own pair of tracks folders, with Data1 in the data one and Mine and Other in
// the user one. The tools get these folders through dirs, so nothing outside root should change;
// outside.txt lies above both folders and would show up a path that climbs out.
class TrackToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests running at the same time out of each
        // other's folders. A stopped run may leave its folder behind under a reused id, so it is
        // cleared before it is filled.
        root = fs::temp_directory_path() / ("vl_tracktools_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // Index 0 is the data folder and index 1 the user one. Both end in a slash because the
        // track name is appended straight to them, here and in the tests below.
        dirs = {(root / "data" / "tracks").string() + "/", (root / "user" / "tracks").string() + "/"};
        MakeTrack(dirs[0] + "Data1");
        MakeTrack(dirs[1] + "Mine");
        MakeTrack(dirs[1] + "Other");
        std::ofstream(root / "outside.txt") << "keep";
    }
    void TearDown() override { fs::remove_all(root); }
    // Makes a track with files a copy must take (root files, "objects", "preview") and two it must
    // leave: a hidden file and a folder of another name.
    static void MakeTrack(const std::string& dir)
    {
        fs::create_directories(dir + "/objects");
        fs::create_directories(dir + "/preview");
        fs::create_directories(dir + "/deeper");
        std::ofstream(dir + "/scene.xml") << "<scene/>";
        std::ofstream(dir + "/road.xml") << "<SplineRoad/>";
        std::ofstream(dir + "/.hidden.txt") << "x";
        std::ofstream(dir + "/objects/roadDensity.png") << "png";
        std::ofstream(dir + "/preview/view.jpg") << "jpg";
        std::ofstream(dir + "/deeper/note.txt") << "no";
    }
    fs::path User(const std::string& n) const { return fs::path(dirs[1]) / n; }

    fs::path root;
    TrackDirs dirs;
};
} // namespace

// The flag in a TrackRef is true for the user folder. Here the source is a data track and also the
// loaded one, so the copy lands in the user folder and loaded is rewritten to name it. The stars
// typed in "*Fresh*" are dropped from the folder's name.
TEST_F(TrackToolsTest, NewCopiesTheTrackFilesIntoTheUserFolder)
{
    TrackRef loaded{"Data1", false};
    ASSERT_EQ(NewTrack(dirs, {"Data1", false}, "*Fresh*", loaded), Result::Done);
    const fs::path t = User("Fresh");
    for (const char* f : {"scene.xml", "road.xml", "objects/roadDensity.png", "preview/view.jpg"})
        EXPECT_TRUE(fs::is_regular_file(t / f)) << f;
    EXPECT_FALSE(fs::exists(t / ".hidden.txt"));
    EXPECT_FALSE(fs::exists(t / "deeper")) << "deeper folders stay behind";
    EXPECT_EQ(loaded, (TrackRef{"Fresh", true})) << "the loaded track's copy is what the next save writes";
}

TEST_F(TrackToolsTest, NewFromAnotherTrackKeepsTheLoadedOne)
{
    TrackRef loaded{"Mine", true};
    ASSERT_EQ(NewTrack(dirs, {"Data1", false}, "Copy", loaded), Result::Done);
    EXPECT_TRUE(fs::is_regular_file(User("Copy") / "scene.xml"));
    EXPECT_EQ(loaded, (TrackRef{"Mine", true}));
}

// Only a rename of the loaded track itself may change loaded: Other to Renamed leaves it at Mine,
// while Mine to Mine2 moves it along.
TEST_F(TrackToolsTest, RenameOfAnotherTrackNeverMakesItCurrent)
{
    TrackRef loaded{"Mine", true};
    ASSERT_EQ(RenameTrack(dirs, {"Other", true}, "Renamed", false, loaded), Result::Done);
    EXPECT_TRUE(fs::is_directory(User("Renamed")));
    EXPECT_FALSE(fs::exists(User("Other")));
    EXPECT_EQ(loaded, (TrackRef{"Mine", true})) << "a save would write Mine's content over Renamed";

    ASSERT_EQ(RenameTrack(dirs, {"Mine", true}, "Mine2", false, loaded), Result::Done);
    EXPECT_EQ(loaded, (TrackRef{"Mine2", true}));
}

// The bool before loaded, last in DeleteTrack, allows changes to data tracks. With false both
// calls are refused and Data1 stays; with true the rename works inside the data folder.
TEST_F(TrackToolsTest, DataTracksChangeOnlyWhenSavingThemIsAllowed)
{
    TrackRef loaded{"Mine", true};
    EXPECT_EQ(RenameTrack(dirs, {"Data1", false}, "D2", false, loaded), Result::NotAllowed);
    EXPECT_EQ(DeleteTrack(dirs, {"Data1", false}, false), Result::NotAllowed);
    EXPECT_TRUE(fs::is_directory(fs::path(dirs[0]) / "Data1"));
    EXPECT_EQ(RenameTrack(dirs, {"Data1", false}, "D2", true, loaded), Result::Done);
    EXPECT_TRUE(fs::is_directory(fs::path(dirs[0]) / "D2")) << "a renamed track stays in its folder";
}

// A name that is well formed but has no folder gives NotAllowed, not Done.
TEST_F(TrackToolsTest, DeleteRemovesOnlyTheTrackFolder)
{
    ASSERT_EQ(DeleteTrack(dirs, {"Other", true}, false), Result::Done);
    EXPECT_FALSE(fs::exists(User("Other")));
    EXPECT_TRUE(fs::is_directory(dirs[1])) << "the tracks folder itself stays";
    EXPECT_TRUE(fs::is_directory(User("Mine")));
    EXPECT_EQ(DeleteTrack(dirs, {"Gone", true}, false), Result::NotAllowed);
}

TEST_F(TrackToolsTest, RefusedNamesChangeNothing)
{
    // The empty name and the dots would resolve to the tracks folder or its parent, and the
    // separators, the colon and the absolute path could lead elsewhere. A lone star is refused as
    // well, though stars around a name are only dropped.
    const char* const bad[] = {"", ".", "..", "../x", "a/b", "a\\b", "c:d", "/abs", " edge", "edge ", "tab\t",
                               "ctl\x01x", "*"};
    // Sorted, because the directory iterator gives no fixed order and the two listings are
    // compared whole.
    auto listing = [&] {
        std::vector<std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(root)) all.push_back(e.path().string());
        std::sort(all.begin(), all.end());
        return all;
    };
    const auto before = listing();
    for (const char* n : bad)
    {
        SCOPED_TRACE(std::string("name '") + n + "'");
        EXPECT_FALSE(RefusedName(n).empty());
        TrackRef loaded{"Mine", true};
        EXPECT_NE(NewTrack(dirs, {"Mine", true}, n, loaded), Result::Done);
        // Data changes are allowed in this call and the next, so the missing permission cannot be
        // what refuses them.
        EXPECT_NE(RenameTrack(dirs, {"Other", true}, n, true, loaded), Result::Done);
        EXPECT_NE(DeleteTrack(dirs, {n, true}, true), Result::Done);
        EXPECT_EQ(loaded, (TrackRef{"Mine", true}));
    }
    // an empty name was the whole tracks folder once
    EXPECT_EQ(DeleteTrack(dirs, {"", true}, true), Result::BadName);
    EXPECT_EQ(listing(), before);
}

// A new name is checked against both folders, whichever one the source is in: a user track cannot
// take the name of data track Data1, and a copy of Data1 cannot take that of user track Other.
TEST_F(TrackToolsTest, ExistingNamesAreRefusedInEitherFolder)
{
    TrackRef loaded{"Mine", true};
    EXPECT_EQ(NewTrack(dirs, {"Mine", true}, "Data1", loaded), Result::Exists);
    EXPECT_EQ(NewTrack(dirs, {"Data1", false}, "Other", loaded), Result::Exists);
    EXPECT_EQ(RenameTrack(dirs, {"Mine", true}, "Other", false, loaded), Result::Exists);
    EXPECT_EQ(loaded, (TrackRef{"Mine", true}));
    EXPECT_TRUE(fs::is_regular_file(User("Other") / "scene.xml"));
}
