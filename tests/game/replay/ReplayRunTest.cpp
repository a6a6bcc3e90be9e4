// The game started with a replay file plays it: the replay's race loads, its car is
// drawn where the frames put it and followed by the camera; nothing is recorded.
#include "GameRun.h"
#include "Pictures.h"
#include "common/AxisConvert.h"
#include "common/replay/Replay2.h"
#include "common/scene/Scene.h"
#include <OgreDataStream.h>
#include <OgreImage.h>
#include <OgreRoot.h>
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Six seconds of the default car rolling on from the first start place of Test1-Flat.
bool WriteReplay(const std::string& file)
{
    vl::Scene scene;
    if (!scene.LoadXml(VL_SOURCE_DIR "/data/tracks/Test1-Flat/scene.xml")) return false;
    const vl::Scene::Start st = scene.GetStart(0, 0);
    vl::Replay2 r;
    r.InitHeader("Test1-Flat", false, true);
    r.numPlayers = 1;
    r.Clear(true);
    r.ResizePlayerLists();
    r.cars[0] = "HI";
    r.numWheels[0] = 4;
    r.simMode = "normal";
    const Ogre::Quaternion q(st.rot.w, st.rot.x, st.rot.y, st.rot.z);
    const Ogre::Vector3 fwd = q * Ogre::Vector3::UNIT_X;
    for (int k = 1; k <= 120; ++k)
    {
        vl::ReplayFrame f;
        f.time = 0.05f * k;
        const Ogre::Vector3 p = st.pos + fwd * (4.f * f.time) + Ogre::Vector3(0, 0, 0.4f);
        f.pos[0] = p.x, f.pos[1] = p.y, f.pos[2] = p.z;
        f.rot[0] = st.rot.x, f.rot[1] = st.rot.y, f.rot[2] = st.rot.z, f.rot[3] = st.rot.w;
        f.gear = 1;
        f.wheels.resize(4);
        for (auto& w : f.wheels) w.pos[0] = p.x, w.pos[1] = p.y, w.pos[2] = p.z - 0.2f;
        r.AddFrame(f, 0);
    }
    return r.SaveFile(file);
}
} // namespace

TEST(ReplayRun, PlaysAReplayFileGivenAtStart)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_replay_run_" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "mesa");
    const std::string rpl = (home / "Test1-Flat_roll.rpl").string();
    ASSERT_TRUE(WriteReplay(rpl));

    std::string out;
    const std::string shot = (home / "replay.png").string();
    ASSERT_EQ(gamerun::Run(home, "--frames=120 --replay='" + rpl + "' --screenshot='" + shot + "'", out), 0) << out;
    const std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    EXPECT_NE(log.find("RPL btn Load  players: 1"), std::string::npos) << log;
    EXPECT_NE(log.find("Race started: Test1-Flat"), std::string::npos) << log;
    EXPECT_EQ(log.find("Replay saved"), std::string::npos) << "playing records nothing";
    EXPECT_EQ(log.find("can't play the replay"), std::string::npos);

    // The played red car is in view of the follow camera, and the replay controls are shown.
    e2e::PngReader png;
    EXPECT_GT(png.Load(shot).RedPixels(), 300) << "the start hint may cover part of it";
    if (!std::getenv("VL_KEEP_SHOTS")) fs::remove_all(home);
}
