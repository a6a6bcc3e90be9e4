// The game GUI built anew during a race at the same window size makes the HUD anew too,
// with fonts and skins of the new build, and the new HUD shows the lap results again.
#include "GameRun.h"
#include "RaceHome.h"
#include "e2e/InProcessGame.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "game/gui/CGui.h"
#include <MyGUI.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
} // namespace

TEST(HudGuiRebuildRace, AGuiBuiltAnewMakesTheHudAnewAndShowsTheLapResults)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_hudguirebuild_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "race_test1.cfg"));
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    App& app = game.app();
    const auto log = [&] { return gamerun::ReadText(home / "vellora3" / "Ogre.log"); };
    bool started = false;
    for (int i = 0; i < 900 && !started; ++i) game.Frame(1.0 / 30.0), started = !app.loading && app.RaceStarted();
    ASSERT_TRUE(started) << gamerun::Tail(log());
    for (int i = 0; i < 60; ++i) game.Frame(1.0 / 30.0); // the lap results fade while the race runs
    ASSERT_FALSE(app.cars.empty());
    const float faded = app.cars[0]->hudFade;
    ASSERT_LT(faded, 1.f);
    const size_t made = Count(log(), "C--- Create Hud");

    app.gui->rebuildRequested = true; // as a new language or skin asks
    for (int i = 0; i < 5; ++i) game.Frame(1.0 / 30.0);
    const std::string after = log();
    EXPECT_EQ(Count(after, "C--- Create Hud"), made + 1) << "one new HUD for the new GUI";
    EXPECT_EQ(after.find("HUD rebuilt for the window"), std::string::npos) << "the window kept its size";
    EXPECT_GT(app.cars[0]->hudFade, faded) << "the new HUD shows the lap results again";
    MyGUI::Widget* lap = MyGUI::Gui::getInstance().findWidgetT("LapP0", false);
    ASSERT_TRUE(lap);
    EXPECT_TRUE(lap->getVisible());
    if (!HasFailure()) fs::remove_all(home);
}
