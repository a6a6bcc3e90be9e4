// The simulation mode picked in the setup menu of the running game, as a player picks
// it: the mode's list opened with a click and "easy" clicked in it; the race started
// from the tracks page then loads and logs the easy mode's simulation data, whose
// surfaces grip more.
#include "GameRun.h"
#include "RaceHome.h"
#include "e2e/InProcessGame.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
class SimModeRace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        home = fs::temp_directory_path() / ("vl_simmode_" + std::to_string(::getpid()));
        fs::remove_all(home);
    }
    void TearDown() override
    {
        if (!HasFailure()) fs::remove_all(home);
    }
    std::string Log() const { return gamerun::ReadText(home / "vellora3" / "Ogre.log"); }
    std::string Tail() const { return gamerun::Tail(Log()); }
    template <class F> bool FramesUntil(e2e::InProcessGame& game, int most, F done)
    {
        for (int i = 0; i < most; ++i)
        {
            game.Frame(1.0 / 30.0);
            if (done()) return true;
        }
        return false;
    }
    void Press(e2e::InProcessGame& game, SDL_Keycode key, SDL_Scancode sc)
    {
        SdlInputHandler& input = *game.gs->getInputHandler();
        e2e::InjectKey(input, key, sc, true);
        game.Frame(1.0 / 30.0);
        e2e::InjectKey(input, key, sc, false);
        game.Frame(1.0 / 30.0);
    }
    fs::path home;
};

// What the pointer finds just below a combo box: the first row of its list once it is open.
MyGUI::Widget* BelowCombo(const MyGUI::ComboBox* combo)
{
    const MyGUI::IntCoord c = combo->getAbsoluteCoord();
    return MyGUI::LayerManager::getInstance().getWidgetFromPoint(c.left + c.width / 2, c.bottom() + 8);
}
} // namespace

TEST_F(SimModeRace, TheModePickedInTheMenuIsLoadedAndLoggedByTheNextRace)
{
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "sim_mode_menu.cfg"));
    ASSERT_TRUE(e2e::SetVideoMode(home, 1280, 720)); // the menu inside the window
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    App& app = game.app();
    SdlInputHandler& input = *game.gs->getInputHandler();
    // The game opens on the main menu: Return on its first row opens the setup menu.
    ASSERT_TRUE(FramesUntil(game, 90, [&] { return e2e::ShownWidget("MainMenuWnd") != nullptr; })) << Tail();
    Press(game, SDLK_RETURN, SDL_SCANCODE_RETURN);
    MyGUI::ComboBox* combo = nullptr;
    ASSERT_TRUE(FramesUntil(game, 30, [&] {
        MyGUI::Widget* w = e2e::ShownWidget("SimList");
        combo = w ? w->castType<MyGUI::ComboBox>(false) : nullptr;
        return combo != nullptr;
    })) << "no simulation list on the setup menu" << Tail();
    const size_t loadedNormal = Log().find("L*** Simulation: normal. Loaded:");
    ASSERT_NE(loadedNormal, std::string::npos) << "the start loads the settings' mode" << Tail();
    ASSERT_EQ(app.pSet->gui.sim_mode, "normal");
    const float normalTread = app.gameSim->data.surfaces.at(0).frictionTread;

    // The player opens the list and clicks its first entry, the easy mode.
    MyGUI::Widget* under = BelowCombo(combo);
    e2e::InjectClick(input, combo);
    MyGUI::Widget* row = nullptr;
    ASSERT_TRUE(FramesUntil(game, 10, [&] { row = BelowCombo(combo); return row && row != under; }))
        << "the list did not open";
    e2e::InjectClick(input, row);
    game.Frame(1.0 / 30.0);
    EXPECT_EQ(app.pSet->gui.sim_mode, "easy");
    EXPECT_EQ(Log().find("L*** Simulation: easy"), std::string::npos) << "nothing loads before the race";

    // Alt+Q opens the tracks page; Return there starts the race.
    SdlInputHandler& in = input;
    e2e::InjectKey(in, SDLK_LALT, SDL_SCANCODE_LALT, true);
    Press(game, SDLK_q, SDL_SCANCODE_Q);
    e2e::InjectKey(in, SDLK_LALT, SDL_SCANCODE_LALT, false);
    game.Frame(1.0 / 30.0);
    const size_t before = Log().size(); // the menu's backdrop has started its own race
    Press(game, SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(FramesUntil(game, 900, [&] { return Log().find("Race started: Test1-Flat", before) != std::string::npos; }))
        << "no race" << Tail();
    const std::string log = Log();
    const size_t easy = log.find("L*** Simulation: easy. Loaded:", before);
    EXPECT_NE(easy, std::string::npos) << "the race loads the picked mode's data" << Tail();
    EXPECT_LT(easy, log.find("Race started: Test1-Flat", before));
    EXPECT_EQ(app.pSet->game.sim_mode, "easy");
    EXPECT_GT(app.gameSim->data.surfaces.at(0).frictionTread, normalTread) << "the easy mode grips more";
}
