// The race HUD as the running game lays it out: the game starts a race on a shipped
// track for 1, 2 and 4 local players (split screen) in windows of 1280 x 720, 1024 x 768,
// 1920 x 1080 and a small 640 x 360, and logs where each HUD part of every player went
// ("HUD part" lines, window pixels), which must keep to what HudPartsCheck.h asks of a layout. The
// screenshots stay in the build folder for a look.
#include "GameRun.h"
#include "HudPartsCheck.h"
#include "RaceHome.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
struct HudCase
{
    int players, w, h;
};
void PrintTo(const HudCase& c, std::ostream* os) { *os << c.players << "p " << c.w << "x" << c.h; }

std::string CaseName(const HudCase& c)
{
    return std::to_string(c.players) + "p_" + std::to_string(c.w) + "x" + std::to_string(c.h);
}

class HudPartsInRace : public ::testing::TestWithParam<HudCase>
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        home = gamerun::FreshHome("vl_hudparts_" + CaseName(GetParam()) + "_");
        shots = fs::path(VL_BIN_DIR).parent_path() / "tests" / "hud_parts";
        fs::create_directories(shots);
    }
    void TearDown() override
    {
        if (!HasFailure()) fs::remove_all(home);
    }
    // The race home for the case's players and window.
    bool Prepare()
    {
        const HudCase& c = GetParam();
        return hudparts::WriteRaceHome(home, c.players, c.w, c.h);
    }
    fs::path home, shots;
};
} // namespace

TEST_P(HudPartsInRace, EveryPartKeepsInsideItsViewAndClearOfTheOthers)
{
    const HudCase& c = GetParam();
    ASSERT_TRUE(Prepare());
    const fs::path shot = shots / (CaseName(c) + ".png");
    fs::remove(shot);
    std::string out;
    const int code = gamerun::Run(home, {"--frames=40", "--screenshot=" + shot.string()}, out);
    const std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    ASSERT_EQ(code, 0) << out << gamerun::Tail(log);
    ASSERT_NE(log.find("Race started: Des4-Canyon"), std::string::npos) << gamerun::Tail(log);
    EXPECT_TRUE(fs::exists(shot)) << out;

    std::string window;
    const hudparts::Layout layout = hudparts::LastLayout(log, window);
    EXPECT_EQ(window, std::to_string(c.w) + " x " + std::to_string(c.h));
    ASSERT_EQ(int(layout.size()), c.players) << gamerun::Tail(log);
    hudparts::ExpectFits(layout, c.players, "shot " + shot.string());
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudPartsInRace,
                         ::testing::Values(HudCase{1, 1280, 720}, HudCase{1, 1024, 768}, HudCase{1, 1920, 1080},
                                           HudCase{2, 1280, 720}, HudCase{2, 1024, 768}, HudCase{2, 1920, 1080},
                                           HudCase{4, 1280, 720}, HudCase{4, 1024, 768}, HudCase{4, 1920, 1080},
                                           // below the fonts' smallest window: the boxes and texts shrink on
                                           HudCase{1, 640, 360}, HudCase{2, 640, 360}),
                         [](const ::testing::TestParamInfo<HudCase>& i) { return CaseName(i.param); });
