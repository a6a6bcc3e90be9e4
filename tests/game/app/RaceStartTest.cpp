// The game started with "misc.autostart" loads the default track through every
// stage, puts the player's car on its road and runs the race.
#include "GameRun.h"
#include "Pictures.h"
#include "UserSettings.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
using gamerun::ReadText;

int RunGame(const fs::path& home, const gamerun::Words& args, std::string& out)
{
    return gamerun::Run(home, args, out);
}
} // namespace

TEST(RaceStart, AutostartLoadsTest1FlatAndDrawsTheCar)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_race_" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "mesa");

    std::string out;
    ASSERT_TRUE(gamerun::PrepareAutostart(home, out)) << out;

    const std::string shot = (home / "race.png").string();
    out.clear();
    ASSERT_EQ(RunGame(home, {"--frames=90", "--screenshot=" + shot}, out), 0) << out;
    const std::string log = ReadText(home / "vellora3" / "Ogre.log");
    EXPECT_NE(log.find(">>>>----  Loading track: Test1-Flat"), std::string::npos);
    EXPECT_NE(log.find("-==- Car loaded: HI"), std::string::npos);
    EXPECT_NE(log.find("C~~R Creating road 0 from: road.xml"), std::string::npos);
    EXPECT_NE(log.find("Race started: Test1-Flat"), std::string::npos) << log;
    // The previews behind the loading screen shade only their middle; the race after them
    // draws whole (the car below the middle shows it).
    const size_t previews = log.find("Preview frames: ");
    ASSERT_NE(previews, std::string::npos) << log;
    EXPECT_GT(std::atoi(log.c_str() + previews + 16), 0) << log.substr(previews, 80);
    EXPECT_LT(previews, log.find("Race started: Test1-Flat"));

    // The track's textures from image files come with their mipmaps, made on the CPU as they
    // loaded (no blit shaders compiled for them), and those of three channels are made with
    // four: OGRE logs each texture it loads, where its mipmaps came from and its format.
    EXPECT_NE(log.find("Textures: mipmaps made on the CPU as their images load"), std::string::npos);
    EXPECT_EQ(log.find("from the CPU not used"), std::string::npos) << log;
    size_t fromImage = 0, jpgs = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        const size_t at = line.find("Texture '");
        if (at == std::string::npos || line.find("': Loading ", at) == std::string::npos) continue;
        const std::string name = line.substr(at + 9, line.find('\'', at + 9) - at - 9);
        const std::string ext = name.substr(name.find_last_of('.') + 1);
        if (ext != "png" && ext != "jpg" && ext != "tga") continue;
        EXPECT_EQ(line.find("hardware generated mipmaps"), std::string::npos) << line;
        EXPECT_EQ(line.find("Internal format is PF_R8G8B8,"), std::string::npos) << line;
        EXPECT_EQ(line.find("Internal format is PF_B8G8R8,"), std::string::npos) << line;
        if (line.find("custom mipmaps from Image") != std::string::npos) ++fromImage, jpgs += ext == "jpg";
    }
    EXPECT_GT(fromImage, 10u) << log;
    EXPECT_GT(jpgs, 0u) << "the terrain layers are .jpg files";

    // The red car sits in the lower middle of the picture.
    e2e::PngReader png;
    EXPECT_GT(png.Load(shot).RedPixels(), 2000);
    fs::remove_all(home);
}
