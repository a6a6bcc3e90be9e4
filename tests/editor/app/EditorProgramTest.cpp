// Runs the editor program as a track author would, in a throw-away user folder, and
// the game on what it saved.
#include "EditorRun.h"
#include "GameRun.h"
#include "Pictures.h"
#include "RaceHome.h"
#include "common/config/CfgFile.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

using EditorProgramTest = EditorRunTest;

TEST_F(EditorProgramTest, HelpNamesTheEditorAndOpensNoWindow)
{
    ASSERT_EQ(Editor({"help"}, {"DISPLAY"}), 0) << out;
    EXPECT_NE(out.find("VL-Vazero3  command line Arguments help  ----"), std::string::npos) << out;
    EXPECT_NE(out.find("  ? or help - Displays this info"), std::string::npos) << out;
    for (const char* line : {"  sc or scene - Runs scene.xml checks for all tracks.\n",
                             "  old or sc2 - Runs scene.xml checks for all tracks skies use, old tree meshes, etc.\n",
                             "  warn or warnings - Runs warnings checks for all tracks.\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    EXPECT_FALSE(fs::exists(User() / "editor.cfg"));
}

TEST_F(EditorProgramTest, OpensTheDefaultTrackAndSavesAScreenshot)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path shot = home / "editor.png";
    ASSERT_EQ(Editor({"--frames=12", "--screenshot=" + shot.string()}), 0) << out << Tail();
    EXPECT_NE(log.find("------  Loading track: Isl6-Flooded"), std::string::npos) << Tail();
    EXPECT_NE(log.find("Status: Loaded"), std::string::npos) << Tail();
    EXPECT_NE(log.find("C~~R create road 0 from: road.xml"), std::string::npos) << Tail();

    // Its own settings, made from the defaults file; the game's files untouched.
    CfgFile cfg;
    ASSERT_TRUE(cfg.Load((User() / "editor.cfg").string()));
    int version = 0;
    std::string track;
    EXPECT_TRUE(cfg.Get("misc.version", version));
    EXPECT_EQ(version, 3203);
    EXPECT_TRUE(cfg.Get("game.track", track));
    EXPECT_EQ(track, "Isl6-Flooded");
    EXPECT_FALSE(fs::exists(User() / "ogre.cfg"));
    EXPECT_FALSE(fs::exists(User() / "game.cfg"));

    // Sky above, the island's terrain below: a picture, not a cleared window.
    e2e::PngReader png;
    const e2e::Picture p = png.Load(shot);
    ASSERT_EQ(p.img.getWidth(), 640u);
    EXPECT_GT(p.Contrast(), 0.1f);
}

TEST_F(EditorProgramTest, OldSettingsThatCannotGoAsideAreKeptAndNotOverwritten)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    std::ofstream(User() / "editor.cfg") << "[ misc ]\nversion = 100\n[ game ]\ntrack = Mine\n";
    fs::create_directories(User() / "editor_old.cfg" / "blocked"); // nothing can be moved there
    ASSERT_EQ(Editor({"--frames=2"}), 0) << out << Tail();
    EXPECT_EQ(gamerun::ReadText(User() / "editor.cfg"), "[ misc ]\nversion = 100\n[ game ]\ntrack = Mine\n");
    EXPECT_NE(out.find("saves no settings"), std::string::npos) << out;
}

// Open a user track, fly, raise its start box with the keys, save: the files the
// game reads, and a race on them.
TEST_F(EditorProgramTest, RecordedEditIsSavedAndTheGameRacesTheTrack)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path src = fs::path(VL_SOURCE_DIR) / "data" / "tracks" / "Test1-Flat";
    const fs::path trk = User() / "tracks" / "EdTest1";
    fs::create_directories(trk.parent_path());
    fs::copy(src, trk, fs::copy_options::recursive);
    SplineRoad before;
    ASSERT_TRUE(before.LoadFile((src / "road.xml").string(), false));
    const std::string hmapBefore = gamerun::ReadText(src / "heightmap.f32");

    WriteEditorKeys({{"game.track", "EdTest1"}, {"game.track_user", "on"}, {"set_cam.pz", "0"}});
    ASSERT_EQ(Editor({"--ut_playback=" VL_TEST_DIR "/recordings/open_edit_save.json",
                      "--ut_output=" + (home / "shots").string()}),
              0)
        << out << Tail();
    EXPECT_NE(log.find("------  Loading track: EdTest1"), std::string::npos) << Tail();
    EXPECT_NE(log.find("Status: Saved"), std::string::npos) << Tail();

    // The camera flew forward (W) before the edit.
    CfgFile cfg;
    ASSERT_TRUE(cfg.Load((User() / "editor.cfg").string()));
    float pz = 0.f;
    ASSERT_TRUE(cfg.Get("set_cam.pz", pz));
    EXPECT_GT(std::abs(pz), 5.f) << "W flies the camera";

    // The edit: the start box 8 higher (0.2 x 20 x 1/15 per frame for 30 frames).
    SplineRoad after;
    ASSERT_TRUE(after.LoadFile((trk / "road.xml").string(), false));
    EXPECT_NEAR(after.stBox.y, before.stBox.y + 8.f, 0.5f);
    EXPECT_EQ(after.stBox.z, before.stBox.z);
    EXPECT_EQ(gamerun::ReadText(trk / "heightmap.f32"), hmapBefore) << "unchanged heights saved unchanged";
    EXPECT_FALSE(fs::exists(trk / "heightmap-new.f32")) << "no working copy is left";
    vl::Scene scene;
    ASSERT_TRUE(scene.LoadXml((trk / "scene.xml").string()));
    EXPECT_GT(scene.secEdited, 0) << "the editing time is counted";
    EXPECT_EQ(scene.tds.size(), 1u);
    EXPECT_TRUE(fs::exists(home / "shots" / "54_RenderWindow_colour.png"));

    // The game races the saved track.
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "race_edited_track.cfg"));
    std::string game;
    ASSERT_EQ(gamerun::RunProgram("vellora3", home, {"--frames=90"}, game, {"CI=1"}, VL_BIN_DIR, Seconds), 0) << game;
    const std::string glog = gamerun::ReadText(User() / "Ogre.log");
    EXPECT_NE(glog.find("Race started: EdTest1"), std::string::npos) << glog.substr(glog.size() > 3000 ? glog.size() - 3000 : 0);
}

// Leave the flying camera, take the deform brush, hold the left button over a flat
// user track and save: the brush window is up, the hill is in the saved heights.
TEST_F(EditorProgramTest, BrushStrokeRaisesTheTerrainUnderTheMouseAndIsSaved)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path src = fs::path(VL_SOURCE_DIR) / "data" / "tracks" / "Test1-Flat";
    const fs::path trk = User() / "tracks" / "EdSculpt";
    fs::create_directories(trk.parent_path());
    fs::copy(src, trk, fs::copy_options::recursive);
    WriteEditorKeys({{"game.track", "EdSculpt"}, {"game.track_user", "on"}});
    ASSERT_EQ(Editor({"--ut_playback=" VL_TEST_DIR "/recordings/sculpt_terrain.json",
                      "--ut_output=" + (home / "shots").string() + "/"}),
              0)
        << out << Tail();
    EXPECT_NE(log.find("L*** Loaded brushes: 30"), std::string::npos) << Tail();
    EXPECT_TRUE(fs::exists(User() / "brushes.ini")) << "the default set is copied for the user";
    EXPECT_NE(log.find("Status: Saved"), std::string::npos) << Tail();

    // 30 frames of 1/15 s at force 20: about 40 up under the mouse, nothing at the far edge.
    const std::string bytes = gamerun::ReadText(trk / "heightmap.f32");
    ASSERT_EQ(bytes.size(), 257u * 257u * 4u);
    std::vector<float> h(257 * 257);
    std::memcpy(h.data(), bytes.data(), bytes.size());
    const float top = *std::max_element(h.begin(), h.end());
    EXPECT_GT(top, 25.f);
    EXPECT_LT(top, 60.f);
    EXPECT_EQ(h[0], 0.f);
    EXPECT_EQ(h.back(), 0.f);
    const fs::path shot = home / "shots" / "40_RenderWindow_colour.png";
    ASSERT_TRUE(fs::exists(shot));
    e2e::PngReader png;
    EXPECT_GT(png.Load(shot).Contrast(), 0.1f);
}
