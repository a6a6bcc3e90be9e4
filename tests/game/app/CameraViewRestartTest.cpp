// The camera view a player chose stays through a restart of the race (F5): the car
// model is made again, and its follow camera takes the view it had.
#include "GameRun.h"
#include "Pictures.h"
#include "RaceHome.h"
#include "common/config/CfgFile.h"
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(CameraViewRestart, TheChosenViewStaysThroughARestart)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = gamerun::FreshHome("vl_camrestart_");
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "race_restart_view.cfg"));
    std::string out;
    const int code = gamerun::Run(home,
                                  {"--ut_playback=" + (e2e::RecordingsDir() / "race_restart_view.json").string(),
                                   "--ut_output=" + (home / "shots").string()},
                                  out);
    const std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    ASSERT_EQ(code, 0) << gamerun::Tail(out);
    const size_t first = log.find("Race started: Test1-Flat");
    ASSERT_NE(first, std::string::npos) << gamerun::Tail(log);
    ASSERT_NE(log.find("Race started: Test1-Flat", first + 1), std::string::npos) << "restarted";

    // Shots at the start: the first view, the next one (key C), and after the restart.
    const std::vector<fs::path> shots = e2e::ShotsInOrder(home / "shots");
    ASSERT_EQ(shots.size(), 3u) << gamerun::Tail(out);
    e2e::PngReader png;
    const e2e::Picture firstView = png.Load(shots[0]), chosen = png.Load(shots[1]), restarted = png.Load(shots[2]);
    EXPECT_GT(chosen.Differs(firstView), 0.1f) << "the key changed the view";
    EXPECT_LT(restarted.Differs(chosen), restarted.Differs(firstView)) << "the restart went back to the first view";

    // The view kept at the exit is the chosen one (index 1, kept as index + 1).
    CfgFile saved;
    ASSERT_TRUE(saved.Load((home / "vellora3" / "game.cfg").string()));
    int camera = -1;
    ASSERT_TRUE(saved.Get("car1.camera", camera));
    EXPECT_EQ(camera, 2);
    if (!::testing::Test::HasFailure() && !std::getenv("VL_KEEP_SHOTS")) fs::remove_all(home);
}
