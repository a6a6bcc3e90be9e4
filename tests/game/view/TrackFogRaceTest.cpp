// A track's fog, as the game program draws it: a race on a user's copy of Test1-Flat
// whose scene file asks for a near, vivid green fog. The ground far ahead, just below
// the horizon, turns to the fog's colour, while the red car close to the camera keeps
// its own. The fog thickens with distance (exponential, reaching a third at its end
// distance), so the near ground keeps most of its colour.
#include "RaceFrame.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace
{
// Share of the band just below the horizon (the ground a hundred metres and more
// ahead) that is clearly green: neither the sand, the road nor the sky is.
float FogGreenShare(const e2e::Picture& p)
{
    int n = 0, green = 0;
    const uint32_t w = uint32_t(p.img.getWidth()), h = uint32_t(p.img.getHeight());
    for (uint32_t y = h * 51 / 200; y < h * 3 / 10; y += 2)
        for (uint32_t x = w / 10; x < w * 9 / 10; x += 2, ++n)
        {
            const Ogre::ColourValue c = p.img.getColourAt(x, y, 0);
            green += c.g > 0.55f && c.g > c.r + 0.2f && c.g > c.b + 0.2f;
        }
    return n ? float(green) / float(n) : 0.f;
}
} // namespace

TEST(TrackFogRace, SceneFogColourAndDistanceReachTheDrawnFrame)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = gamerun::FreshHome("vl_fograce_");

    // the user's copy: the scene's fog green and near, nothing else changed; four
    // components are red, green, blue and alpha (five would be hue, saturation, value...)
    const fs::path copy = home / "vellora3" / "tracks" / "FogGreen";
    fs::create_directories(copy.parent_path());
    fs::copy(fs::path(VL_SOURCE_DIR) / "data" / "tracks" / "Test1-Flat", copy, fs::copy_options::recursive);
    std::string scene = gamerun::ReadText(copy / "scene.xml");
    const std::regex fog("<fog [^>]*/>");
    ASSERT_TRUE(std::regex_search(scene, fog)) << scene;
    scene = std::regex_replace(scene, fog, R"(<fog color="0.05 0.95 0.05 1" color2="0.05 0.95 0.05 1" linStart="0" linEnd="60"/>)");
    std::ofstream(copy / "scene.xml") << scene;
    std::string log;
    const e2e::Picture frame = raceframe::Race(home, "FogGreen", true, log);
    EXPECT_GT(FogGreenShare(frame), 0.4f) << "the green fog covers the far ground";
    EXPECT_GT(frame.RedPixels(), 1000) << "the car, a few metres away, is not fogged";
    fs::remove_all(home);
}

// A user's track whose sky material is missing: the domes are left out with a warning,
// but the scene's fog still covers the far ground and its rain still falls.
TEST(TrackFogRace, AMissingSkyMaterialKeepsTheFogAndTheRain)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = gamerun::FreshHome("vl_nosky_");
    const fs::path copy = home / "vellora3" / "tracks" / "NoSky";
    fs::create_directories(copy.parent_path());
    fs::copy(fs::path(VL_SOURCE_DIR) / "data" / "tracks" / "Test1-Flat", copy, fs::copy_options::recursive);
    std::string scene = gamerun::ReadText(copy / "scene.xml");
    const std::regex sky("<sky material=\"[^\"]*\"");
    const std::regex fog("<fog [^>]*/>");
    ASSERT_TRUE(std::regex_search(scene, sky) && std::regex_search(scene, fog)) << scene;
    scene = std::regex_replace(scene, sky, R"(<sky material="sky/none_such" rainName="rain" rainEmit="1200")");
    scene = std::regex_replace(scene, fog, R"(<fog color="0.05 0.95 0.05 1" color2="0.05 0.95 0.05 1" linStart="0" linEnd="60"/>)");
    std::ofstream(copy / "scene.xml") << scene;
    std::string log;
    const e2e::Picture frame = raceframe::Race(home, "NoSky", true, log);
    EXPECT_NE(log.find("Warning: sky material \"sky/none_such\" doesn't exist, no sky domes"), std::string::npos)
        << gamerun::Tail(log);
    EXPECT_EQ(log.find("C--- create SkyDomes"), std::string::npos);
    EXPECT_NE(log.find("C--- create Atmosphere"), std::string::npos);
    const size_t at = log.find("Weather 0 falls: rain, ");
    ASSERT_NE(at, std::string::npos) << "the rain falls without a sky";
    EXPECT_GT(std::atoi(log.c_str() + at + 23), 0) << log.substr(at, 80);
    EXPECT_GT(FogGreenShare(frame), 0.4f) << "the green fog covers the far ground";
    if (HasFailure()) return; // kept for a look
    fs::remove_all(home);
}
