// A race on another track than the one loaded before frees what that one left:
// the menu opens over Test10-FlatPerf, the player picks Test1-Flat, and before it
// loads the textures and meshes nothing uses any more are unloaded. The race then
// loads, and its car is drawn as it drives.
#include "GameRun.h"
#include "GuiLog.h"
#include "Pictures.h"
#include "RaceHome.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <iostream>
#include <regex>

namespace fs = std::filesystem;

namespace
{
struct Trim
{
    int textures = -1, meshes = -1;
    long texBefore = 0, texAfter = 0, meshBefore = 0, meshAfter = 0;
};

// The figures of the first clean-up line after `from`; textures -1 when there is none.
Trim TrimAfter(const std::string& log, size_t from)
{
    Trim t;
    const size_t at = log.find("MinimizeMemory: ", from);
    if (at == std::string::npos) return t;
    const std::string line = log.substr(at, log.find('\n', at) - at);
    static const std::regex form(
        R"(MinimizeMemory: (\d+) textures unloaded, texture memory (\d+) -> (\d+) kB; (\d+) meshes unloaded, mesh memory (\d+) -> (\d+) kB)");
    std::smatch m;
    if (!std::regex_match(line, m, form)) return t;
    t.textures = std::stoi(m[1]), t.texBefore = std::stol(m[2]), t.texAfter = std::stol(m[3]);
    t.meshes = std::stoi(m[4]), t.meshBefore = std::stol(m[5]), t.meshAfter = std::stol(m[6]);
    return t;
}
} // namespace

TEST(MinimizeMemoryRace, TheLastTracksTexturesGoAndTheNextRaceDraws)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = gamerun::FreshHome("vl_minmem_");
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "menu_single_race.cfg"));
    ASSERT_TRUE(e2e::SetVideoMode(home, 1280, 720)); // the menus are made for a desktop window
    std::string out;
    const int code = gamerun::Run(home,
                                  {"--ut_playback=" + (e2e::RecordingsDir() / "menu_single_race.json").string(),
                                   "--ut_output=" + (home / "shots").string()},
                                  out);
    const std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    ASSERT_EQ(code, 0) << gamerun::Tail(out);
    for (const std::string& line : guilog::ErrorLines(gamerun::ReadText(home / "vellora3" / "MyGUI.log")))
        ADD_FAILURE() << "MyGUI: " << line;

    const size_t backdrop = log.find("Menu backdrop loaded: Test10-FlatPerf");
    const size_t race = log.find(">>>>----  Loading track: Test1-Flat");
    ASSERT_NE(backdrop, std::string::npos) << gamerun::Tail(log);
    ASSERT_NE(race, std::string::npos) << gamerun::Tail(log);
    ASSERT_LT(backdrop, race);
    const size_t trim = log.find("DD== MinimizeMemory ====DD", race);
    ASSERT_NE(trim, std::string::npos) << gamerun::Tail(log.substr(race));
    const size_t started = log.find("Race started: Test1-Flat", trim);
    ASSERT_NE(started, std::string::npos) << gamerun::Tail(log);

    // The backdrop's ground, sky and car textures are freed before the race's load.
    const Trim t = TrimAfter(log, trim);
    ASSERT_GE(t.textures, 0) << log.substr(trim, 400);
    EXPECT_GT(t.textures, 0);
    EXPECT_LT(t.texAfter, t.texBefore);
    EXPECT_LE(t.meshAfter, t.meshBefore);
    std::cout << log.substr(log.find("MinimizeMemory: ", trim), 160) << "\n";

    // Nothing drawn needed what went: the race's frames show the car, and it drove.
    const std::vector<fs::path> shots = e2e::ShotsInOrder(home / "shots");
    ASSERT_GE(shots.size(), 2u) << gamerun::Tail(out);
    e2e::PngReader png;
    const e2e::Picture before = png.Load(shots[shots.size() - 2]), last = png.Load(shots.back());
    EXPECT_GT(before.CarPixels(), 2000) << shots[shots.size() - 2];
    EXPECT_GT(last.CarPixels(), 2000) << shots.back();
    EXPECT_GT(last.Differs(before), 0.08f) << "the car did not drive";
    if (!::testing::Test::HasFailure()) fs::remove_all(home);
}
