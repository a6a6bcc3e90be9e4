// The input bindings page in the game program, played from a recording: a click on
// the throttle's button and the key Q bind it by detection; the player's input file
// keeps it, and in the next start's race Q drives the car while the old key does not.
#include "GameRun.h"
#include "Pictures.h"
#include "RaceHome.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace
{
using e2e::ShotsInOrder;
using gamerun::Tail;

// The key bindings of one control of a controller file.
std::string ControlText(const std::string& file, const std::string& control)
{
    const std::regex re("<Control name=\"" + control + "\"[^>]*>([\\s\\S]*?)</Control>");
    std::smatch m;
    return std::regex_search(file, m, re) ? m[1].str() : "";
}
} // namespace

TEST(InputBindingsProgram, AKeyBoundOnThePageIsKeptAndDrivesTheNextRace)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_bindings_run_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "input_bindings.cfg"));
    ASSERT_TRUE(e2e::SetVideoMode(home, 1280, 720)); // the menus are made for a desktop window
    std::string out;
    auto play = [&](const char* recording, const fs::path& shots)
    {
        out.clear();
        return gamerun::Run(home,
                            "--ut_playback='" + (e2e::RecordingsDir() / recording).string() + "' --ut_output='" +
                                shots.string() + "'",
                            out);
    };
    ASSERT_EQ(play("input_bindings.json", home / "page"), 0) << Tail(out);

    // The throttle has Q now, and only Q.
    const std::string file = gamerun::ReadText(home / "vellora3" / "input_p0.xml");
    const std::string throttle = ControlText(file, "0");
    EXPECT_NE(throttle.find("<KeyBinder key=\"Q\" direction=\"INCREASE\"/>"), std::string::npos) << file;
    EXPECT_EQ(throttle.find("key=\"Up\""), std::string::npos) << file;
    // the page showed the wait, then the key
    const std::vector<fs::path> page = ShotsInOrder(home / "page");
    ASSERT_EQ(page.size(), 3u);
    e2e::PngReader png;
    const e2e::Picture before = png.Load(page[0]), waiting = png.Load(page[1]), bound = png.Load(page[2]);
    EXPECT_GT(waiting.Differs(before), 0.0005f) << page[1];
    EXPECT_GT(bound.Differs(waiting), 0.0005f) << page[2];

    // The next start races with it: Up moves nothing, Q drives the car away.
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "input_drive.cfg"));
    ASSERT_EQ(play("input_drive.json", home / "race"), 0) << Tail(out);
    EXPECT_EQ(gamerun::ReadText(home / "vellora3" / "input_p0.xml"), file) << "kept over the restart";
    const std::vector<fs::path> race = ShotsInOrder(home / "race");
    ASSERT_EQ(race.size(), 3u);
    const e2e::Picture atStart = png.Load(race[0]), oldKey = png.Load(race[1]), newKey = png.Load(race[2]);
    EXPECT_LT(oldKey.Differs(atStart), 0.05f) << "the old key drives no more: " << race[1];
    EXPECT_GT(newKey.Differs(oldKey), 0.08f) << "Q drives: " << race[2];
    if (!HasFailure()) fs::remove_all(home);
}
