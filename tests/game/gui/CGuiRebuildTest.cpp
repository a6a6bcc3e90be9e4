// The game's whole GUI over its real layouts: built, rebuilt twice on request, and
// used afterwards. A rebuild must renew every handle, bind each binder once (a
// handler added twice is an error of MyGUI), keep the settings, and leave no
// old layout behind.
#include "MenuAppTest.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/career/CareerLists.h"
#include "common/data/CarsXml.h"
#include "common/data/DataSets.h"
#include "common/gui/MultiList2.h"
#include "common/gui/Slider.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiModes.h"
#include "game/gui/GuiOptionCombo.h"
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

// Works the GUI without a player: a test builds it with InitGui, then fires the widgets' own MyGUI
// events or calls the handlers directly, and compares the settings with what the widgets show.
// Data runs both ways, from settings and career lists into the controls during the build, and from
// the controls' events back into the settings. Tests that depend on stored values therefore set
// them before InitGui. The app, the GUI and the window come from the base fixture, and the MyGUI
// error count taken after its setup is the mark against which several tests check at their end.
class GameGui : public MenuAppTest
{
protected:
    GameGui() : MenuAppTest("gamegui") {}
    void SetUp() override
    {
        MenuAppTest::SetUp();
        errorsBefore = win->Errors();
    }
    // The settings as the game saves them.
    std::string Saved()
    {
        // Written to a file and read back, so two calls compare the text that Save produces rather
        // than the fields in memory.
        const fs::path f = user / "game.cfg";
        app->pSet->Save(f.string());
        std::ifstream in(f);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    size_t RootWidgets()
    {
        // The enumerator visits root widgets and not their children, so a layout left behind
        // raises this count.
        size_t n = 0;
        for (auto e = win->gui->getEnumerator(); e.next();) ++n;
        return n;
    }
    void Rebuild()
    {
        // The request is only a flag; GuiUpdate does the work within the call, so the new widgets
        // can be checked as soon as it returns.
        gui->rebuildRequested = true;
        gui->GuiUpdate();
    }

    int errorsBefore = 0;
};
} // namespace

TEST_F(GameGui, RebuiltTwiceItRenewsEveryHandleAndWorksAfter)
{
    gui->InitGui();
    ASSERT_TRUE(gui->bGuiReady);
    // Both counts are needed: the app's own list could be right while MyGUI still holds widgets
    // that the list has forgotten.
    const size_t roots = app->layoutRoots.size(), shown = RootWidgets();
    ASSERT_GT(roots, 0u);
    // Taken after the first build, so that only changes made by the two rebuilds show in the
    // comparison.
    const std::string settings = Saved();

    // The second pass starts from a GUI that is itself the result of a rebuild, which shows
    // leftovers that add up.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        ASSERT_NO_THROW(Rebuild()) << "a handler was bound twice";
        EXPECT_TRUE(gui->bGuiReady);
        EXPECT_FALSE(gui->rebuildRequested);
        // the old layouts are gone and the list holds only the new ones
        EXPECT_EQ(app->layoutRoots.size(), roots);
        EXPECT_EQ(RootWidgets(), shown);
        // handles point at the new widgets
        EXPECT_EQ(app->mWndOpts, win->gui->findWidgetT("OptionsWnd", false));
        EXPECT_EQ(app->mWndTabsOpts->getIndexSelected(), 3u) << "opens on the fourth options tab";
        ASSERT_TRUE(gui->carList);
        // Looked up by name, a widget is the one now in the GUI, so a handle into a destroyed
        // layout would differ. The false makes an unknown name give null instead of an exception.
        EXPECT_EQ(gui->carList->getParent(), win->gui->findWidgetT("TabCar", false));
        EXPECT_EQ(gui->Ck("Digits").button, win->gui->findWidgetT("Digits", false));
        EXPECT_EQ(gui->Sv("VolMaster").slider, win->gui->findWidgetT("VolMaster", false));
        EXPECT_EQ(gui->Cb("CmbDamage").combo, win->gui->findWidgetT("CmbDamage", false));
    }
    EXPECT_EQ(Saved(), settings) << "a rebuild changed the settings";

    //  used after: a check, a combo box, a slider, the menus and the lists
    Settings& s = *app->pSet;
    const bool digits = s.show_digits;
    MyGUI::Button* b = gui->Ck("Digits").button;
    // Firing the event runs every handler bound to it. A toggle bound twice would flip the setting
    // and flip it back, which the next check would show.
    b->eventMouseButtonClick(b);
    EXPECT_EQ(s.show_digits, !digits) << "the click reached the setting once";
    EXPECT_EQ(b->getStateSelected(), !digits);

    MyGUI::ComboBox* dmg = gui->Cb("CmbDamage").combo;
    dmg->eventComboChangePosition(dmg, 0);
    EXPECT_EQ(s.gui.damage_type, 0);

    MyGUI::Slider* vol = gui->Sv("VolEngine").slider;
    // The event carries the slider's position, not its value: position 1 has to arrive in the
    // setting as 1.4, so the mapping between the two is covered too.
    vol->eventValueChanged(vol, 1.f);
    EXPECT_NEAR(s.vol_engine, 1.4f, 1e-4f);

    gui->OnMainMenuButton(app->btnMenu[0]);
    EXPECT_EQ(s.menu, MenuSetup);
    EXPECT_TRUE(app->mWndMainSetup->getVisible());
    gui->GuiShortcut(MenuSingle, TabCars, -2, 0);
    EXPECT_TRUE(app->mWndGame->getVisible());
    // ListNext needs a second car to move to, or the chosen car could not change.
    ASSERT_GT(gui->carList->getItemCount(), 1u);
    const std::string before = gui->selectedCar;
    gui->ListNext(1);
    EXPECT_NE(gui->selectedCar, before);
    EXPECT_EQ(s.gui.car[0], gui->selectedCar);
    // Draws a frame before the errors are counted, so that those raised only by drawing count as
    // well.
    win->Render();
    EXPECT_EQ(win->Errors(), errorsBefore) << "see " << win->logPath;
}

TEST_F(GameGui, GamesTabListsTheCareerEventsOfTheMode)
{
    Settings& s = *app->pSet;
    s.ch_all = true; // every difficulty
    s.champ_tab = 2; // the championships of type 4
    s.menu = MenuChampionship;
    gui->InitGui();
    ASSERT_TRUE(gui->liChamps && gui->liChalls && gui->liCollect && gui->liStages);
    EXPECT_EQ(gui->tabChamp->getIndexSelected(), 2u);
    ASSERT_EQ(gui->liChamps->getItemCount(), 1u);
    // The column comes first and the row second: this is column 1 of row 0, which exists because
    // exactly one row was asserted above.
    EXPECT_NE(gui->liChamps->getSubItemNameAt(1, 0).asUTF8().find("Canyon jumps"), std::string::npos);
    EXPECT_TRUE(gui->liChamps->getVisible());
    EXPECT_FALSE(gui->liChalls->getVisible());
    EXPECT_FALSE(gui->liCollect->getVisible());

    // choosing it shows its stages and description
    gui->liChamps->setIndexSelected(0);
    gui->ChampionshipSelected(gui->liChamps, 0);
    EXPECT_EQ(gui->liStages->getItemCount(), 2u);
    EXPECT_EQ(gui->edChampDescr->getCaption().asUTF8(), "The desert canyon both ways.");

    // challenges and collections are filled as well, each for its own page
    EXPECT_EQ(gui->liChalls->getItemCount() > 0, true);
    EXPECT_EQ(gui->liCollect->getItemCount() > 0, true);
    gui->GuiShortcut(MenuCollection, TabCareer, -2, 6);
    EXPECT_TRUE(gui->liCollect->getVisible());
    EXPECT_FALSE(gui->liChamps->getVisible());

    // a stored tab beyond the control is not taken
    s.champ_tab = 40;
    // The shortcut above moved on to the collections, so the menu is set back before the list is
    // filled again. Tab 40 then falls back to 0, in the setting itself.
    s.menu = MenuChampionship;
    gui->FillChampionshipList();
    EXPECT_EQ(s.champ_tab, 0);
    EXPECT_EQ(win->Errors(), errorsBefore) << "see " << win->logPath;
}

TEST_F(GameGui, MissingCareerFilesLeaveTheirListsEmpty)
{
    vl::DataSets& d = *app->sc->data;
    // The list objects stay and only their contents go, before InitGui fills the GUI from them.
    d.champs->all.clear(), d.challs->all.clear(), d.colls->all.clear();
    app->pSet->menu = MenuChallenge;
    gui->InitGui();
    ASSERT_TRUE(gui->liChamps && gui->liChalls && gui->liCollect);
    EXPECT_EQ(gui->liChamps->getItemCount(), 0u);
    EXPECT_EQ(gui->liChalls->getItemCount(), 0u);
    EXPECT_EQ(gui->liCollect->getItemCount(), 0u);
    EXPECT_TRUE(gui->bGuiReady);
}

TEST_F(GameGui, OutOfRangeRulesInTheSettingsSelectTheNearestItem)
{
    GameSetup& g = app->pSet->gui;
    // Covers both ends of the ranges: 17 and 99 lie far above, -2 below, and damage type 3 just
    // one past its last item, 2.
    g.boost_type = 17, g.flip_type = -2, g.damage_type = 3, g.rewind_type = 99;
    app->pSet->graphs_type = 400;
    gui->InitGui();
    // Must stay below InitGui: the table copies the settings as they are now, already limited.
    // Built earlier it would hold 17 or -2 and the last check of the loop would fail.
    const struct
    {
        const char* combo;
        int value, item;
    } cases[] = {{"CmbBoost", g.boost_type, 3},   {"CmbFlip", g.flip_type, 0},
                 {"CmbDamage", g.damage_type, 2}, {"CmbRewind", g.rewind_type, 2},
                 {"CmbGraphsType", app->pSet->graphs_type, 13}};
    for (const auto& c : cases)
    {
        ComboBinder& cb = gui->Cb(c.combo);
        ASSERT_TRUE(cb.combo) << c.combo;
        // With nothing selected MyGUI returns ITEM_NONE, a huge index, so an unselected combo box
        // fails here too.
        EXPECT_EQ(cb.combo->getIndexSelected(), size_t(c.item)) << c.combo;
        EXPECT_EQ(c.value, c.item) << c.combo << ": the setting itself is limited";
    }
    EXPECT_EQ(gui->valGraphsType->getCaption().asUTF8(), "13");
}

TEST_F(GameGui, NetworkPageShowsTheNetworkSettingsAndKeepsOnlyValidPorts)
{
    Settings& s = *app->pSet;
    s.nickname = "Racer";
    s.master_server_port = 5000;
    gui->InitGui();
    ASSERT_TRUE(gui->edNetNick && gui->edNetServerPort && gui->listNetGames && gui->listNetPlayers);
    EXPECT_EQ(gui->edNetNick->getCaption().asUTF8(), "Racer");
    EXPECT_EQ(gui->edNetServerPort->getCaption().asUTF8(), "5000");
    EXPECT_EQ(gui->listNetGames->getColumnCount(), 10u);
    EXPECT_EQ(gui->listNetPlayers->getColumnCount(), 5u);
    ASSERT_TRUE(gui->listNetEnd);
    EXPECT_EQ(gui->listNetEnd->getColumnCount(), 6u);

    // 70000 lies above 65535, the highest port, and "12a" is no whole number; the setting has to
    // end with the last text, 6001.
    for (const char* typed : {"70000", "12a", "6001"})
    {
        gui->edNetServerPort->setCaption(typed);
        // Setting a caption from code does not raise MyGUI's text change event, so it is fired by
        // hand as typing would.
        gui->edNetServerPort->eventEditTextChange(gui->edNetServerPort);
    }
    EXPECT_EQ(s.master_server_port, 6001);
    gui->edNetNick->setCaption("Other");
    gui->edNetNick->eventEditTextChange(gui->edNetNick);
    EXPECT_EQ(s.nickname, "Other");
}

TEST_F(GameGui, DrivingAidsSteeringSetsAndPlayerTabs)
{
    Settings& s = *app->pSet;
    gui->InitGui();
    ASSERT_TRUE(gui->btCarABS && gui->btCarTCS);

    //  a challenge that forbids the aids keeps them as they are
    const auto& challs = app->sc->data->challs->all;
    // Searched for in the shipped list instead of using a fixed number, so reordering the
    // challenges does not break the test. The assertion guards the index computed from the
    // iterator below.
    const auto noAbs = std::find_if(challs.begin(), challs.end(), [](const auto& c) { return !c.abs; });
    ASSERT_NE(noAbs, challs.end()) << "a shipped challenge forbids ABS";
    struct Case
    {
        int challenge;
        bool flips;
    };
    // First the challenge without ABS, where the click must change nothing, then -1 for no
    // challenge, where it must toggle.
    for (const Case c : {Case{int(noAbs - challs.begin()), false}, Case{-1, true}})
    {
        s.game.chall_num = c.challenge;
        const bool abs = s.abs;
        gui->btCarABS->eventMouseButtonClick(gui->btCarABS);
        EXPECT_EQ(s.abs, c.flips ? !abs : abs) << c.challenge;
        // Holds for the refused click as well: the button must show the setting, not its own
        // toggled state.
        EXPECT_EQ(gui->btCarABS->getStateSelected(), s.abs);
    }

    //  the steering tab picks the set the four sliders edit; the resets restore them
    auto* tires = win->gui->findWidget<MyGUI::TabControl>("tabCarTires", false);
    ASSERT_TRUE(tires);
    tires->eventTabChangeSelect(tires, 2);
    // The binder keeps a pointer to the value it edits, so choosing tab 2 has to point it at
    // element 2 of each array.
    EXPECT_EQ(gui->Sv("SSSEffect").pFloat, &s.sss_effect[2]);
    EXPECT_EQ(gui->Sv("SteerRangeSurf").pFloat, &s.steer_range[2]);
    // Values unlike the defaults go into all three sets, so the checks below show that the resets
    // restore every set and not just the open tab's.
    s.sss_effect = {0.1f, 0.1f, 0.1f}, s.sss_velfactor = {0.2f, 0.2f, 0.2f};
    s.steer_range = {0.5f, 0.5f, 0.5f}, s.steer_sim_easy = s.steer_sim_normal = 0.4f;
    for (const char* n : {"SSSReset", "SteerReset"})
    {
        auto* b = win->gui->findWidget<MyGUI::Button>(n, false);
        ASSERT_TRUE(b) << n;
        b->eventMouseButtonClick(b);
    }
    EXPECT_EQ(s.sss_effect, (std::array<float, 3>{0.574f, 0.65f, 0.3f}));
    EXPECT_EQ(s.sss_velfactor, (std::array<float, 3>{0.626f, 0.734f, 0.3f}));
    EXPECT_EQ(s.steer_range, (std::array<float, 3>{1.f, 0.76f, 0.9f}));
    EXPECT_FLOAT_EQ(s.steer_sim_easy, 0.71f);
    EXPECT_FLOAT_EQ(s.steer_sim_normal, 1.f);
    // A reset changes the value behind the slider, so the text beside it has to be refreshed too.
    EXPECT_EQ(gui->Sv("SteerRangeSurf").text->getCaption().asUTF8(), gui->Sv("SteerRangeSurf").ValueText());

    //  player tabs: a player's car is chosen in the list; a tab past the cars hides it
    ASSERT_TRUE(gui->tabPlayer && gui->carList);
    ASSERT_GT(gui->carList->getItemCount(), 2u);
    // Drops the seven characters in front of the name, the length of a MyGUI colour tag such as
    // #80FF00.
    const std::string second = gui->carList->getItemNameAt(1).asUTF8().substr(7);
    s.gui.car[1] = second;
    gui->OnPlayerTab(gui->tabPlayer, 1);
    EXPECT_EQ(gui->carPlayerTab, 1);
    EXPECT_EQ(gui->carList->getIndexSelected(), 1u);
    EXPECT_EQ(gui->selectedCar, second);
    if (gui->tabPlayer2) EXPECT_EQ(gui->tabPlayer2->getIndexSelected(), 1u);
    // There are six cars, with indices 0 to 5, so tab 6 is the first without one; it exists only
    // when the control has at least seven tabs.
    if (gui->tabPlayer->getItemCount() > 6)
    {
        const std::array<std::string, 6> cars = s.gui.car;
        gui->OnPlayerTab(gui->tabPlayer, 6);
        EXPECT_FALSE(gui->carList->getVisible());
        EXPECT_EQ(s.gui.car, cars) << "a tab past the players changes no car";
    }
    EXPECT_EQ(win->Errors(), errorsBefore) << "see " << win->logPath;
}
