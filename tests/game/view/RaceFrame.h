#pragma once
// One autostarted race of the game program under the test's display: the chosen track
// (a shipped one, or a user's copy under home), its last drawn frame and the run's log.
#include "GameRun.h"
#include "Pictures.h"
#include "UserSettings.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace raceframe
{
inline e2e::Picture Race(const std::filesystem::path& home, const std::string& track, bool userTrack,
                         std::string& log, int frames = 60)
{
    std::string out;
    EXPECT_TRUE(gamerun::PrepareAutostart(home, out)) << out;
    const std::filesystem::path cfg = home / "vellora3" / "game.cfg";
    std::string text = gamerun::ReadText(cfg);
    text = std::regex_replace(text, std::regex("\ntrack = Test1-Flat"), "\ntrack = " + track);
    if (userTrack) text = std::regex_replace(text, std::regex("\ntrack_user = off"), "\ntrack_user = on");
    std::ofstream(cfg) << text;
    const std::string shot = (home / (track + ".png")).string();
    out.clear();
    EXPECT_EQ(gamerun::Run(home, {"--frames=" + std::to_string(frames), "--screenshot=" + shot}, out), 0)
        << gamerun::Tail(out);
    log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    EXPECT_NE(log.find("Race started: " + track), std::string::npos) << gamerun::Tail(log);
    e2e::PngReader png;
    return png.Load(shot);
}
} // namespace raceframe
