// The tracks page's tools as a track author presses them in the running editor, on the
// throw-away user tracks folder: new, rename and delete with their messages and the
// delete question answered, and the copy tools given a source that cannot be read.
#include "EditorPress.h"
#include "GameRun.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using TrackToolsProgramTest = EditorPressTest;

size_t Count(const std::string& log, const std::string& what)
{
    size_t n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
}

std::string BaseTrack(const fs::path& dir)
{
    vl::Scene s;
    EXPECT_TRUE(s.LoadXml((dir / "scene.xml").string())) << dir;
    return s.baseTrk;
}
} // namespace

// New from another track copies its files and keeps the loaded track current; refused
// names make no folder anywhere; a rename of another track keeps the loaded one; New
// from the loaded track makes the copy the loaded one, saved there and based on its
// source; a delete answered No keeps the folder, Yes removes it; a listed folder whose
// name no track may have is never deleted. A second run deletes the loaded track: the
// first data track is opened, the tracks folder stays.
TEST_F(TrackToolsProgramTest, NewRenameAndDeleteActOnTheUserTracksFolder)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("Mine", SmallWindow);
    LookAtTheSky();
    const fs::path tracks = User() / "tracks";
    const fs::path other = tracks / "Other";
    fs::copy(ShippedTrack("Test1-Flat"), other, fs::copy_options::recursive);
    std::ofstream(other / "NODOT") << "no dot: stays behind";
    std::ofstream(other / ".hidden.txt") << "hidden: stays behind";
    std::ofstream(other / "objects" / "extra.bin") << "with the objects";
    fs::create_directories(other / "deep" / "er");
    std::ofstream(other / "deep" / "inner.txt") << "a deeper folder: stays behind";
    fs::copy(ShippedTrack("Test1-Flat"), tracks / " Edge", fs::copy_options::recursive);

    Press("track_tools.press");

    // The copy of another track: its files of the root, "objects" and "preview" only.
    const fs::path copy = tracks / "OtherCopy";
    for (const char* f : {"scene.xml", "road.xml", "heightmap.f32", "objects/roadDensity.png", "objects/extra.bin",
                          "preview/road.png", "preview/terrain.jpg", "preview/view.jpg"})
        EXPECT_TRUE(fs::is_regular_file(copy / f)) << f;
    for (const char* f : {"NODOT", ".hidden.txt", "deep"}) EXPECT_FALSE(fs::exists(copy / f)) << f;
    EXPECT_FALSE(fs::exists(tracks / "Other*Copy")) << "the star is left out";
    EXPECT_EQ(BaseTrack(tracks / "Mine"), "") << "saved after a copy of another track: its base is not that";

    // Refused: each with its message, none a folder.
    const std::string bad = "Message: Track - New (duplicate): A track name is one plain name";
    EXPECT_EQ(Count(log, bad), 6u) << Tail();
    EXPECT_EQ(Count(log, "Message: Track - New (duplicate): Type a track name first."), 1u);
    EXPECT_EQ(Count(log, "Message: Track - New (duplicate): Track: Test1-Flat Already exists."), 1u);
    EXPECT_EQ(Count(log, "Message: Track - Rename: A track name is one plain name"), 1u);
    EXPECT_EQ(Count(log, "Message: Track - Rename: Track: Test1-Flat Already exists."), 1u);
    EXPECT_EQ(Count(log, "Message: Delete track: A track name is one plain name"), 1u);
    EXPECT_EQ(Count(log, "GUI press: answer Ok to "), 11u) << "every message box answered";
    for (const fs::path& p : {User() / "Evil", tracks / "a", tracks / "Edge ", tracks / "Ta\tb"})
        EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::is_directory(tracks / " Edge")) << "listed, refused, kept";
    EXPECT_TRUE(fs::is_regular_file(ShippedTrack("Test1-Flat") / "scene.xml"));

    // Other renamed, then deleted after the question: No first, then Yes.
    EXPECT_FALSE(fs::exists(other));
    EXPECT_EQ(Count(log, "Question: Delete track: Renamed"), 2u);
    EXPECT_EQ(Count(log, "GUI press: answer No to Delete track"), 1u);
    EXPECT_EQ(Count(log, "GUI press: answer Yes to Delete track"), 1u);
    EXPECT_FALSE(fs::exists(tracks / "Renamed"));

    // The loaded track's copy is the loaded one now: the save went there, not to Mine.
    const std::vector<std::string> titles = Logged(log, "title");
    ASSERT_EQ(titles.size(), 4u) << Tail();
    EXPECT_EQ(titles[0], "VL Editor  track: Mine  *user*") << "a copy of another track";
    EXPECT_EQ(titles[1], "VL Editor  track: Mine  *user*") << "another track renamed";
    EXPECT_EQ(titles[2], "VL Editor  track: MineNew  *user*");
    EXPECT_EQ(titles[3], "VL Editor  track: MineNew  *user*") << "another track deleted";
    EXPECT_EQ(log.find("Loading track: Des4-Canyon"), std::string::npos) << "nothing else loaded";
    EXPECT_EQ(Count(log, "Status: Saved"), 2u);
    EXPECT_EQ(BaseTrack(tracks / "MineNew"), "Mine");
    EXPECT_EQ(BaseTrack(tracks / "Mine"), "") << "the second save went to the copy";
    CfgFile cfg;
    ASSERT_TRUE(cfg.Load((User() / "editor.cfg").string()));
    std::string track;
    bool user = false;
    EXPECT_TRUE(cfg.Get("game.track", track) && cfg.Get("game.track_user", user));
    EXPECT_EQ(track, "MineNew");
    EXPECT_TRUE(user);

    // The loaded track deleted: the first data track is opened, the folder holding it stays.
    Press("delete_loaded.press", {"CI=1"}, false);
    EXPECT_FALSE(fs::exists(tracks / "MineNew"));
    EXPECT_TRUE(fs::is_directory(tracks / "Mine"));
    EXPECT_TRUE(fs::is_directory(tracks));
    EXPECT_NE(log.find("Loading track: Des4-Canyon"), std::string::npos) << Tail();
    const std::vector<std::string> after = Logged(log, "title");
    ASSERT_EQ(after.size(), 1u) << Tail();
    EXPECT_EQ(after[0], "VL Editor  track: Des4-Canyon");
    ASSERT_TRUE(cfg.Load((User() / "editor.cfg").string()));
    EXPECT_TRUE(cfg.Get("game.track", track) && cfg.Get("game.track_user", user));
    EXPECT_EQ(track, "Des4-Canyon");
    EXPECT_FALSE(user);
}
