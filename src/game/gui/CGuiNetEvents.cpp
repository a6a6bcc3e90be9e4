// What the network clients report: their threads store it under netMutex and set a
// flag; the main thread applies it in UpdateNetGui. No callback touches a widget.
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiNetPage.h"
#include "common/log/Log.h"
#include "network/MasterClient.h"
#include "network/P2PGameClient.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>

namespace
{
std::string Tr(const std::string& s)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(s);
}

// A player's chat colour, from the bytes of the name: the same on every machine.
std::string ChatColour(const std::string& name)
{
    static const char* const colours[24] = {"#80FFC0", "#C0FFC0", "#B0FF40", "#80C060", "#90E0E0", "#40FFFF",
                                            "#F0F0C0", "#E0E040", "#FFC0FF", "#FF80C0", "#FFC040", "#FF8080",
                                            "#FF4080", "#FFA050", "#FF8020", "#C0C0C0", "#50B0E0", "#C080FF",
                                            "#C0C0FF", "#8080FF", "#4080FF", "#80C0FF", "#E0F0FF", "#F0F0F0"};
    const int L = int(name.size());
    // Worked for "abcd": 4 + 16 + 97 for the first letter + 99 for the third = 216, and 216 % 24 =
    // 0 picks the first colour. The cast to signed char matters because plain char is unsigned on
    // some platforms, where bytes above 127 would give another colour.
    int i = L + 16 + (L > 0 ? int(static_cast<signed char>(name[0])) : 0);
    if (L > 3) i += int(static_cast<signed char>(name[2]));
    i %= 24;
    // A remainder keeps the sign of the dividend. A name of two bytes starting with 0xC3 gives 2 +
    // 16 - 61 = -43, then -19, and 5 after this step.
    if (i < 0) i += 24;
    return colours[i];
}
} // namespace

// The caller must hold netMutex; locking it here would deadlock, as the mutex is not recursive.
// While the menu is hidden, the last two lines are also kept for the race, with the age restarted.
// With append false the older text is cleared first.
void CGui::AddNetText(const std::string& colour, const std::string& line, bool append)
{
    if (!pApp->guiShownNow)
    {
        netRaceLineOld = netRaceLine;
        netRaceLine = line;
        netRaceLineAge = 0.f;
    }
    if (!append) netText.Clear();
    netText.Add(colour, line);
    netTextChanged = true;
}

void CGui::peerConnected(PeerInfo peer)
{
    std::lock_guard<std::mutex> lock(netMutex);
    // Only a request: UpdateNetGui calls PublishGameInfo later, on the main thread and outside the
    // lock.
    if (pApp->netMode == 1) netPublishRequested = true;
    AddNetText("#00FF00", Tr("#{Connected}: ") + PlainNetText(peer.name), true);
    netPeersChanged = true;
}

void CGui::peerDisconnected(PeerInfo peer)
{
    // A peer that has no name leaves without a chat line or a list refresh.
    if (peer.name.empty()) return;
    std::lock_guard<std::mutex> lock(netMutex);
    if (pApp->netMode == 1) netPublishRequested = true;
    AddNetText("#FF8000", Tr("#{Disconnected}: ") + PlainNetText(peer.name), true);
    netPeersChanged = true;
}

void CGui::peerInfo(PeerInfo)
{
    std::lock_guard<std::mutex> lock(netMutex);
    netPeersChanged = true;
}

void CGui::peerMessage(PeerInfo peer, std::string text)
{
    if (peer.name.empty()) return;
    const std::string line = PlainNetText(peer.name) + ": " + PlainNetText(text);
    LogO("== Netw chat " + line); // plain: a peer's control characters never reach the log
    std::lock_guard<std::mutex> lock(netMutex);
    AddNetText(ChatColour(peer.name), line, true);
    netPeersChanged = true;
}

void CGui::peerState(PeerInfo, uint8_t state)
{
    if (state != net::START_GAME) return;
    std::lock_guard<std::mutex> lock(netMutex);
    // The two flags live differently: UpdateNetGui clears netStartRequested as it picks it up,
    // while netInGame stays set unless the start fails there.
    netStartRequested = netInGame = true;
}

void CGui::gameInfo(GameInfo game)
{
    std::lock_guard<std::mutex> lock(netMutex);
    // Kept apart from netGameInfo, which UpdateNetGui overwrites with this copy, so the main
    // thread can read its own without the lock.
    netGameInfoReceived = game;
    netGameInfoChanged = true;
}

void CGui::startRace()
{
    LogO("== Netw startRace +");
    // every player has loaded: the clocks and the cars go (atomics, any thread)
    if (GameSim* sim = pApp->gameSim.get())
    {
        sim->lapTimer.hold = false;
        sim->lapTimer.holdRunsWorld = false;
    }
}

void CGui::timeInfo(int8_t id, uint8_t lap, double time)
{
    // the local player drives car 0; the player with id 0 drives the car of the own id
    const P2PGameClient* c = pApp->gameClient;
    // With own id 2, a report from id 0 goes to car 2 and one from id 3 to car 3. Without a client
    // the car is -1, which ApplyNetLaps rejects.
    const int car = id == 0 ? (c ? int(c->getOwnId()) : -1) : int(id);
    const int ref = 1; // the lap the log compares with, as the peers' logs do
    LogO("== Netw Lap " + std::to_string(lap) + "==" + std::to_string(ref) + (lap == ref ? "Good" : "BAD!") +
         " finished by " + std::to_string(car) + " time:" + std::to_string(time));
    std::lock_guard<std::mutex> lock(netMutex);
    netLaps.push_back({car, lap, time});
}

void CGui::ApplyNetLaps()
{
    std::vector<NetLapRecord> laps;
    {
        // The swap empties the shared queue in one short step, so the lap timer and the log run
        // without holding up the network threads.
        std::lock_guard<std::mutex> lock(netMutex);
        laps.swap(netLaps);
    }
    GameSim* sim = pApp->gameSim.get();
    for (const NetLapRecord& r : laps)
        if (sim && r.car >= 0 && r.car < sim->lapTimer.Count())
            sim->lapTimer.Lap(r.car, r.time); // ignores times of 4 s or less
        else
            LogO("== Netw Lap id wrong !");
}

void CGui::returnToLobby()
{
    std::lock_guard<std::mutex> lock(netMutex);
    netReturnRequested = true;
}

void CGui::error(std::string text)
{
    std::lock_guard<std::mutex> lock(netMutex);
    AddNetText("#FF3030", Tr("#{Error}! ") + PlainNetText(text), true);
}

void CGui::gameListChanged(std::map<uint32_t, GameInfo> games)
{
    std::lock_guard<std::mutex> lock(netMutex);
    netGames = std::move(games);
    netGamesChanged = true;
}

void CGui::UpdateNetGui()
{
    // These two requests are handled before the guiShown test, because they must work with the
    // menu hidden. A return to the lobby sets guiShown itself, so the same call goes on to the
    // lists.
    bool ret, publish;
    {
        std::lock_guard<std::mutex> lock(netMutex);
        ret = netReturnRequested, publish = netPublishRequested;
        netReturnRequested = netPublishRequested = false;
    }
    if (ret)
    {
        if (btNetReady) btNetReady->setCaption(Tr("#{NetReady}"));
        pApp->guiShown = true;
        ToggleGui(false);
    }
    if (publish) PublishGameInfo();
    // The flags read further down stay set while the menu is hidden, so nothing reported meanwhile
    // is lost; the first call with the menu shown applies it.
    if (!pApp->guiShown) return;

    if (pApp->masterClient)
    {
        const std::string err = pApp->masterClient->getError();
        if (!err.empty()) NetErrorBox(err, Tr("#{Error}"));
    }
    bool games, peers, info, text, start;
    std::map<uint32_t, GameInfo> gameList;
    std::string chat;
    {
        std::lock_guard<std::mutex> lock(netMutex);
        // Flags and data are taken together under one lock, so a report that comes in afterwards
        // sets its flag again for the next call. The widgets are updated from the local copies
        // once the lock is released.
        games = netGamesChanged, peers = netPeersChanged, info = netGameInfoChanged, text = netTextChanged,
        start = netStartRequested;
        netGamesChanged = netPeersChanged = netGameInfoChanged = netTextChanged = netStartRequested = false;
        if (games) gameList = netGames;
        if (info) netGameInfo = netGameInfoReceived;
        if (text) chat = netText.Text();
    }
    if (games) UpdateServerList(gameList);
    if (peers)
    {
        UpdatePeerList();
        UpdateGameModeTitle();
    }
    if (info) OnGameInfoChanged();
    if (text && edNetChat) edNetChat->setCaption(chat);
    if (start && pApp->gameClient)
    {
        try
        {
            pApp->gameClient->startGame(true);
        }
        catch (const std::exception& e)
        {
            LogO("!Network: the race can't start: " + std::string(e.what()));
            // The lock taken above ended with its block, so it can be taken again here. The
            // message sets netTextChanged and appears on the next call; the return skips
            // NetStartGame, which leaves the player in the lobby.
            std::lock_guard<std::mutex> lock(netMutex);
            AddNetText("#FF3030", Tr("#{Error}! ") + e.what(), true);
            netInGame = false;
            return;
        }
        NetStartGame();
    }
}
