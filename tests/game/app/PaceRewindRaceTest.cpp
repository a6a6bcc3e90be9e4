// A race reset to its start (F4) rewinds the player's pace notes: after the car
// drove down the straight past the first signs, the signs start again from the
// first note, and the race goes on from the start line.
#include "GameRun.h"
#include "Pictures.h"
#include "RaceHome.h"
#include <gtest/gtest.h>
#include <iostream>
#include <regex>

namespace fs = std::filesystem;

TEST(PaceRewindRace, AResetToTheStartRewindsThePaceNotes)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = gamerun::FreshHome("vl_pacerewind_");
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "race_reset_pace.cfg"));
    std::string out;
    const int code = gamerun::Run(home,
                                  {"--ut_playback=" + (e2e::RecordingsDir() / "race_reset_pace.json").string(),
                                   "--ut_output=" + (home / "shots").string()},
                                  out);
    const std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    ASSERT_EQ(code, 0) << gamerun::Tail(out);
    const size_t started = log.find("Race started: Test1-Flat");
    ASSERT_NE(started, std::string::npos) << gamerun::Tail(log);

    // One rewind, of the player's view, after the drive moved its notes on.
    static const std::regex line(R"(Pace notes of view 0 rewound from note (\d+) to (\d+))");
    std::smatch m;
    const std::string after = log.substr(started);
    ASSERT_TRUE(std::regex_search(after, m, line)) << gamerun::Tail(log);
    const int from = std::stoi(m[1]), to = std::stoi(m[2]);
    std::cout << m[0] << "\n";
    EXPECT_NE(from, to) << "the drive passed no note";
    EXPECT_EQ(std::regex_search(m.suffix().first, after.cend(), line), false) << "one reset, one rewind";

    const std::vector<fs::path> shots = e2e::ShotsInOrder(home / "shots");
    ASSERT_EQ(shots.size(), 1u) << gamerun::Tail(out);
    e2e::PngReader png;
    EXPECT_GT(png.Load(shots[0]).CarPixels(), 2000) << "the car at the start after the reset";
    if (!::testing::Test::HasFailure() && !std::getenv("VL_KEEP_SHOTS")) fs::remove_all(home);
}
