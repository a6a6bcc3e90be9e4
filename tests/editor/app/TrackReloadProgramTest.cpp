// Opening one track after another in one editor session: what the last track left is
// freed before the next one loads, and the next one still draws.
#include "EditorPress.h"
#include "Pictures.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

using TrackReloadProgramTest = EditorPressTest;

TEST_F(TrackReloadProgramTest, EachLoadFreesWhatTheLastTrackLeftAndTheNextOneDraws)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdReload");
    Press("reload_other_track.press", {"CI=1"}, false);

    // The first load, Des4-Canyon's and the copy's again: each with its clean-up line.
    const auto trims = Lines("MinimizeMemory: ");
    ASSERT_EQ(trims.size(), 3u) << Tail();
    EXPECT_NE(log.find("------  Loading track: Des4-Canyon"), std::string::npos) << Tail();
    EXPECT_GT(trims[2].at(0), 0.f) << "Des4-Canyon's own textures go when the copy of Test1-Flat loads: " << Tail();

    // Des4-Canyon drawn after the clean-up of the first track: sand, not a blank view.
    const std::filesystem::path shot = User() / "reload_canyon.png";
    ASSERT_TRUE(std::filesystem::exists(shot)) << Tail();
    e2e::PngReader png;
    const e2e::Picture p = png.Load(shot);
    const uint32_t W = p.img.getWidth(), H = p.img.getHeight();
    int coloured = 0, all = 0;
    for (uint32_t y = H / 4; y < H; y += 8)
        for (uint32_t x = 0; x < W; x += 8, ++all)
        {
            const Ogre::ColourValue c = p.img.getColourAt(x, y, 0);
            coloured += c.r - c.b > 0.1f; // the canyon's warm ground
        }
    EXPECT_GT(coloured, all / 4) << shot;
    EXPECT_NE(log.find("Physics world closed: 0 collision objects left"), std::string::npos) << Tail();
}
