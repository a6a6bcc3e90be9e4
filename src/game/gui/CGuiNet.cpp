// The multiplayer page: hosting, joining, the lobby's buttons and the edits.
// The page makes and deletes the App's two network clients.
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiNetPage.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "common/gui/MultiList2.h"
#include "network/P2PGameClient.h"
#include <MyGUI.h>

namespace
{
std::string Tr(const std::string& s)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(s);
}
// Drops the columns the list already has, so a repeated call doesn't double them. The colour code
// goes in front of the translated caption, outside the tag that Tr replaces.
template <size_t N> void AddColumns(MyGUI::MultiListBox* list, const std::array<NetColumn, N>& cols)
{
    list->removeAllColumns();
    for (const NetColumn& c : cols) list->addColumn(std::string(c.colour) + Tr(c.tag), c.width);
}
} // namespace

// Called from ResetWidgetHandles before the layouts are loaded. listNetEnd belongs here too,
// although InitNetEndWindow and not a layout creates it: it is a child of the results window and
// is destroyed with it.
void CGui::ResetNetHandles()
{
    tabNet = nullptr;
    listNetGames = listNetPlayers = nullptr;
    btNetRefresh = btNetJoin = btNetCreate = btNetDirect = btNetReady = btNetLeave = nullptr;
    edNetGameName = edNetPassword = edNetChat = edNetChatMsg = edNetNick = edNetServerIP = edNetServerPort =
        edNetLocalPort = nullptr;
    valNetPassword = valNetGameInfo = nullptr;
    panNetServer = panNetServer2 = panNetGame = nullptr;
    listNetEnd = nullptr;
}

void CGui::InitNetPage()
{
    tabNet = Find<MyGUI::TabControl>("SubTabNet");
    if ((listNetGames = Find<MyGUI::MultiListBox>("MListServers"))) AddColumns(listNetGames, NetGameColumns());

    // Binds only when the button has no click handler yet, so a second run over the same widgets
    // doesn't add the handler twice. The handle is returned either way, null included.
    auto button = [&](const char* name, void (CGui::*h)(MyGUI::Widget*))
    {
        MyGUI::Button* b = Find<MyGUI::Button>(name);
        if (b && b->eventMouseButtonClick.empty()) b->eventMouseButtonClick += MyGUI::newDelegate(this, h);
        return b;
    };
    // The same for edit boxes, whose change event passes an EditBox and so needs another handler
    // type.
    auto edit = [&](const char* name, void (CGui::*h)(MyGUI::EditBox*))
    {
        MyGUI::EditBox* e = Find<MyGUI::EditBox>(name);
        if (e && e->eventEditTextChange.empty()) e->eventEditTextChange += MyGUI::newDelegate(this, h);
        return e;
    };
    btNetRefresh = button("btnNetRefresh", &CGui::OnNetRefresh);
    btNetJoin = button("btnNetJoin", &CGui::OnNetJoin);
    btNetCreate = button("btnNetCreate", &CGui::OnNetCreate);
    btNetDirect = button("btnNetDirect", &CGui::OnNetDirect);
    // handler first, text after: setting the text stores the same value again
    if ((edNetGameName = edit("edNetGameName", &CGui::OnNetGameNameChanged)))
        edNetGameName->setCaption(pSet->netGameName);
    valNetPassword = Find<MyGUI::TextBox>("valNetPassword");
    edNetPassword = edit("edNetPassword", &CGui::OnNetPasswordChanged);
    if ((listNetPlayers = Find<MyGUI::MultiListBox>("MListPlayers"))) AddColumns(listNetPlayers, NetPlayerColumns());
    btNetReady = button("btnNetReady", &CGui::OnNetReady);
    btNetLeave = button("btnNetLeave", &CGui::OnNetLeave);
    if ((panNetServer = Find<MyGUI::Widget>("panelNetServer"))) panNetServer->setVisible(false);
    if ((panNetServer2 = Find<MyGUI::Widget>("panelNetServer2"))) panNetServer2->setVisible(false);
    if ((panNetGame = Find<MyGUI::Widget>("panelNetGame"))) panNetGame->setVisible(true);
    edNetChat = Find<MyGUI::EditBox>("edNetChat");
    // Bound to the accept event and not the change event, so a chat line is handled when Enter is
    // pressed and not at each key.
    if ((edNetChatMsg = Find<MyGUI::EditBox>("edNetChatMsg")) && edNetChatMsg->eventEditSelectAccept.empty())
        edNetChatMsg->eventEditSelectAccept += MyGUI::newDelegate(this, &CGui::OnNetChatAccept);
    valNetGameInfo = Find<MyGUI::TextBox>("valNetGameInfo");
    if ((edNetNick = edit("edNetNick", &CGui::OnNetNickChanged))) edNetNick->setCaption(pSet->nickname);
    if ((edNetServerIP = edit("edNetServerIP", &CGui::OnNetMasterAddressChanged)))
        edNetServerIP->setCaption(pSet->master_server_address);
    if ((edNetServerPort = edit("edNetServerPort", &CGui::OnNetMasterPortChanged)))
        edNetServerPort->setCaption(std::to_string(pSet->master_server_port));
    if ((edNetLocalPort = edit("edNetLocalPort", &CGui::OnNetLocalPortChanged)))
        edNetLocalPort->setCaption(std::to_string(pSet->local_port));
}

void CGui::InitNetEndWindow()
{
    if (auto* b = Find<MyGUI::Button>("btnNetEndClose"); b && b->eventMouseButtonClick.empty())
        b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnNetEndClose);
    if (!pApp->mWndNetEnd) return;
    // The list fills the window's client above the button; both follow the window's size.
    const MyGUI::IntSize client = pApp->mWndNetEnd->getClientCoord().size();
    // The height is shared out as margin, list, margin, button, margin. In a client of 600 x 400
    // the button lands at x = (600 - 160) / 2 = 220, y = 400 - 34 - 6 = 360. The list starts at 6,
    // 6 and is 588 wide and 400 - 34 - 18 = 348 high, so it ends at 354, one margin above the
    // button.
    constexpr int Margin = 6, ButtonW = 160, ButtonH = 34;
    if (auto* b = Find<MyGUI::Button>("btnNetEndClose"))
    {
        b->setCoord((client.width - ButtonW) / 2, client.height - ButtonH - Margin, ButtonW, ButtonH);
        b->setAlign(MyGUI::Align::HCenter | MyGUI::Align::Bottom);
    }
    // Each call creates another list, unlike the handler binding above, so this has to run once
    // per loaded window.
    listNetEnd = pApp->mWndNetEnd->createWidget<MyGUI::MultiList2>(
        "MultiListBox", Margin, Margin, client.width - 2 * Margin, client.height - ButtonH - 3 * Margin,
        MyGUI::Align::Stretch);
    // With inheritance off, the list keeps its own alpha of 0.7 whatever the window's alpha is.
    listNetEnd->setInheritsAlpha(false);
    listNetEnd->setColour(MyGUI::Colour(0.8f, 0.9f, 1.f, 1.f));
    listNetEnd->setAlpha(0.7f);
    listNetEnd->removeAllColumns();
    for (const NetColumn& c : NetResultColumns()) listNetEnd->addColumn(Tr(c.tag), c.width);
}

void CGui::OnNetGameNameChanged(MyGUI::EditBox* e)
{
    // getOnlyText leaves out MyGUI's colour tags, so the setting holds just the text the player
    // sees.
    pSet->netGameName = e->getOnlyText();
    if (pApp->netMode == 1 && pApp->gameClient) PublishGameInfo();
}

void CGui::OnNetPasswordChanged(MyGUI::EditBox* e)
{
    // kept only in the edit box and the client: a password is never written to the settings;
    // the client learns every change, so that the published lock and the password agree
    if (pApp->netMode == 1 && pApp->gameClient)
    {
        pApp->gameClient->setPassword(e->getOnlyText());
        PublishGameInfo();
    }
}

void CGui::OnNetNickChanged(MyGUI::EditBox* e)
{
    pSet->nickname = e->getOnlyText();
    // updatePlayerInfo takes the nickname and the car together, so the current car goes along
    // unchanged. This is sent in any netMode as long as a client exists.
    if (pApp->gameClient) pApp->gameClient->updatePlayerInfo(pSet->nickname, selectedCar);
}

void CGui::OnNetMasterAddressChanged(MyGUI::EditBox* e)
{
    pSet->master_server_address = e->getOnlyText();
}

void CGui::OnNetMasterPortChanged(MyGUI::EditBox* e)
{
    // half-typed numbers come through here too; only a whole port is kept
    const std::string text = e->getOnlyText();
    // The parse is handed the setting itself, and its result decides only about the log line. An
    // empty box, as when the player clears it to type anew, is not logged; 70000 is, and the last
    // accepted port stays.
    if (!ParseNetPort(text, pSet->master_server_port) && !text.empty())
        LogO("Master server port is not a port number (1 to 65535): " + text);
}

void CGui::OnNetLocalPortChanged(MyGUI::EditBox* e)
{
    const std::string text = e->getOnlyText();
    // Follows the rule of the master port above: an empty box is passed over without a log line.
    if (!ParseNetPort(text, pSet->local_port) && !text.empty())
        LogO("Local port is not a port number (1 to 65535): " + text);
}
