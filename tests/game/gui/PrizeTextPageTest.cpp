// Prize names as the player reads them: in the medal's colour and the game's language,
// from the one prize text the games page and the race HUD share.
#include "GameRun.h"
#include "RaceHome.h"
#include "e2e/InProcessGame.h"
#include "common/gui/MultiList2.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/PrizeText.h"
#include "game/hud/HudTimes.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(PrizeTextPage, PrizesShowColouredAndTranslatedOnTheGamesPageAndTheHud)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_prizetext_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "career_collection.cfg")); // opens on the collections page
    // the player won gold in the oval's collection before
    std::ofstream(home / "vellora3" / "progressC.xml")
        << "<progress>\n  <collect name=\"Oval gems\" track=\"Test1-Flat\" ver=\"1\" t=\"18.5\" e=\"2\"/>\n</progress>\n";
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    App& app = game.app();
    MyGUI::MultiList2* list = nullptr;
    for (int i = 0; i < 60 && !(list && list->getItemCount() > 0); ++i) game.Frame(1.0 / 30.0), list = app.gui->liCollect;
    ASSERT_TRUE(list && list->getItemCount() > 0) << gamerun::Tail(gamerun::ReadText(home / "vellora3" / "Ogre.log"));

    struct Case
    {
        int prize;
        const char* text;
    };
    for (const Case& c : {Case{0, ""}, Case{1, "#D0B050Bronze"}, Case{2, "#D8D8D8Silver"}, Case{3, "#E8E050Gold"},
                          Case{4, ""}, Case{-1, ""}})
        EXPECT_EQ(GetPrizeText(c.prize), c.text) << c.prize;
    // the HUD's times box of a collection: the won prize, or that it was not passed
    EXPECT_EQ(CollectPrizeLine(2), "#E8E050Gold");
    EXPECT_EQ(CollectPrizeLine(-1), "#F08020#{DidntPass}");

    size_t row = MyGUI::ITEM_NONE;
    for (size_t r = 0; r < list->getItemCount(); ++r)
        if (const int* d = list->getSubItemDataAt<int>(0, r, false); d && *d == 1) row = r;
    ASSERT_NE(row, MyGUI::ITEM_NONE) << "the oval's collection is listed";
    EXPECT_EQ(list->getSubItemNameAt(6, row).asUTF8(), "#E8E050Gold ");
    if (!::testing::Test::HasFailure()) fs::remove_all(home);
}
