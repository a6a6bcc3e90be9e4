// The main menu's choices over the game's layouts and data: each difficulty level leaves
// an installed track and car, a new simulation mode reaches the next race, and a start
// that is refused keeps the menu and says why.
#include "GuiFixture.h"
#include "MenuApp.h"
#include "common/PathManager.h"
#include "common/gui/CGuiCom.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/app/GameGuiComHost.h"
#include "common/TrackDir.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiModes.h"
#include "vehicle/GameSim.h"
#include <MyGUI_ComboBox.h>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

class MainMenuChoices : public GuiTest
{
public:
    static void SetUpTestSuite() { win = std::make_unique<GuiWindow>(1280, 720); }

protected:
    void SetUp() override
    {
        menuapp::UseGameData(root);
        app = menuapp::Make(win->gui);
        gui = menuapp::MakeGui(*app);
        ASSERT_TRUE(gui->bGuiReady);
    }
    void TearDown() override
    {
        menuapp::Destroy(win->gui, app, gui, [&] {
            app->guiCom.reset();
            app->guiComHost.reset();
        });
        fs::remove_all(root);
        GuiTest::TearDown();
    }
    fs::path root = fs::temp_directory_path() / ("vl_menuchoices_" + std::to_string(::getpid()));
    std::unique_ptr<App> app;
    std::unique_ptr<CGui> gui;
};
} // namespace

TEST_F(MainMenuChoices, EveryLevelLeavesAnInstalledTrackAndCar)
{
    auto* combo = MyGUI::Gui::getInstance().findWidget<MyGUI::ComboBox>("DiffList", false);
    ASSERT_TRUE(combo);
    ASSERT_GE(combo->getItemCount(), size_t(DifficultyLevels));
    for (size_t level = 0; level < size_t(DifficultyLevels); ++level)
    {
        combo->setIndexSelected(level);
        combo->eventComboChangePosition(combo, level); // as a click on the entry
        EXPECT_EQ(app->pSet->difficulty, int(level));
        const GameSetup& g = app->pSet->gui;
        EXPECT_TRUE(fs::exists(TrackDir(g.track, g.track_user) + "scene.xml")) << level << " " << g.track;
        EXPECT_TRUE(fs::is_directory(PathManager::DataDir + "/cars/" + g.car[0])) << level << " " << g.car[0];
        EXPECT_TRUE(app->NewGame(false, false)) << level << ": the race starts";
        app->loading = false; // only the start is of interest here
        app->guiShown = true;
    }
}

// The simulation mode chosen in the menu is loaded by the next race's first
// loading stages: its tires, surfaces and suspensions, not the start's.
TEST_F(MainMenuChoices, SimulationModeOfTheMenuLoadsWithTheNextRace)
{
    app->pSet->game.sim_mode = app->pSet->gui.sim_mode = "normal";
    app->gameSim = std::make_unique<GameSim>(app->pSet);
    app->gameSim->ReloadSimData(); // as the start does
    ASSERT_FALSE(app->gameSim->data.surfaces.empty());
    const float normalTread = app->gameSim->data.surfaces[0].frictionTread;

    auto* combo = MyGUI::Gui::getInstance().findWidget<MyGUI::ComboBox>("SimList", false);
    ASSERT_TRUE(combo);
    combo->setIndexSelected(0);
    combo->eventComboChangePosition(combo, 0); // "easy"
    ASSERT_EQ(app->pSet->gui.sim_mode, "easy");
    EXPECT_EQ(app->gameSim->data.surfaces[0].frictionTread, normalTread) << "nothing before the race";

    app->scene = nullptr; // the loading stages stop after the game's data
    ASSERT_TRUE(app->NewGame(false, false));
    app->RunLoadingStage(); // clean-up
    app->RunLoadingStage(); // the game: the new mode's data
    EXPECT_EQ(app->pSet->game.sim_mode, "easy");
    ASSERT_FALSE(app->gameSim->data.surfaces.empty());
    EXPECT_GT(app->gameSim->data.surfaces[0].frictionTread, normalTread) << "easy grips more";
    EXPECT_FALSE(gui->bReloadSimData);
    app->loading = false;
}

TEST_F(MainMenuChoices, RefusedStartKeepsTheMenuAndShowsWhy)
{
    app->pSet->gui.track = "NotInstalled";
    app->pSet->gui.track_user = false;
    auto* start = MyGUI::Gui::getInstance().findWidget<MyGUI::Button>("NewGame1", false);
    ASSERT_TRUE(start);
    start->eventMouseButtonClick(start);
    EXPECT_FALSE(app->loading);
    EXPECT_TRUE(app->guiShown) << "the menu stays";
    EXPECT_TRUE(MyGUI::InputManager::getInstance().isModalAny()) << "a message box over it";
    MyGUI::Window* box = nullptr;
    for (auto it = MyGUI::Gui::getInstance().getEnumerator(); it.next();)
        if (auto* w = it->castType<MyGUI::Window>(false); w && w->getVisible() && w->getCaption() == "Track")
            box = w;
    ASSERT_TRUE(box);
    std::string text;
    std::function<void(MyGUI::Widget*)> gather = [&](MyGUI::Widget* w)
    {
        if (auto* t = w->castType<MyGUI::TextBox>(false)) text += t->getCaption().asUTF8() + "|";
        for (size_t i = 0; i < w->getChildCount(); ++i) gather(w->getChildAt(i));
    };
    gather(box);
    EXPECT_NE(text.find("NotInstalled"), std::string::npos) << text;
    MyGUI::Gui::getInstance().destroyWidget(box);
}
