// A network race's replay played in the game after a recorded race on Test1-Flat: the
// recording's caption empties, the replay controls go and come with the menu, and the
// track progress of every replayed car advances on the HUD, though the frames hold none.
#include "e2e/InProcessGame.h"
#include "RaceHome.h"
#include "RollReplay.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "game/hud/Hud.h"
#include <MyGUI.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace replayhud
{
std::string Caption(const char* name)
{
    const MyGUI::TextBox* t = MyGUI::Gui::getInstance().findWidget<MyGUI::TextBox>(name, false);
    return t ? t->getCaption().asUTF8() : "<no " + std::string(name) + ">";
}

bool Shown(const char* name)
{
    const MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(name, false);
    return w && w->getVisible();
}

// The percent the times box shows last: "... #E0B090 42%".
int BoxPercent(const CHud& hud)
{
    const MyGUI::TextBox* t = hud.huds[0].timesValues;
    if (!t) return -1;
    const std::string s = t->getCaption().asUTF8();
    const size_t at = s.rfind("#E0B090");
    return at == std::string::npos ? -1 : std::atoi(s.c_str() + at + 7);
}

void Esc(SdlInputHandler& input)
{
    e2e::InjectKey(input, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
    e2e::InjectKey(input, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false);
}

TEST(ReplayHudRun, CaptionControlsAndProgressOfAPlayedReplay)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_replayhud_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "menu_over_race.cfg")); // recording on
    const e2e::RemovedAtEnd gone{home};
    const std::string rpl = (home / "Test1-Flat_roll.rpl").string();
    ASSERT_TRUE(rollreplay::WriteReplay(rpl, {{"HI", "Host", 0.f}, {"HI", "Rival", 9.f}}, true));
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    App& app = game.app();
    SdlInputHandler& input = *game.gs->getInputHandler();
    const double dt = 1.0 / 30.0;
    const auto runUntil = [&](const std::function<bool()>& done, int frames)
    {
        for (int f = 0; f < frames && !done(); ++f) game.Frame(dt);
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return app.RaceStarted(); }, 900)) << "the race did not start";
    for (int i = 0; i < 60; ++i) game.Frame(dt);
    EXPECT_NE(Caption("RplName2"), "") << "the race records, and tells its length";
    EXPECT_FALSE(Shown("RplControlsWnd"));

    ASSERT_EQ(app.StartReplay(rpl), App::ReplayStart::Started);
    ASSERT_TRUE(runUntil([&] { return app.RaceStarted() && app.replayPlay; }, 900)) << "the replay did not start";
    ASSERT_EQ(app.cars.size(), 2u);
    ASSERT_TRUE(app.hud && app.hud->Created());
    for (int i = 0; i < 5; ++i) game.Frame(dt);
    EXPECT_EQ(Caption("RplName2"), "") << "no recording is told while a replay plays";
    EXPECT_TRUE(Shown("RplControlsWnd"));

    // The progress of both cars as the HUD has it, early and late in the six seconds.
    ASSERT_TRUE(runUntil([&] { return app.replayTime > 1.5f; }, 300));
    const float own = app.hud->race.cars[0].times.progressPercent, rival = app.hud->race.cars[1].times.progressPercent;
    const int box = BoxPercent(*app.hud);
    ASSERT_TRUE(runUntil([&] { return app.replayTime > 4.5f; }, 300));
    EXPECT_GT(app.hud->race.cars[0].times.progressPercent, own + 1.f);
    EXPECT_GT(app.hud->race.cars[1].times.progressPercent, rival + 1.f) << "the other player's replayed car";
    EXPECT_GT(BoxPercent(*app.hud), box) << "the times box shows it";
    EXPECT_GT(box, 0);

    // The menu over the replay takes the controls away; closed, they are back.
    Esc(input);
    game.Frame(dt);
    ASSERT_TRUE(app.guiShown);
    EXPECT_FALSE(Shown("RplControlsWnd"));
    EXPECT_TRUE(MyGUI::PointerManager::getInstance().isVisible());
    Esc(input);
    game.Frame(dt);
    EXPECT_FALSE(app.guiShown);
    EXPECT_TRUE(Shown("RplControlsWnd"));
    EXPECT_FALSE(MyGUI::PointerManager::getInstance().isVisible());
}
} // namespace replayhud
