// Shipped tracks as a player sees them in the game program's race: the forest hills
// have rain falling round the camera.
#include "RaceFrame.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

TEST(ShippedTrackLookRace, RainFallsRoundTheCameraOnFor2Hills)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = gamerun::FreshHome("vl_rainlook_");
    std::string log;
    raceframe::Race(home, "For2-Hills", false, log);
    const size_t at = log.find("Weather 0 falls: rain, ");
    ASSERT_NE(at, std::string::npos) << gamerun::Tail(log);
    EXPECT_GT(std::atoi(log.c_str() + at + 23), 0) << log.substr(at, 80);
    EXPECT_EQ(log.find("Weather 1 falls"), std::string::npos) << "one weather on this track";
    fs::remove_all(home);
}
