/*
 * Shows the widgets of the games page that belong to the current menu mode. UpdateGamesPage
 * derives visibility, colours, tab title and tab widths from pSet->menu, so it can be called again
 * after any change of mode. The info text is kept by UpdateGamesInfoText, which both
 * UpdateGamesPage and the info button's handler call.
 */
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiGamesPage.h"
#include "game/gui/GuiModes.h"
#include "common/gui/MultiList2.h"
#include "common/settings/Settings.h"
#include <MyGUI.h>

// The text is refreshed before the box appears, so it opens with the text of the current mode.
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
    // Relies on the order of the menu values: the event modes must lie together from MenuTutorial
    // to MenuCareer. A value added between them counts as an event mode too.
    const bool G = m >= MenuTutorial && m <= MenuCareer;
    auto show = [](MyGUI::Widget* w, bool v)
    {
        if (w) w->setVisible(v);
    };
    auto colour = [](MyGUI::Widget* w, float r, float g, float b)
    {
        if (w) w->setColour(MyGUI::Colour(r, g, b, 1.f));
    };
    // These four pointers tell whether the page's widgets have been found. The helpers accept
    // null, so other widgets may still be missing.
    if (liChamps && tabChamp && btChampStart && btCollectStart)
    {
        show(btnNewGame1, !G);
        show(imgTut, m == MenuTutorial), show(btTutStart, m == MenuTutorial);
        if (m == MenuTutorial)
            colour(panCh, 0.9f, 0.8f, 0.7f);
        else if (m == MenuChampionship)
            colour(panCh, 0.7f, 0.9f, 0.8f);
        else
            colour(panCh, 0.77f, 0.75f, 0.92f);
        show(tabChamp, m == MenuChampionship), show(imgChamp, m == MenuChampionship);
        show(btChampStart, m == MenuChampionship);
        show(liChamps, m == MenuTutorial || m == MenuChampionship);
        if (m == MenuTutorial)
            colour(liChamps, 0.85f, 0.8f, 0.75f);
        else
            colour(liChamps, 0.75f, 0.8f, 0.85f);
        for (MyGUI::Widget* w : {(MyGUI::Widget*)tabChall, (MyGUI::Widget*)imgChall, (MyGUI::Widget*)btChallStart,
                                 (MyGUI::Widget*)liChalls})
            show(w, m == MenuChallenge);
        colour(liChalls, 0.74f, 0.7f, 0.82f);
        for (MyGUI::Widget* w : {(MyGUI::Widget*)imgCollect, (MyGUI::Widget*)btCollectStart,
                                 (MyGUI::Widget*)tabCollect, (MyGUI::Widget*)liCollect})
            show(w, m == MenuCollection);
        colour(liCollect, 0.7f, 0.6f, 0.8f);
        show(imgCareer, m == MenuCareer);
        for (MyGUI::ImageBox* img : imgTrk) show(img, false);
        for (MyGUI::Widget* w : {(MyGUI::Widget*)imgTrkBig, (MyGUI::Widget*)txColDetail0, (MyGUI::Widget*)txColDetail1})
            show(w, m == MenuCollection);
        UpdateGamesInfoText();
        show(btChRestart, false);
    }
    const char* title = m == MenuCollection     ? "#C080FF#{Collection}"
                        : m == MenuCareer       ? "#FF8080#{Career}"
                        : m == MenuChallenge    ? "#C0C0FF#{Challenge}"
                        : m == MenuChampionship ? "#B0FFB0#{Championship}"
                                                : "#FFC020#{Tutorial}";
    const bool visible = a.guiShown && m > MenuGames && (m == MenuSingle || G);
    show(a.mWndGame, visible);
    MyGUI::TabControl* t = a.mWndTabsGame;
    // The rest concerns only the tabs of a window that is on screen; a hidden one is brought up to
    // date by a call made once it is visible.
    if (!visible || !t) return;
    UpdateGameModeTitle();
    // The career tab carries the title of whichever event mode is open, so it is renamed on each
    // call.
    if (t->getItemCount() > TabCareer)
        t->setItemNameAt(TabCareer, MyGUI::LanguageManager::getInstance().replaceTags(title));
    const GamesPageTabs tabs = GamesPageTabsFor(m, pSet->yGames, int(t->getIndexSelected()), int(t->getItemCount()));
    // Tabs are narrowed and not removed, because removing one would shift the indices that other
    // code uses. A width of 1 makes the button all but vanish and -1 returns it to automatic
    // width. Index 0 is left alone.
    for (size_t i = 1; i < tabs.shown.size(); ++i) t->setButtonWidthAt(i, tabs.shown[i] ? -1 : 1);
    // The selection is touched only when it differs from the wanted tab and that tab exists.
    if (tabs.selected != int(t->getIndexSelected()) && size_t(tabs.selected) < t->getItemCount())
        t->setIndexSelected(size_t(tabs.selected));
    if (vSubTabsGame.size() > TabPaints && vSubTabsGame[TabPaints])
    {
        MyGUI::TabControl* sub = vSubTabsGame[TabPaints];
        // In these three modes the sub tabs 1 and 3 are collapsed by the same width trick; in the
        // others they get their automatic width back.
        const bool collapse = m == MenuTutorial || m == MenuChampionship || m == MenuCollection;
        for (size_t i : {size_t(1), size_t(3)})
            if (i < sub->getItemCount()) sub->setButtonWidthAt(i, collapse ? 1 : -1);
    }
}

// The text depends on the menu and on both page numbers, so this has to be called after a change
// of any of them.
void CGui::UpdateGamesInfoText()
{
    if (edGameInfo)
        edGameInfo->setCaption(MyGUI::LanguageManager::getInstance().replaceTags(
            GamesInfoText(pSet->menu, pSet->ySetup, pSet->yGames)));
}

