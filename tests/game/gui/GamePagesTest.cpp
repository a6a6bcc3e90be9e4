// Every page of the game's menus drawn at the game's window size: no MyGUI errors
// and no window outside the screen. With VL_SHOT_DIR set each page is saved as a
// picture for a look.
#include "GuiFixture.h"
#include "MenuApp.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/career/CareerLists.h"
#include "common/data/CarsXml.h"
#include "common/data/DataSets.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiModes.h"
#include <unistd.h>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// Builds a real App and CGui on the shared window for each test, but leaves InitGui to the test,
// so that errors logged while the pages are built can be counted too.
class GamePages : public GuiTest
{
public:
    static void SetUpTestSuite() { win = std::make_unique<GuiWindow>(1280, 720); }

protected:
    void SetUp() override
    {
        // The data and user paths are set before the App is made.
        menuapp::UseGameData(user);
        fs::create_directories(user);
        app = menuapp::Make(win->gui);
        app->pSet->show_welcome = false;
        gui = std::make_unique<CGui>(app.get());
        // The GUI is built from the app and the app then gets a plain pointer back, so the app has
        // to exist first while `gui` keeps the ownership.
        app->gui = gui.get();
    }
    void TearDown() override
    {
        menuapp::Destroy(win->gui, app, gui);
        // Deleted only after the app and its GUI are gone.
        fs::remove_all(user);
        GuiTest::TearDown();
    }

    // Windows reaching past the screen.
    void FindFaults(MyGUI::Widget* w, std::vector<std::string>& faults)
    {
        // Looks at the given widget alone, not at its children; hidden widgets and those that are
        // not windows are passed over.
        if (!w->getInheritedVisible() || !w->castType<MyGUI::Window>(false)) return;
        const MyGUI::IntCoord c = w->getAbsoluteCoord();
        // Touching the edge is allowed: a window from 100 with width 1180 ends at 1280 and passes,
        // one pixel more is a fault.
        if (c.left < 0 || c.top < 0 || c.right() > 1280 || c.bottom() > 720)
            faults.push_back("window off the screen: " + w->getName());
    }
    void Page(const std::string& name)
    {
        win->Render(1);
        if (std::getenv("VL_SHOT_DIR")) win->SaveShot(name + ".png");
        std::vector<std::string> faults;
        for (auto e = win->gui->getEnumerator(); e.next();) FindFaults(e.current(), faults);
        // A fault does not stop the test, so one run reports the faults of all the pages.
        for (const std::string& f : faults) ADD_FAILURE() << name << ": " << f;
    }

    fs::path user = fs::temp_directory_path() / ("vl_gamepages_" + std::to_string(::getpid()));
    std::unique_ptr<App> app;
    std::unique_ptr<CGui> gui;
};
} // namespace

TEST_F(GamePages, EveryPageDrawsOnTheScreenWithoutGuiErrors)
{
    // Taken before InitGui, so the comparison at the end covers building the pages as well as
    // drawing them.
    const int errors = win->Errors();
    gui->InitGui();
    ASSERT_TRUE(gui->bGuiReady);
    Settings& s = *app->pSet;
    for (int m : {MenuMain, MenuSetup, MenuGames})
    {
        s.menu = m;
        gui->ToggleGui(false);
        Page("menu" + std::to_string(m));
    }
    // the game window: single race, split screen, network, then the career modes
    const struct
    {
        // Each tab of an entry is opened with that entry's menu and row; the row also keeps the
        // picture names of the three single race entries apart.
        int menu, row;
        std::vector<int> tabs;
    } games[] = {{MenuSingle, 0, {TabTracks, TabCars, TabPaints}},
                 {MenuSingle, 1, {TabSplit}},
                 {MenuSingle, 2, {TabNetwork}},
                 {MenuTutorial, 3, {TabCareer, TabStages}},
                 {MenuChampionship, 4, {TabCareer, TabStages, TabCareerInfo}},
                 {MenuChallenge, 5, {TabCareer}},
                 {MenuCollection, 6, {TabCareer}}};
    for (const auto& g : games)
        for (int tab : g.tabs)
        {
            gui->GuiShortcut(g.menu, tab, -2, g.row);
            Page("game" + std::to_string(g.menu) + "_row" + std::to_string(g.row) + "_tab" + std::to_string(tab));
        }
    s.menu = MenuHowToPlay;
    gui->ToggleGui(false);
    Page("menu" + std::to_string(MenuHowToPlay));
    menuapp::ForEachTabbedPage(*app, *gui, [&](const std::string& name) { Page(name); });
    EXPECT_EQ(win->Errors(), errors) << "see " << win->logPath;
}
