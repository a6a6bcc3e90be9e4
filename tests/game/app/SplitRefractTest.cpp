// Split views draw water without refraction: a race for two players on one screen
// turns the refraction option off as it loads, and the saved settings say so; a
// race for one player keeps it.
#include "GameRun.h"
#include "RaceHome.h"
#include "common/config/CfgFile.h"
#include <gtest/gtest.h>
#include <fstream>

namespace fs = std::filesystem;

TEST(SplitRefract, TwoPlayersOnOneScreenTurnRefractionOffOnePlayerKeepsIt)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    for (const int players : {2, 1})
    {
        const fs::path home = gamerun::FreshHome("vl_splitrefract_");
        ASSERT_TRUE(e2e::PrepareRaceHome(home, "race_split_refract.cfg"));
        {
            CfgFile cfg;
            ASSERT_TRUE(cfg.Load((home / "vellora3" / "game.cfg").string()));
            cfg.Set("game.local_players", std::to_string(players));
            ASSERT_TRUE(cfg.Write((home / "vellora3" / "game.cfg").string()));
        }
        std::string out;
        ASSERT_EQ(gamerun::Run(home, {"--frames=60"}, out), 0) << gamerun::Tail(out);
        const std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
        ASSERT_NE(log.find("Race started: Test1-Flat"), std::string::npos) << gamerun::Tail(log);
        const bool logged = log.find("Water refraction off for 2 players on one screen") != std::string::npos;
        EXPECT_EQ(logged, players == 2) << players << " players";

        CfgFile saved;
        ASSERT_TRUE(saved.Load((home / "vellora3" / "game.cfg").string()));
        bool refract = players != 2;
        ASSERT_TRUE(saved.Get("graph_water.refract", refract));
        EXPECT_EQ(refract, players == 1) << players << " players";
        if (!::testing::Test::HasFailure()) fs::remove_all(home);
    }
}
