// The multiplayer page's buttons: host, join, ready, chat, leave.
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiNetPage.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/GuiPopup.h"
#include "common/gui/MultiList2.h"
#include "network/GameClientSlot.h"
#include "network/MasterClient.h"
#include "network/P2PGameClient.h"
#include "common/gui/MessageBox.h"
#include <MyGUI.h>
#include <stdexcept>

namespace
{
// MyGUI replaces each known #{...} tag with the text of the current language, so text around a
// tag, such as the space after "#{ListeningOnPort}", passes through as it is.
std::string Tr(const std::string& s)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(s);
}

// A list cell without the colour code its row was written with.
std::string Cell(MyGUI::MultiListBox* list, size_t col, size_t row)
{
    // The colour code is "#" and six hex digits, so seven characters are dropped: "#FFFFFF4243"
    // gives "4243". A cell of seven characters or fewer gives an empty string.
    const std::string s = list->getSubItemNameAt(col, row);
    return s.size() > 7 ? s.substr(7) : std::string();
}
} // namespace

// The message comes first in this function's parameters, but the message box takes the caption
// before it, so the two swap places in the call.
void NetErrorBox(const std::string& message, const std::string& caption)
{
    MyGUI::Message::Create("Message", caption, message,
                           MyGUI::MessageBoxStyle::Ok | MyGUI::MessageBoxStyle::IconError, "Overlapped",
                           true);
}

// Three states are used: (false, false) shows the games list, (true, true) the host's lobby and
// (true, false) a joined player's. Each widget is tested first, so a layout without one of them
// still works.
void CGui::ShowNetGamePanels(bool inGame, bool host)
{
    if (tabNet) tabNet->setIndexSelected(inGame ? 1 : 0);
    if (panNetServer) panNetServer->setVisible(inGame);
    if (panNetServer2) panNetServer2->setVisible(inGame);
    if (panNetGame) panNetGame->setVisible(!inGame);
    const bool joined = inGame && !host;
    if (panNetTrack) panNetTrack->setVisible(joined); // a joined player drives the host's track
    if (pGuiCom && pGuiCom->trackList) pGuiCom->trackList->setVisible(!joined);
}

// Leaving a game also passes false here, which enables the ready button again and gives it back
// its first caption. The password widgets are hidden for everyone but the host.
void CGui::SetHostMode(bool host)
{
    if (edNetGameName) edNetGameName->setEnabled(host);
    if (edNetPassword)
    {
        edNetPassword->setEnabled(host);
        edNetPassword->setVisible(host);
    }
    if (valNetPassword) valNetPassword->setVisible(host);
    if (btNetReady)
    {
        btNetReady->setEnabled(!host); // the host's start waits for the player list
        btNetReady->setCaption(Tr(host ? "#{NetStart}" : "#{NetReady}"));
    }
}

// The steps depend on each other: the client must exist and netMode must be 1 before
// PublishGameInfo, which otherwise returns without doing anything.
void CGui::OnNetCreate(MyGUI::Widget*)
{
    if (pApp->netMode != 0) return;
    try
    {
        // the old client goes first: the new one binds the same port
        pApp->SetGameClient(nullptr);
        P2PGameClient* fresh = nullptr;
        // Name, car and password are set before startLobby(). An exception from this block ends in
        // the catch below, which returns before netMode becomes 1, so the page isn't switched to
        // the lobby.
        ReplaceGameClient(fresh, this, pSet->local_port,
                          [&](P2PGameClient& c)
                          {
                              c.updatePlayerInfo(pSet->nickname, selectedCar);
                              c.setPassword(edNetPassword ? std::string(edNetPassword->getOnlyText())
                                                          : std::string());
                              c.startLobby();
                          });
        pApp->SetGameClient(fresh);
    }
    catch (const std::exception& e)
    {
        LogO("!Network: can't host: " + std::string(e.what()));
        NetErrorBox(Tr("#{NewtworkFailed}"), "NetworkError");
        return;
    }
    pApp->netMode = 1;
    if (!pApp->masterClient)
    {
        pApp->masterClient = new MasterClient(this, 2000);
        // A master server that can't be reached is only logged, and the game is hosted all the
        // same. With an empty address the client object is still created, but connect() isn't
        // called.
        try
        {
            if (!pSet->master_server_address.empty())
                pApp->masterClient->connect(pSet->master_server_address, pSet->master_server_port);
        }
        catch (const std::exception& e)
        {
            LogO("!Network: master server: " + std::string(e.what()));
        }
    }
    PublishGameInfo();
    GameInfoText();
    UpdatePeerList();
    // This comes after UpdatePeerList on purpose to keep: with no peers that call enables the
    // start button, and this one disables it again until the next update of the player list.
    SetHostMode(true);
    ShowNetGamePanels(true, true);
    // AddNetText is called with netMutex held, here and in JoinGame.
    std::lock_guard<std::mutex> lock(netMutex);
    AddNetText("#00FFC0",
               Tr("#{ListeningOnPort} ") + std::to_string(pApp->gameClient->getLocalPort()) + "...", false);
}

void CGui::OnNetDirect(MyGUI::Widget*)
{
    if (!pPopup) return;
    // The fourth field is unused, so its texts are empty. The last argument has the bit of the
    // password field set: bit 2 for the third field here, bit 0 in OnNetJoin, where the password
    // comes first.
    pPopup->Show(MyGUI::newDelegate(this, &CGui::OnNetDirectOk), Tr("#{NetDirectConnect}"), true,
                 {Tr("#{NetAddress}"), Tr("#{NetPort}"), Tr("#{NetPassword}"), ""},
                 {pSet->connect_address, std::to_string(pSet->connect_port), "", ""},
                 {Tr("#{MessageBox_Ok}"), Tr("#{MessageBox_Cancel}"), "", ""}, 1u << 2);
}

void CGui::OnNetDirectOk()
{
    pPopup->Hide();
    // Result 0 is the first button, Ok. Any other result leaves the settings and the present
    // connection alone.
    if (pPopup->btnResult != 0) return;
    const std::string address = pPopup->editTexts[0], port = pPopup->editTexts[1];
    // The address is stored before the attempt, so the popup offers it again even after a failed
    // join. JoinGame gets the port as text and checks it itself.
    pSet->connect_address = address;
    ParseNetPort(port, pSet->connect_port);
    JoinGame(address, port, pPopup->editTexts[2]);
}

void CGui::OnNetJoin(MyGUI::Widget*)
{
    if (!listNetGames || listNetGames->getIndexSelected() == MyGUI::ITEM_NONE) return;
    const size_t row = listNetGames->getIndexSelected();
    // The cell is compared with the translated "No", so it must have been written in the language
    // now in use. Any other text counts as locked and asks for a password.
    if (Cell(listNetGames, NetColLocked, row) == Tr("#{No}"))
    {
        JoinGame(Cell(listNetGames, NetColHost, row), Cell(listNetGames, NetColPort, row), "");
        return;
    }
    if (pPopup)
        pPopup->Show(MyGUI::newDelegate(this, &CGui::OnNetJoinPasswordOk), Tr("#{NetJoinLocked}"), true,
                     {Tr("#{NetPassword}"), "", "", ""}, {"", "", "", ""},
                     {Tr("#{MessageBox_Ok}"), Tr("#{MessageBox_Cancel}"), "", ""}, 1u);
}

void CGui::OnNetJoinPasswordOk()
{
    pPopup->Hide();
    // The selection is read again because UpdateServerList may have emptied and refilled the list
    // while the popup was open.
    if (pPopup->btnResult != 0 || !listNetGames || listNetGames->getIndexSelected() == MyGUI::ITEM_NONE)
        return;
    const size_t row = listNetGames->getIndexSelected();
    JoinGame(Cell(listNetGames, NetColHost, row), Cell(listNetGames, NetColPort, row), pPopup->editTexts[0]);
}

// True means that connect() returned without an exception, not that the host has answered. A port
// such as "70000" throws before the old client is dropped, so that client stays; a failure in
// connect() comes after it is gone.
bool CGui::JoinGame(const std::string& address, const std::string& portText, const std::string& password)
{
    int port = 0;
    try
    {
        // a port outside 1..65535 is refused, not cut to 16 bits
        if (!ParseNetPort(portText, port)) throw std::runtime_error("not a port number: " + portText);
        // the old client goes first: the new one binds the same port
        pApp->SetGameClient(nullptr);
        P2PGameClient* fresh = nullptr;
        ReplaceGameClient(fresh, this, pSet->local_port,
                          [&](P2PGameClient& c)
                          {
                              c.updatePlayerInfo(pSet->nickname, selectedCar);
                              c.connect(address, port, password);
                          });
        pApp->SetGameClient(fresh);
    }
    catch (const std::exception& e)
    {
        LogO("!Network: can't join: " + std::string(e.what()));
        NetErrorBox(Tr("#{NewtworkFailed}"), "NetworkError");
        return false;
    }
    {
        // The lock covers only the chat line and is released before the page is updated.
        std::lock_guard<std::mutex> lock(netMutex);
        AddNetText("#00FFFF", Tr("#{ConnectingTo} ") + PlainNetText(address) + ":" + portText, false);
    }
    GameInfoText();
    UpdatePeerList();
    SetHostMode(false);
    ShowNetGamePanels(true, false);
    return true;
}

// OnGameInfoChanged calls this too, with a null widget, so the argument must stay unused. The
// flags are cleared after the clients are gone, when no callback can set them again.
void CGui::OnNetLeave(MyGUI::Widget*)
{
    pApp->DeleteNetClients(); // waits for their threads: no callback runs after this
    {
        std::lock_guard<std::mutex> lock(netMutex);
        netStartRequested = netInGame = false;
    }
    SetHostMode(false);
    ShowNetGamePanels(false, false);
}

// For a joined player this only toggles the ready state. For the host the same button starts the
// race or, during one, brings everyone back to the lobby.
void CGui::OnNetReady(MyGUI::Widget*)
{
    P2PGameClient* client = pApp->gameClient;
    if (!client) return;
    client->toggleReady();
    if (pApp->netMode == 1)
    {
        LogO("== Netw Ready, hosting...");
        bool inGame;
        {
            // The flag is copied so that netMutex isn't held during returnToLobby() or
            // signalStart().
            std::lock_guard<std::mutex> lock(netMutex);
            inGame = netInGame;
        }
        if (inGame)
        {
            client->returnToLobby(true);
            std::lock_guard<std::mutex> lock(netMutex);
            netStartRequested = netInGame = false;
        }
        else
        {
            if (pApp->masterClient) pApp->masterClient->signalStart();
            std::lock_guard<std::mutex> lock(netMutex);
            // This handler doesn't call NetStartGame itself; it leaves the request in
            // netStartRequested.
            netStartRequested = netInGame = true;
        }
        // inGame still holds the state before the click: true means the race was just ended, so
        // the button offers a start again.
        if (btNetReady) btNetReady->setCaption(Tr(inGame ? "#{NetStart}" : "#{NetNew}"));
    }
    else if (btNetReady)
        btNetReady->setCaption(Tr(client->isReady() ? "#{NetWaiting}" : "#{NetReady}"));
    UpdatePeerList();
}

void CGui::OnNetRefresh(MyGUI::Widget*)
{
    if (pSet->master_server_address.empty()) return;
    MasterClient* old = pApp->masterClient;
    // The pointer is cleared before the delete, so code that looks at pApp->masterClient meanwhile
    // finds null and not an object being destroyed.
    pApp->masterClient = nullptr;
    delete old;
    pApp->masterClient = new MasterClient(this, 2000);
    try
    {
        pApp->masterClient->connect(pSet->master_server_address, pSet->master_server_port);
    }
    catch (const std::exception& e)
    {
        LogO("!Network: master server: " + std::string(e.what()));
        NetErrorBox(e.what(), Tr("#{Error}"));
    }
}

void CGui::OnNetChatAccept(MyGUI::EditBox*)
{
    SendChatMessage();
}

void CGui::SendChatMessage()
{
    // Without a client the typed text stays in the box; it is cleared only after it was handed to
    // sendMessage().
    if (!pApp->gameClient || !edNetChatMsg) return;
    const std::string text = edNetChatMsg->getOnlyText();
    if (text.empty()) return;
    pApp->gameClient->sendMessage(text); // comes back through the echo
    edNetChatMsg->setCaption("");
}
