// Shipped tracks as a player sees them in the game program's race: the forest hills
// have rain falling round the camera, drops that are seen.
#include "RaceFrame.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace
{
// Pixels of thin upright pale streaks between the HUD's boxes over the view's upper three
// quarters: bluer than the brighter of the pixels three to the left and to the right, by
// more than they gain in red or green, as a drop's pale blue laid over the scene is (a
// grass blade gains green, a white text all three alike).
int StreakPixels(const e2e::Picture& p)
{
    int n = 0;
    const uint32_t w = uint32_t(p.img.getWidth()), h = uint32_t(p.img.getHeight());
    const auto sum = [](const Ogre::ColourValue& c) { return c.r + c.g + c.b; };
    for (uint32_t y = 0; y < h * 3 / 4; ++y)
        for (uint32_t x = w / 5; x < w * 3 / 4; ++x)
        {
            const Ogre::ColourValue c = p.img.getColourAt(x, y, 0), l = p.img.getColourAt(x - 3, y, 0),
                                    r = p.img.getColourAt(x + 3, y, 0);
            const Ogre::ColourValue d = c - (sum(l) > sum(r) ? l : r);
            n += d.b > 0.06f && d.b > 1.3f * std::max({d.r, d.g, 0.f});
        }
    return n;
}
} // namespace

TEST(ShippedTrackLookRace, RainFallsRoundTheCameraOnFor2Hills)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = gamerun::FreshHome("vl_rainlook_");
    std::string log;
    const e2e::Picture wet = raceframe::Race(home, "For2-Hills", false, log);
    const size_t at = log.find("Weather 0 falls: rain, ");
    ASSERT_NE(at, std::string::npos) << gamerun::Tail(log);
    EXPECT_GT(std::atoi(log.c_str() + at + 23), 0) << log.substr(at, 80);
    EXPECT_EQ(log.find("Weather 1 falls"), std::string::npos) << "one weather on this track";
    // a first load has no trees to take down: its pass starts with its own line
    const size_t trees = log.find("C--V Create Veget Trees"), first = log.find("Tree:  ", trees);
    ASSERT_NE(first, std::string::npos) << gamerun::Tail(log);
    EXPECT_EQ(log.substr(trees, first - trees).find("D--V destroy"), std::string::npos)
        << log.substr(trees, first - trees);

    // the same hills as a user's copy without the rain: the streaks are the drops
    const fs::path dryHome = gamerun::FreshHome("vl_rainlook_dry_");
    const fs::path copy = dryHome / "vellora3" / "tracks" / "For2-Dry";
    fs::create_directories(copy.parent_path());
    fs::copy(fs::path(VL_SOURCE_DIR) / "data" / "tracks" / "For2-Hills", copy, fs::copy_options::recursive);
    std::string scene = gamerun::ReadText(copy / "scene.xml");
    const std::regex rain(" rainName=\"rain\" rainEmit=\"[0-9]+\"");
    ASSERT_TRUE(std::regex_search(scene, rain)) << scene.substr(0, 400);
    std::ofstream(copy / "scene.xml") << std::regex_replace(scene, rain, "");
    const e2e::Picture dry = raceframe::Race(dryHome, "For2-Dry", true, log);
    EXPECT_EQ(log.find("Weather 0 falls"), std::string::npos);
    const int drops = StreakPixels(wet), still = StreakPixels(dry);
    EXPECT_GT(drops, 4 * still + 300) << "the drops are seen: " << drops << " streak pixels, dry " << still;
    if (HasFailure()) return; // both kept for a look
    fs::remove_all(home);
    fs::remove_all(dryHome);
}
