/*
 * Handles the menu's game pages: the info text, its show switch and the tabs that fit the current
 * mode. pSet->champ_info is the one state behind both the info box and the info window, and
 * pSet->menu decides which tabs can be used.
 */
#include "App.h"
#include "CGui.h"
#include "GuiModes.h"
#include "common/Settings.h"
#include <MyGUI.h>

void CGui::InitGamesTab()
{
    Ck("ChampRev").Init("ChampRev", &pSet->gui.champ_rev);
    Ck("Ch_All").Init("Ch_All", &pSet->ch_all);
    // The box may be absent from the layout, so each use checks for null. It has to be found
    // before UpdateGamesInfoText, which writes into it.
    edGameInfo = Find<MyGUI::EditBox>("edGameInfo", false);
    if (edGameInfo) edGameInfo->setVisible(pSet->champ_info);
    UpdateGamesInfoText();
    if (auto* b = Find<MyGUI::Button>("btnGameInfo", false))
        b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnGameInfo);
}

void CGui::OnGameInfo(MyGUI::Widget*)
{
    pSet->champ_info = !pSet->champ_info;
    UpdateGamesInfoText();
    if (edGameInfo) edGameInfo->setVisible(pSet->champ_info);
    if (pApp->mWndGameInfo) pApp->mWndGameInfo->setVisible(pSet->champ_info);
}

void CGui::UpdateGamesPage()
{
    BaseApp& a = *pApp;
    const int m = pSet->menu;
    // Relies on the game modes lying next to each other in the menu values, from MenuSingle to
    // MenuCareer.
    const bool game = a.guiShown && m >= MenuSingle && m <= MenuCareer;
    if (a.mWndGame) a.mWndGame->setVisible(game);
    if (!a.mWndTabsGame) return;
    // career tabs only in the career modes; the single-race tabs stay there too
    const bool career = m >= MenuTutorial && m <= MenuCareer;
    MyGUI::TabControl* t = a.mWndTabsGame;
    // Tabs are narrowed, not removed, so the indices stay the same: width 1 all but hides a button
    // and -1 brings back the default width.
    for (size_t i = TabCareer; i < t->getItemCount(); ++i) t->setButtonWidthAt(i, career ? -1 : 1);
    // Otherwise the page of a career tab would stay open with its button hidden.
    if (!career && t->getIndexSelected() >= TabCareer) t->setIndexSelected(TabTracks);
    if (game) UpdateGameModeTitle();
}

void CGui::UpdateGamesInfoText()
{
    if (edGameInfo)
        edGameInfo->setCaption(MyGUI::LanguageManager::getInstance().replaceTags(
            GamesInfoText(pSet->menu, pSet->ySetup, pSet->yGames)));
}

