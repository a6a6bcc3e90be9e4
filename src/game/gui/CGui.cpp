/*
 * Keeps the menu's windows, tabs and lists in step with the settings and the App's state.
 * Shortcuts and list steps change the selection, then call the page's own handler or ToggleGui so
 * that the details follow. ToggleGui is the common end of most changes: it derives what is visible
 * from guiShown and the chosen menu. A rebuild drops all widget handles, destroys the widgets and
 * builds them again, while the named binders live on and are bound anew.
 */
#include "game/gui/CGui.h"
#include "game/replay/ReplayPage.h"
#include "game/app/App.h"
#include "game/gui/GuiModes.h"
#include "game/gui/GuiOptionCombo.h"
#include "game/hud/Hud.h"
#include "common/settings/Settings.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/MultiList2.h"
#include "sound/SoundScriptManager.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>
#include <SDL_keycode.h>

CGui::CGui(App* app) : pApp(app), pSet(app->pSet), pGameSim(app->gameSim.get())
{
    assert(app && app->pSet);
}

CGui::~CGui() = default;

// The binder is made on the first request for its name and kept behind a pointer, so the reference
// stays good across GUI rebuilds. Ck and Cb work the same way.
SliderValue& CGui::Sv(const std::string& name)
{
    auto& p = sliders[name];
    if (!p) p = std::make_unique<SliderValue>();
    return *p;
}

Check& CGui::Ck(const std::string& name)
{
    auto& p = checks[name];
    if (!p) p = std::make_unique<Check>();
    return *p;
}

ComboBinder& CGui::Cb(const std::string& name)
{
    auto& p = combos[name];
    if (!p) p = std::make_unique<ComboBinder>();
    return *p;
}

void CGui::GuiUpdate()
{
    if (pGuiCom) pGuiCom->UpdateKeyFocus();
    // The rebuild runs before the other checks, so they work on the new widgets. Both flags are
    // cleared before it, so a request made during the rebuild is kept for the next update.
    if (rebuildRequested || (pGuiCom && pGuiCom->guiReinit))
    {
        rebuildRequested = false;
        if (pGuiCom) pGuiCom->guiReinit = false;
        RebuildGui();
    }
    if (pGuiCom) pGuiCom->TrackListSortCheck();
    TweakReloadDone();
    ShowPerfReport();
    // A click on a column header shows up here as a changed sort. It is stored in the settings
    // first, then the list is refreshed.
    if (carList && CGuiCom::ListSortChanged(carList))
    {
        pSet->cars_sort = int(carList->sortColumn);
        pSet->cars_sortup = carList->sortUp;
        UpdateCarList();
    }
}

void CGui::RebuildGui()
{
    // Binders fire only while this is set, so tearing the widgets down cannot write values into
    // the settings.
    bGuiReady = false;
    // Every handle goes before the widgets do, so that nothing run while they are
    // destroyed, or after, can reach one; the list of roots is empty from here on.
    std::vector<MyGUI::Widget*> roots;
    roots.swap(pApp->layoutRoots);
    ResetWidgetHandles();
    UnbindBinders();
    if (pGuiCom) pGuiCom->ForgetWidgets(), pGuiCom->btnQuit = nullptr;
    if (pMyGui) pMyGui->destroyWidgets(roots);
    InitGui();
    pApp->windowResized = true;
    // setIndexSelected needs an existing tab, so index 3 is chosen only when there are at least
    // four.
    if (pApp->mWndTabsOpts && pApp->mWndTabsOpts->getItemCount() > 3) pApp->mWndTabsOpts->setIndexSelected(3);
}

// Only the links to widgets are cut; the binder objects stay in their maps, so references from Sv,
// Ck and Cb remain valid.
void CGui::UnbindBinders()
{
    for (auto& [name, s] : sliders) s->slider = nullptr, s->text = nullptr, s->edit = nullptr;
    for (auto& [name, c] : checks) c->button = nullptr;
    for (auto& [name, c] : combos) c->Unbind();
}

void CGui::GuiShortcut(int menu, int tab, int subTab, int gamesRow)
{
    // A subTab of -1 asks for the next sub tab, which makes sense only when the page is already
    // open. From a hidden GUI or another menu it becomes -2, which matches no case below, so the
    // first press just opens the page. This must come before guiShown and the menu are changed.
    if (subTab == -1 && (!pApp->guiShown || (menu != MenuKeep && menu != pSet->menu))) subTab = -2;
    pApp->guiShown = true;
    if (menu != MenuKeep)
    {
        pSet->menu = menu;
        if (menu == MenuSingle)
        {
            if (tab == TabTracks || tab == TabCareer || tab == TabNetwork)
                SetLocalPlayers(1), pApp->SetGamesMenuRow(gamesRow);
            else if (tab == TabSplit)
                SetLocalPlayers(-2), pApp->SetGamesMenuRow(gamesRow);
        }
    }
    MyGUI::TabControl* tc = pApp->mWndTabsGame;
    std::vector<MyGUI::TabControl*>* subs = &vSubTabsGame;
    switch (pSet->menu)
    {
    case MenuReplays:
        tc = pApp->mWndTabsRpl, subs = nullptr;
        break;
    case MenuHelp:
        tc = pApp->mWndTabsHelp, subs = nullptr;
        break;
    case MenuOptions:
        tc = pApp->mWndTabsOpts, subs = &vSubTabsOptions;
        break;
    case MenuMaterials:
        tc = pApp->mWndTabsMat, subs = &vSubTabsMat;
        break;
    default:
        break;
    }
    // With no tab asked for, or no tab control built, the menu window alone is shown.
    if (tab < 0 || !tc)
    {
        ToggleGui(false);
        return;
    }
    // The old tab is read before the new one is set, as only a repeated shortcut to the same tab
    // steps its sub tabs.
    const size_t was = tc->getIndexSelected();
    if (size_t(tab) < tc->getItemCount()) tc->setIndexSelected(tab);
    ToggleGui(false);
    if (!subs || size_t(tab) >= subs->size() || !(*subs)[tab]) return;

    MyGUI::TabControl* sub = (*subs)[tab];
    const int count = int(sub->getItemCount());
    if (count == 0) return;
    if (was == size_t(tab) && subTab == -1)
    {
        // Going back is done by adding count - 1, which avoids a negative remainder. With 4 sub
        // tabs, a step from 3 goes to (3 + 1) % 4 = 0, and with shift from 0 to (0 + 3) % 4 = 3.
        const int step = pApp->shiftHeld ? count - 1 : 1;
        const int next = (int(sub->getIndexSelected()) + step) % count;
        // A sub tab with a button 10 wide or less is not entered; the selection then stays where
        // it was.
        if (sub->getButtonWidthAt(next) > 10) sub->setIndexSelected(next);
    }
    else if (subTab >= 0)
        sub->setIndexSelected(std::min(subTab, count - 1));
    // The handler is called directly, so the page is refreshed even when the selected sub tab did
    // not change.
    if (!sub->eventTabChangeSelect.empty()) sub->eventTabChangeSelect(sub, sub->getIndexSelected());
    ToggleGui(false);
}

// Moves the selection by step, wrapping at both ends, and returns the new row. The result is also
// 0 for a null or empty list, so callers that need a real row check the count first.
int CGui::ListStep(MyGUI::MultiList2* list, int step, int visibleRows)
{
    if (!list) return 0;
    const int count = int(list->getItemCount());
    if (count == 0) return 0;
    // A step as long as the list goes to the first row. This also keeps the sum below from turning
    // negative, even with nothing selected.
    if (count == 1 || std::abs(step) >= count)
    {
        list->setIndexSelected(0);
        return 0;
    }
    const size_t sel = list->getIndexSelected();
    const int cur = sel == MyGUI::ITEM_NONE ? -1 : int(sel);
    // With 10 rows, step 1 from row 9 gives 20 % 10 = 0, and step -1 from row 0 gives 9. With
    // nothing selected, cur is -1 and step 1 lands on row 0.
    const int row = (count + cur + step) % count;
    list->setIndexSelected(row);
    list->beginToItemAt(std::max(0, row - visibleRows));
    return row;
}

void CGui::ListNext(int step)
{
    if (!pApp->guiShown) return;
    if (pSet->menu == MenuReplays) // the replays page comes with its own list
    {
        if (pApp->replayPage) pApp->replayPage->SelectStep(step);
        return;
    }
    if (!pApp->mWndGame || !pApp->mWndGame->getVisible() || !pApp->mWndTabsGame) return;
    switch (pApp->mWndTabsGame->getIndexSelected())
    {
    case TabTracks:
        // An empty list is skipped, since ListStep would return 0 and the handler would take it
        // for a real row.
        if (trackList && trackList->getItemCount() > 0)
        {
            const int row = ListStep(trackList, step, 11);
            OnTrackListSelect(trackList, row);
        }
        break;
    case TabCars:
    {
        const int row = ListStep(carList, step, 5);
        UpdateCarDetails(carList, row);
        break;
    }
    case TabPaints: PaintListNext(step); break;
    case TabCareer:
    {
        // The career tab has three lists and the game mode decides which one moves. The handler
        // below is picked by the same pointer, so list and details cannot differ.
        MyGUI::MultiList2* li = IsCollectionMode() ? liCollect : IsChallengeMode() ? liChalls : liChamps;
        if (!li || li->getItemCount() == 0) break;
        const int row = ListStep(li, step, 8);
        if (li == liCollect) CollectionSelected(li, size_t(row));
        else if (li == liChalls) ChallengeSelected(li, size_t(row));
        else ChampionshipSelected(li, size_t(row));
        break;
    }
    case TabStages:
        if (liStages && liStages->getItemCount() > 0)
        {
            const int row = ListStep(liStages, step, 8);
            StageSelected(liStages, size_t(row));
        }
        break;
    case TabCareerInfo:
        // Only the sign counts here: any step moves one stage, and 0 goes back.
        if (step < 1) PrevStageTrack();
        else NextStageTrack();
        break;
    default:
        break;
    }
}

// With true the GUI is shown or hidden in turn; with false the state stays and everything is only
// brought up to date, which is how GuiShortcut uses it. It is meant to be called repeatedly.
void CGui::ToggleGui(bool toggleFirst)
{
    if (toggleFirst) pApp->guiShown = !pApp->guiShown;
    const bool shown = pApp->guiShown;
    const int menu = pSet->menu;
    // The volume is set on every call, so the sound is silent in the menu and returns to the
    // player's setting once the GUI is hidden.
    if (pGameSim && pGameSim->sound) pGameSim->sound->setMasterVolume(shown ? 0.f : pSet->vol_master);

    auto vis = [&](MyGUI::Widget* w, int m)
    {
        // As each window is tied to its own menu value, showing one hides the others, and a hidden
        // GUI hides them all.
        if (w) w->setVisible(shown && menu == m);
    };
    vis(pApp->mWndMainMenu, MenuMain);
    vis(pApp->mWndMainSetup, MenuSetup);
    vis(pApp->mWndMainGames, MenuGames);
    vis(pApp->mWndHowToPlay, MenuHowToPlay);
    vis(pApp->mWndReplays, MenuReplays);
    vis(pApp->mWndHelp, MenuHelp);
    vis(pApp->mWndOpts, MenuOptions);
    vis(pApp->mWndMaterials, MenuMaterials);
    // The filter window is only closed here, never opened, so it does not come back by itself with
    // the menu.
    if (!shown && pApp->mWndTrackFilter) pApp->mWndTrackFilter->setVisible(false);
    if (pApp->mWndGameInfo)
        pApp->mWndGameInfo->setVisible(pSet->champ_info && shown && (menu == MenuSetup || menu == MenuGames));

    UpdateGamesInfoText();
    UpdateCarList();
    if (pApp->hud)
        for (HudArrow& cup : pApp->hud->cups) cup.Hide(); // a won cup shows over the race, never over the menu
    if (!shown && pGuiCom) // the large previews are root widgets: they stay over the race unless hidden here
        for (MyGUI::ImageBox* img : {pGuiCom->imgPrv[2], pGuiCom->imgTer[2], pGuiCom->imgMini[2]})
            if (img) img->setVisible(false);
    // This relies on the help window's visibility set above. The documents are filled on the first
    // showing and the flag keeps later calls from doing it again.
    if (pApp->mWndHelp && pApp->mWndHelp->getVisible() && bHelpDocsPending)
    {
        bHelpDocsPending = false;
        FillDocs();
    }
    UpdateGamesPage();
    if (quitButton) quitButton->setVisible(shown);
    pApp->UpdateMouseCapture();
    if (!shown && toolTip) toolTip->setVisible(false);
    // The welcome window is one of the menu windows: it never stays over a race or a replay.
    if (!shown && pApp->mWndWelcome) pApp->mWndWelcome->setVisible(false);

    // Only the panel whose index equals the stored row is visible. An index outside the list hides
    // them all.
    for (int i = 0; i < int(pApp->panMenu.size()); ++i)
        if (pApp->panMenu[i]) pApp->panMenu[i]->setVisible(i == pSet->ymain);
    for (int i = 0; i < int(pApp->panSetup.size()); ++i)
        if (pApp->panSetup[i]) pApp->panSetup[i]->setVisible(i == pSet->ySetup);
    pApp->SetGamesMenuRow(-1);
}

