/*
 * Runs the main menus, the game window's tabs and title, the local player count, the start of a
 * race and the hint pages. pSet->menu holds the current page; the menu handlers write it first and
 * call ToggleGui afterwards. UpdateGameModeTitle works the caption out afresh from the network
 * client, the mode and the player count. OnNewGame closes the menu only once the App has accepted
 * the new game; otherwise ShowTrackMissing reports the track.
 */
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/hints/Hints.h"
#include "game/gui/GuiModes.h"
#include "common/TrackDir.h"
#include "common/gui/MessageBox.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "common/gui/ColourScales.h"
#include "network/P2PGameClient.h"
#include <MyGUI.h>
#include <cstdio>

void CGui::InitMainMenu()
{
    BaseApp& a = *pApp;
    // Panel i and button i share an index, and OnMainMenuButton later recognises a button by its
    // position in these arrays. The array's size sets how many names are tried: PanMenu0, PanMenu1
    // and so on.
    auto find = [&](const std::string& pan, const std::string& btn, auto& pans, auto& btns)
    {
        for (size_t i = 0; i < pans.size(); ++i)
        {
            pans[i] = Find<MyGUI::Widget>(pan + std::to_string(i));
            btns[i] = Find<MyGUI::Widget>(btn + std::to_string(i));
            if (btns[i]) btns[i]->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnMainMenuButton);
        }
    };
    find("PanMenu", "BtnMenu", a.panMenu, a.btnMenu);
    find("PanSetup", "BtnSetup", a.panSetup, a.btnSetup);
    find("PanGames", "BtnGames", a.panGames, a.btnGames);

    const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
    for (MyGUI::Window* w : {a.mWndMainMenu, a.mWndMainSetup, a.mWndMainGames})
        if (w)
            w->setPosition(int((view.width - w->getWidth()) * 0.5f),
                           int((view.height - w->getHeight()) * 0.5f));

    if (auto* diff = Find<MyGUI::ComboBox>("DiffList"))
    {
        diff->eventComboChangePosition += MyGUI::newDelegate(this, &CGui::comboDiff);
        diff->removeAllItems();
        for (int j = 1; j <= DifficultyLevels; ++j)
            diff->addItem(vl::ColorDiff(j) + MyGUI::LanguageManager::getInstance().replaceTags(
                                                 "#{Diff" + std::to_string(j) + "}"));
        // Item 0 shows Diff1, so the stored difficulty is one below the tag's number. The clamp
        // keeps a setting outside the list from selecting an absent item: -3 gives 0.
        diff->setIndexSelected(std::clamp(pSet->difficulty, 0, DifficultyLevels - 1));
    }
    if (auto* sim = Find<MyGUI::ComboBox>("SimList"))
    {
        sim->eventComboChangePosition += MyGUI::newDelegate(this, &CGui::comboSim);
        sim->removeAllItems();
        auto& lang = MyGUI::LanguageManager::getInstance();
        const std::pair<const char*, std::string> modes[] = {
            {"easy", vl::ColorDiff(1) + lang.replaceTags("#{Diff2}")},
            {"normal", vl::ColorDiff(4) + lang.replaceTags("#{Diff3}")}};
        // Lowercases a copy, so "Normal" in the settings selects item 2 - 1 = 1 while the setting
        // keeps its spelling. An unknown mode selects nothing.
        std::string mode = pSet->gui.sim_mode;
        for (char& c : mode) c = char(std::tolower(c));
        for (const auto& m : modes)
        {
            sim->addItem(m.second);
            if (mode == m.first) sim->setIndexSelected(sim->getItemCount() - 1);
        }
    }
}

void CGui::OnMainMenuButton(MyGUI::Widget* sender)
{
    BaseApp& a = *pApp;
    // Missing buttons are null in the arrays, so without the sender test a null sender would match
    // the first missing one.
    auto is = [&](auto& btns, int i) { return sender && btns[i] == sender; };
    int& menu = pSet->menu;
    for (int i = 0; i < 4; ++i)
        if (is(a.btnMenu, i))
        {
            pSet->ymain = i;
            menu = std::array<int, 4>{MenuSetup, MenuReplays, MenuHelp, MenuOptions}[i];
            ToggleGui(false);
            return;
        }
    for (int i = 0; i < 5; ++i)
        if (is(a.btnSetup, i))
        {
            pSet->ySetup = i;
            if (i == 0) menu = MenuGames;
            if (i == 1) menu = MenuHowToPlay;
            if (i == 4) menu = MenuMain;
            ToggleGui(false);
            return;
        }
    // games menu: the page to open, its tab and the row to mark
    static const int games[7][2] = {{MenuSingle, TabTracks},       {MenuSingle, TabSplit},
                                    {MenuSingle, TabNetwork},      {MenuTutorial, TabCareer},
                                    {MenuChampionship, TabCareer}, {MenuChallenge, TabCareer},
                                    {MenuCollection, TabCareer}};
    for (int i = 0; i < 8; ++i)
        if (is(a.btnGames, i))
        {
            if (i == 7)
            {
                menu = MenuSetup;
                ToggleGui(false);
            }
            else
            {
                // The button's number is also the table index: button 3 opens MenuTutorial on
                // TabCareer and marks row 3. Button 7 has no table row, so it is handled before.
                GuiShortcut(games[i][0], games[i][1], -1, i);
                if (i == 6) ToggleGui(false);
            }
            return;
        }
}

void CGui::OnGameTabChanged(MyGUI::TabControl* control, size_t tab)
{
    if (!control) return;
    if (control == pApp->mWndTabsGame)
    {
        if (tab == TabCars) UpdateCarList();
        if (pApp->mWndTrackFilter) pApp->mWndTrackFilter->setVisible(false);
    }
    if (tab == 0)
    {
        // Tab 0 works as a back button. Moving the selection to tab 1 means the window opens on a
        // real page the next time.
        if (control->getItemCount() > 1) control->setIndexSelected(1);
        const int m = pSet->menu;
        // Relies on the game modes lying together in the enum from MenuSingle to MenuCareer; a
        // mode placed outside that range would go back to MenuMain.
        pSet->menu = m >= MenuSingle && m <= MenuCareer ? MenuGames : MenuMain;
        ToggleGui(false);
    }
    else if (control == pApp->mWndTabsGame)
        UpdateGameModeTitle();
}

// Takes an exact count, or a minimum wish when n is negative: -2 raises a count of 1 to 2 but
// leaves a count of 3 alone. 0 ends as 1 through the clamp.
void CGui::SetLocalPlayers(int n)
{
    int& p = pSet->gui.local_players;
    if (n >= 0)
        p = n;
    else if (p == 1)
        p = -n;
    p = std::clamp(p, 1, 6);
    if (valLocPlayers) valLocPlayers->setCaption(std::to_string(p));
    UpdateGameModeTitle();
    // Tab j stands for the zero-based player j and shrinks to one pixel when that player is not
    // taking part; -1 lets MyGUI size it by its caption. With p = 2, tab 1 keeps its width and the
    // tabs from 2 on collapse.
    for (auto [tab, last] : {std::pair{tabPlayer, 7}, std::pair{tabPlayer2, 5}})
        if (tab)
            for (int j = 1; j <= last && j < int(tab->getItemCount()); ++j)
                tab->setButtonWidthAt(j, p > j ? -1 : 1);
}

void CGui::OnLocalPlayersButton(MyGUI::Widget* sender)
{
    int n = pSet->gui.local_players;
    if (sender && std::sscanf(sender->getName().c_str(), "btnPlayers%d", &n) != 1)
        n = pSet->gui.local_players;
    SetLocalPlayers(std::clamp(n, 1, 6));
}

void CGui::UpdateGameModeTitle()
{
    if (!pApp->mWndGame) return;
    // The peer count leaves out this player, hence the + 1: three connected peers make 4. With no
    // client, the open network tab gives 1 and anything else 0.
    int peers = 0;
    if (pApp->gameClient)
        peers = int(pApp->gameClient->getPeerCount()) + 1;
    else if (pApp->mWndTabsGame && pApp->mWndTabsGame->getIndexSelected() == TabNetwork)
        peers = 1;
    const ModeTitle t = GameModeTitle(peers, pSet->menu, pSet->gui.local_players);
    pApp->mWndGame->setCaption(MyGUI::LanguageManager::getInstance().replaceTags(t.caption));
    pApp->mWndGame->setColour(MyGUI::Colour(t.r, t.g, t.b, 1.f));
}

void CGui::ClearCareerEvent()
{
    pSet->gui.champ_num = -1;
    pSet->gui.chall_num = -1;
    pSet->gui.collect_num = -1;
}

bool CGui::IsChallengeMode() const
{
    return pSet->menu == MenuChallenge;
}
bool CGui::IsCollectionMode() const
{
    return pSet->menu == MenuCollection;
}

void CGui::OnNewGame(MyGUI::Widget*)
{
    // A race from a tab before TabCareer, or one over the network, must not count for a career
    // event chosen earlier. The comparison depends on the order of the tabs.
    if ((pApp->mWndGame && pApp->mWndGame->getVisible() && pApp->mWndTabsGame &&
         pApp->mWndTabsGame->getIndexSelected() < TabCareer) ||
        pApp->gameClient)
        ClearCareerEvent();
    if (!pApp->NewGame(true, false))
    {
        ShowTrackMissing(); // the menu stays, with the reason on top
        return;
    }
    pApp->guiShown = false;
    for (MyGUI::Widget* w : {(MyGUI::Widget*)pApp->mWndOpts, (MyGUI::Widget*)pApp->mWndRplControls,
                             (MyGUI::Widget*)pApp->mWndRplLessonText})
        if (w) w->setVisible(false);
    ToggleGui(false);
    if (quitButton) quitButton->setVisible(false);
    pApp->UpdateMouseCapture();
    if (toolTip) toolTip->setVisible(false);
}

void CGui::ShowTrackMissing()
{
    ClearCareerEvent();
    const GameSetup& g = pSet->gui;
    auto& lang = MyGUI::LanguageManager::getInstance();
    const std::string text = lang.replaceTags("#{TrackNotFound}") + "\n" + g.track +
                             (g.track_user ? " *" + lang.replaceTags("#{TweakUser}") + "*" : "") + "\nPath: " +
                             ::TrackDir(g.track, g.track_user);
    LogO("!Error: the race can't start: " + text);
    // toTagsString doubles each #, so a track name holding one is shown as it is and not read as a
    // colour tag. The log above gets the plain text.
    MyGUI::Message::Create("Message", lang.replaceTags("#{Track}"), MyGUI::TextIterator::toTagsString(text),
                           MyGUI::MessageBoxStyle::Ok | MyGUI::MessageBoxStyle::IconError, "Overlapped", true);
}

void CGui::SetTrackFromList()
{
    pSet->gui.track = chosenTrack;
    pSet->gui.track_user = chosenTrackUser;
    if (pApp->netMode == 1 && pApp->gameClient) PublishGameInfo(); // the peers see the new track
}

void CGui::OnHintPage(MyGUI::Widget* sender)
{
    // Going back adds HintCount - 1 instead of subtracting 1, so the sum can't turn negative: with
    // 10 hints, back from 0 gives 9 % 10 = 9, and forwards from 9 gives 0.
    if (sender) hintIndex = (hintIndex + (sender->getName() == "btnHintPrev" ? HintCount - 1 : 1)) % HintCount;
    if (!edHintTitle) return;
    auto& lang = MyGUI::LanguageManager::getInstance();
    // hintIndex is the position in the reading order and n the hint found there: the title goes by
    // position, the text and the image by n.
    const int n = HintOrder[size_t(hintIndex)];
    edHintTitle->setCaption(lang.replaceTags(HintTitleText(hintIndex)));
    if (edHintText) edHintText->setCaption(lang.replaceTags(HintTextTag(n)));
    SetIconImage(imgHint, n);
}

void CGui::OnHintOpen(MyGUI::Widget* sender)
{
    GuiShortcut(MenuOptions, sender && sender->getName() == "btnHintInput" ? 2 : 1, 0, -1);
    if (pApp->mWndWelcome) pApp->mWndWelcome->setVisible(false);
}

void CGui::OnHintClose(MyGUI::Widget* sender)
{
    // Can open the window as well: a sender named OpenWelcome shows it, while another one, or
    // null, hides it.
    if (pApp->mWndWelcome) pApp->mWndWelcome->setVisible(sender && sender->getName() == "OpenWelcome");
}

void CGui::OnHowToBack(MyGUI::Widget*)
{
    pSet->menu = MenuSetup;
    ToggleGui(false);
}

void CGui::OnNetEndClose(MyGUI::Widget*)
{
    if (pApp->mWndNetEnd) pApp->mWndNetEnd->setVisible(false);
    pApp->guiShown = true;
    ToggleGui(false);
}
