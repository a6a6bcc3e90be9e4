// A track's sun lights its ground in the game: For2-Hills raced under a red and under
// a blue sun, without ambient light or plants, shows the ground beside the road
// redder under the red one.
#include "GameRun.h"
#include "Pictures.h"
#include "UserSettings.h"
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace
{
// The shipped track as a user track whose light is `diffuse` (hue, saturation, value,
// alpha, 0) with no ambient; its other files are the shipped ones.
void SunTrack(const fs::path& home, const char* diffuse)
{
    const fs::path from = fs::path(VL_SOURCE_DIR) / "data" / "tracks" / "For2-Hills";
    const fs::path to = home / "vellora3" / "tracks" / "For2-Sun";
    fs::create_directories(to);
    for (const fs::directory_entry& e : fs::directory_iterator(from))
        if (e.path().filename() != "scene.xml" && !fs::exists(to / e.path().filename()))
            fs::create_symlink(e.path(), to / e.path().filename());
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile((from / "scene.xml").c_str()), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* light = doc.RootElement()->FirstChildElement("light");
    ASSERT_TRUE(light);
    light->SetAttribute("diffuse", diffuse);
    light->SetAttribute("ambient", "0 0 0 1 0");
    ASSERT_EQ(doc.SaveFile((to / "scene.xml").c_str()), tinyxml2::XML_SUCCESS);
}

// The settings' lines: the sun track raced at once, no plants over the ground.
void RaceTheSunTrack(const fs::path& home)
{
    const fs::path cfg = home / "vellora3" / "game.cfg";
    std::string text = gamerun::ReadText(cfg);
    const std::pair<const char*, const char*> keys[] = {
        {"track", "For2-Sun"}, {"track_user", "on"}, {"grass", "0"}, {"trees", "0"}, {"bushes", "0"}};
    for (const auto& [key, value] : keys)
        text = std::regex_replace(text, std::regex("\n" + std::string(key) + " = [^\n#]*"),
                                  "\n" + std::string(key) + " = " + value + " ", std::regex_constants::format_first_only);
    std::ofstream(cfg) << text;
}

// Summed colour of the picture's sides at the height of the ground beside the road.
Ogre::ColourValue Ground(const e2e::Picture& p)
{
    Ogre::ColourValue sum(0, 0, 0, 0);
    const uint32_t w = p.img.getWidth(), h = p.img.getHeight();
    for (uint32_t y = h * 3 / 10; y < h * 11 / 20; y += 3)
        for (uint32_t x = 0; x < w; x += 3)
            if (x < w / 6 || x > w * 5 / 6) sum += p.img.getColourAt(x, y, 0);
    return sum;
}
}  // namespace

TEST(TerrainSunRace, TheTracksSunColoursTheGround)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = gamerun::FreshHome("vl_terrain_sun");
    std::string out;
    ASSERT_TRUE(gamerun::PrepareAutostart(home, out)) << out;
    RaceTheSunTrack(home);

    e2e::PngReader png;
    Ogre::ColourValue seen[2];
    const char* suns[2] = {"0 1 1 1 0", "0.667 1 1 1 0"};  // red, blue
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_NO_FATAL_FAILURE(SunTrack(home, suns[i]));
        const fs::path shot = home / ("sun" + std::to_string(i) + ".png");
        out.clear();
        ASSERT_EQ(gamerun::Run(home, {"--frames=60", "--screenshot=" + shot.string()}, out), 0) << gamerun::Tail(out);
        const std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
        ASSERT_NE(log.find("Race started: For2-Sun"), std::string::npos) << gamerun::Tail(log);
        seen[i] = Ground(png.Load(shot));
    }
    // the same fog and rain in both: only the sun's colour tells them apart; a fixed sun gives the same share twice
    const float redShare = seen[0].r / seen[0].b, blueShare = seen[1].r / seen[1].b;
    EXPECT_GT(redShare, 1.3f * blueShare) << "red sun r/b " << redShare << ", blue sun r/b " << blueShare;
    fs::remove_all(home);
}
