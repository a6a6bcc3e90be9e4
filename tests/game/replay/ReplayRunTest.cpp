// The game started with a replay file plays it: the replay's race loads, its car is
// drawn where the frames put it and followed by the camera; nothing is recorded.
#include "GameRun.h"
#include "Pictures.h"
#include "RollReplay.h"
#include "common/AxisConvert.h"
#include "common/replay/Replay2.h"
#include "common/scene/Scene.h"
#include <OgreDataStream.h>
#include <OgreImage.h>
#include <OgreRoot.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using rollreplay::Player;
using rollreplay::WriteReplay;

// Pixels in the other player's blue paint over the car ahead, as its name tag wears the car's
// colour (the road and grass are not blue, the sky is pale and above; the car is in both shots).
int TagPixels(const e2e::Picture& pic)
{
    const uint32_t W = pic.img.getWidth(), H = pic.img.getHeight();
    int n = 0;
    for (uint32_t y = H * 3 / 10; y < H * 9 / 20; ++y)
        for (uint32_t x = W * 2 / 5; x < W * 3 / 5; ++x)
        {
            const Ogre::ColourValue c = pic.img.getColourAt(x, y, 0);
            n += c.b > 0.4f && c.b > 1.6f * c.r && c.b > 1.3f * c.g;
        }
    return n;
}

class ReplayRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        home = fs::temp_directory_path() / ("vl_replay_run_" + std::to_string(::getpid()));
        fs::remove_all(home);
    }
    void TearDown() override
    {
        if (!std::getenv("VL_KEEP_SHOTS")) fs::remove_all(home);
    }
    // Plays `rpl` for 120 frames in a user folder of its own; its log, the picture in `shot`.
    std::string Play(const std::string& name, const std::vector<Player>& players, bool networked, fs::path& shot)
    {
        const fs::path dir = home / name;
        fs::create_directories(dir / "mesa");
        const std::string rpl = (dir / "Test1-Flat_roll.rpl").string();
        EXPECT_TRUE(WriteReplay(rpl, players, networked));
        shot = dir / "replay.png";
        std::string out;
        EXPECT_EQ(gamerun::Run(dir, {"--frames=120", "--replay=" + rpl, "--screenshot=" + shot.string()}, out), 0)
            << gamerun::Tail(out);
        return gamerun::ReadText(dir / "vellora3" / "Ogre.log");
    }
    fs::path home;
};
} // namespace

TEST_F(ReplayRun, PlaysAReplayFileGivenAtStart)
{
    fs::path shot;
    const std::string log = Play("one", {{"HI", "", 0.f}}, false, shot);
    EXPECT_NE(log.find("RPL btn Load  players: 1"), std::string::npos) << log;
    EXPECT_NE(log.find("Race started: Test1-Flat"), std::string::npos) << log;
    EXPECT_EQ(log.find("Replay saved"), std::string::npos) << "playing records nothing";
    EXPECT_EQ(log.find("can't play the replay"), std::string::npos);

    // The played red car is in view of the follow camera, and the replay controls are shown.
    e2e::PngReader png;
    EXPECT_GT(png.Load(shot.string()).RedPixels(), 300) << "the start hint may cover part of it";
}

// A network race's replay plays as the race was seen: one view behind the own car, the
// other player's car ahead with that player's name over it.
TEST_F(ReplayRun, ANetworkRacesReplayShowsThePlayersNamesOverTheirCars)
{
    fs::path named, unnamed;
    auto other = std::async(std::launch::async,
                            [&] { return Play("unnamed", {{"HI", "", 0.f}, {"HI", "", 9.f}}, true, unnamed); });
    const std::string log = Play("named", {{"HI", "Host", 0.f}, {"HI", "Rival", 9.f}}, true, named);
    const std::string bare = other.get();
    EXPECT_NE(log.find("RPL btn Load  players: 2 netw: 1"), std::string::npos) << gamerun::Tail(log);
    EXPECT_NE(log.find("Name tag: Rival\n"), std::string::npos) << gamerun::Tail(log);
    EXPECT_EQ(log.find("Name tag: Host"), std::string::npos) << "the own car has no tag";
    EXPECT_EQ(bare.find("Name tag:"), std::string::npos);
    for (const std::string* l : {&log, &bare})
    {
        const size_t load = l->rfind("RPL btn Load"); // the replay's race, after any backdrop
        ASSERT_NE(load, std::string::npos) << gamerun::Tail(*l);
        int models = 0;
        for (size_t at = l->find("\t ALL sub:", load); at != std::string::npos; at = l->find("\t ALL sub:", at + 1))
            ++models;
        EXPECT_EQ(models, 2) << "both cars are drawn\n" << gamerun::Tail(*l);
    }

    // The same picture but for the name's letters over the car ahead.
    e2e::PngReader png;
    const e2e::Picture a = png.Load(named.string()), b = png.Load(unnamed.string());
    EXPECT_GT(a.RedPixels(), 300) << "one view, behind the own car";
    EXPECT_GT(TagPixels(a), TagPixels(b) + 100) << named << " " << unnamed;
}
