// Starting career events from their pages, and the buttons of the stage and end windows.
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiModes.h"
#include "common/career/CareerLists.h"
#include "common/data/DataSets.h"
#include "common/gui/MultiList2.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include <MyGUI.h>

namespace
{
// The event index of a list's selected row, or -1.
int SelectedIndex(MyGUI::MultiList2* li, size_t count)
{
    // No list, no selection and an index past the last row all end as -1, which the callers take
    // as nothing chosen.
    if (!li || li->getIndexSelected() == MyGUI::ITEM_NONE || li->getIndexSelected() >= li->getItemCount()) return -1;
    // The event's number is kept as data on column 0 and counts from 1, so the row's place in the
    // list does not matter. Among 5 events a 3 gives index 2, while 0, 6 or a row without data
    // give -1.
    const int* id = li->getSubItemDataAt<int>(0, li->getIndexSelected(), false);
    return id && *id >= 1 && size_t(*id) <= count ? *id - 1 : -1;
}
} // namespace

// Serves the start buttons of both the tutorial and the championship page. Of the three event
// numbers just one is set and the others become -1, so that the new game belongs to a single kind
// of event.
void CGui::ChampStart()
{
    const vl::DataSets* d = Data();
    const int u = d && d->champs ? SelectedIndex(liChamps, d->champs->all.size()) : -1;
    if (u < 0) return;
    pSet->gui.champ_num = u, pSet->gui.chall_num = -1, pSet->gui.collect_num = -1;
    // The menu's direction: the game started copies it, so its progress is the one driven.
    const bool rev = pSet->gui.champ_rev;
    LogO("|| Starting champ: " + std::to_string(u) + (rev ? " rev" : ""));
    auto& all = progress[rev ? 1 : 0].all;
    // With 5 stages, cur 5 means finished and starts again from 0, while cur 3 carries on with the
    // fourth stage. This has to be settled before OnNewGame starts the game.
    if (size_t(u) < all.size() && size_t(all[size_t(u)].cur) >= all[size_t(u)].tracks.size())
    {
        LogO("|| Was at 100%, restarting progress.");
        all[size_t(u)].cur = 0;
    }
    OnNewGame(nullptr);
}

// Follows the same steps as ChampStart, with the challenge list and progressL.
void CGui::ChallStart()
{
    const vl::DataSets* d = Data();
    const int u = d && d->challs ? SelectedIndex(liChalls, d->challs->all.size()) : -1;
    if (u < 0) return;
    pSet->gui.champ_num = -1, pSet->gui.chall_num = u, pSet->gui.collect_num = -1;
    const bool rev = pSet->gui.champ_rev;
    LogO("|] Starting chall: " + std::to_string(u) + (rev ? " rev" : ""));
    auto& all = progressL[rev ? 1 : 0].all;
    if (size_t(u) < all.size() && size_t(all[size_t(u)].cur) >= all[size_t(u)].tracks.size())
    {
        LogO("|] Was at 100%, restarting progress.");
        all[size_t(u)].cur = 0;
    }
    OnNewGame(nullptr);
}

// Progress is left alone here, even for a collection already driven; clearing it is up to the
// restart button.
void CGui::CollectStart()
{
    const vl::DataSets* d = Data();
    const int u = d && d->colls ? SelectedIndex(liCollect, d->colls->all.size()) : -1;
    if (u < 0) return;
    pSet->gui.champ_num = -1, pSet->gui.chall_num = -1, pSet->gui.collect_num = u;
    LogO("|| Starting collection: " + std::to_string(u));
    OnNewGame(nullptr);
}

bool CGui::ChallengeAllowsCar(const std::string& car) const
{
    const vl::DataSets* d = Data();
    const int u = d && d->challs ? SelectedIndex(liChalls, d->challs->all.size()) : -1;
    // With no challenge selected or no car data, no car is ruled out. An index of 0 or more is
    // only possible with d set, so d->cars is not read through a null pointer.
    return u < 0 || !d->cars || d->challs->all[size_t(u)].cars.IsAllowed(*d->cars, car);
}

bool CGui::CollectionAllowsCar(const std::string& car) const
{
    const vl::DataSets* d = Data();
    const int u = d && d->colls ? SelectedIndex(liCollect, d->colls->all.size()) : -1;
    // The same rule as for challenges, applied to the selected collection.
    return u < 0 || !d->cars || d->colls->all[size_t(u)].cars.IsAllowed(*d->cars, car);
}

// Looks at pSet->game, the game being played, and not at the menu's choice in pSet->gui. The false
// asks for the texts shown before a stage, not for its results.
void CGui::ShowStageWindow()
{
    if (pSet->game.champ_num >= 0 && pApp->mWndChampStage)
    {
        ChampFillStageInfo(false);
        pApp->mWndChampStage->setVisible(true);
        pApp->UpdateMouseCapture();
    }
    if (pSet->game.chall_num >= 0 && pApp->mWndChallStage)
    {
        ChallFillStageInfo(false);
        pApp->mWndChallStage->setVisible(true);
        pApp->UpdateMouseCapture();
    }
}

void CGui::ChampStageBack()
{
    if (pApp->mWndChampStage) pApp->mWndChampStage->setVisible(false);
    // The flag is forced to true first, so ToggleGui starts from the same state whatever it was
    // before.
    pApp->guiShown = true;
    ToggleGui(false);
}

void CGui::ChallStageBack()
{
    if (pApp->mWndChallStage) pApp->mWndChallStage->setVisible(false);
    pApp->guiShown = true;
    ToggleGui(false);
}

// Both end windows lead back to the menu: the event is over.
void CGui::ChampEndClose()
{
    if (pApp->mWndChampEnd) pApp->mWndChampEnd->setVisible(false);
    pApp->guiShown = true;
    ToggleGui(false);
}

void CGui::ChallEndClose()
{
    if (pApp->mWndChallEnd) pApp->mWndChallEnd->setVisible(false);
    pApp->guiShown = true;
    ToggleGui(false);
}

// One handler serves all these buttons and tells them apart by widget name, so renaming a button
// in the layout also needs a change here. An unknown name is logged and does nothing else.
void CGui::OnCareerButton(MyGUI::Widget* sender)
{
    if (!sender) return;
    const std::string& n = sender->getName();
    if (n == "btnTutStart" || n == "btnChampStart") ChampStart();
    else if (n == "btnChallStart") ChallStart();
    else if (n == "btnCollectStart") CollectStart();
    else if (n == "btnChRestart" || n == "btnCollectRestart") ResetSelectedProgress();
    else if (n == "btnChampStageStart") ChampStageNext();
    else if (n == "btnChampStageBack") ChampStageBack();
    else if (n == "btnChampEndClose") ChampEndClose();
    else if (n == "btnChallStageStart") ChallStageNext();
    else if (n == "btnChallStageBack") ChallStageBack();
    else if (n == "btnChallEndClose") ChallEndClose();
    else LogO("!Career: no action for button " + n);
}
