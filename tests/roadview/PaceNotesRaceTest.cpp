// A race started with "misc.autostart" on the default flat track builds its road, the pace notes
// of the player's view and draws them as signs over the road ahead.
#include "GameRun.h"
#include "Pictures.h"
#include "UserSettings.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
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

TEST(PaceNotesRace, DefaultTrackShowsSignsAhead)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_pacerace_" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "mesa");

    std::string out;
    ASSERT_TRUE(gamerun::PrepareAutostart(home, out)) << out;

    const std::string shot = (home / "pace.png").string();
    out.clear();
    ASSERT_EQ(RunGame(home, {"--frames=60", "--screenshot=" + shot}, out), 0) << out;
    const std::string log = ReadText(home / "vellora3" / "Ogre.log");
    EXPECT_NE(log.find(">>>>----  Loading track: Test1-Flat"), std::string::npos);
    EXPECT_NE(log.find("D--~ destroy Trail"), std::string::npos);
    EXPECT_NE(log.find("Pace start pos: "), std::string::npos) << log;
    EXPECT_NE(log.find("HudR New  material: pacenote"), std::string::npos);
    EXPECT_EQ(log.find("no material: pacenote"), std::string::npos);
    EXPECT_NE(log.find("Texture 'pacenotes.png'"), std::string::npos);
    EXPECT_NE(log.find("Race started: Test1-Flat"), std::string::npos);

    // The picture was written; VL_KEEP_SHOTS keeps it for a look.
    e2e::PngReader png;
    EXPECT_GT(png.Load(shot).img.getWidth(), 0u);
    if (!std::getenv("VL_KEEP_SHOTS")) fs::remove_all(home);
}
