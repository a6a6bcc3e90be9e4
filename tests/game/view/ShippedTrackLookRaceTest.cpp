// Shipped tracks as a player sees them in the game program's race: the default flat
// track's ground is its grass with sand in patches, not sand everywhere; the forest
// hills have rain falling round the camera.
#include "RaceFrame.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
struct Shares
{
    float grass = 0, sand = 0;
};
// The ground on both sides of the road below the horizon, above the minimap and the
// gauges: pixels in the grass's green and in the sand's pale yellow.
Shares GroundShares(const e2e::Picture& p)
{
    int n = 0, grass = 0, sand = 0;
    const uint32_t w = uint32_t(p.img.getWidth()), h = uint32_t(p.img.getHeight());
    for (uint32_t y = h * 7 / 20; y < h / 2; y += 2)
        for (uint32_t x = 0; x < w; x += 2)
        {
            if (x > w / 5 && x < w * 4 / 5) continue; // the road and the cars
            const Ogre::ColourValue c = p.img.getColourAt(x, y, 0);
            ++n;
            grass += c.g > c.r + 0.04f && c.g > c.b + 0.08f;
            sand += c.r > 0.45f && c.r > c.g + 0.02f && c.g > c.b + 0.08f;
        }
    return n ? Shares{float(grass) / float(n), float(sand) / float(n)} : Shares{};
}

fs::path Home(const char* name)
{
    const fs::path home = fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "mesa");
    return home;
}
} // namespace

TEST(ShippedTrackLookRace, Test1FlatGroundIsGrassWithSandPatches)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = Home("vl_flatlook_");
    std::string log;
    const e2e::Picture frame = raceframe::Race(home, "Test1-Flat", false, log);
    const Shares s = GroundShares(frame);
    EXPECT_GT(s.grass, 0.35f) << "sand " << s.sand;
    EXPECT_GT(s.grass, 2.f * s.sand) << "the sand shows in patches only";
    fs::remove_all(home);
}

TEST(ShippedTrackLookRace, RainFallsRoundTheCameraOnFor2Hills)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = Home("vl_rainlook_");
    std::string log;
    raceframe::Race(home, "For2-Hills", false, log);
    const size_t at = log.find("Weather 0 falls: rain, ");
    ASSERT_NE(at, std::string::npos) << gamerun::Tail(log);
    EXPECT_GT(std::atoi(log.c_str() + at + 23), 0) << log.substr(at, 80);
    EXPECT_EQ(log.find("Weather 1 falls"), std::string::npos) << "one weather on this track";
    fs::remove_all(home);
}
