// The network game's description (published by the host, taken over by the
// players who join) and the page's two lists.
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiNetPage.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "common/gui/CGuiCom.h"
#include "common/data/PlainName.h"
#include "common/PathManager.h"
#include "common/TrackDir.h"
#include "network/MasterClient.h"
#include "network/P2PGameClient.h"
#include <MyGUI.h>
#include <algorithm>

namespace
{
std::string Tr(const std::string& s)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(s);
}
std::string YesNo(bool b)
{
    return Tr(b ? "#{Yes}" : "#{No}");
}
} // namespace

// Only a host with a client gets past the first line. The description is built from the settings
// and the page, handed to the game client and, if there is one, to the master client.
void CGui::PublishGameInfo()
{
    if (pApp->netMode != 1 || !pApp->gameClient) return;
    const GameSetup& g = pSet->gui;
    GameInfo& i = netGameInfo;
    // Starting from a fresh GameInfo keeps values of an earlier game out of fields that aren't set
    // below.
    i = GameInfo{};
    i.name = (edNetGameName ? std::string(edNetGameName->getOnlyText()) : pSet->netGameName).substr(0, 31);
    i.track = g.track;
    i.trackUser = g.track_user ? 1 : 0;
    i.simMode = g.sim_mode;
    i.port = pApp->gameClient->getLocalPort();
    // The peer count leaves out the host, so one is added: three peers are published as four
    // players.
    i.players = uint8_t(pApp->gameClient->getPeerCount() + 1);
    i.collisions = g.collis_cars ? 1 : 0;
    // Laps travel in one byte. Clamping turns 300 into 255, where a plain cast would wrap it to
    // 44.
    i.laps = uint8_t(std::clamp(g.num_laps, 0, 255));
    // Only the fact that a password is set goes into the description, never its text.
    i.locked = edNetPassword && !edNetPassword->getOnlyText().empty() ? 1 : 0;
    i.reversed = g.trk_reverse ? 1 : 0;
    i.flip = uint8_t(g.flip_type), i.boost = uint8_t(g.boost_type), i.boostPower = g.boost_power;
    i.startOrder = uint8_t(g.start_order), i.vegetCollis = g.collis_veget ? 1 : 0, i.trees = g.trees;
    i.damage = uint8_t(g.damage_type), i.rewind = uint8_t(g.rewind_type), i.damageDec = g.damage_dec;
    pApp->gameClient->setGameInfo(i);
    if (pApp->masterClient) pApp->masterClient->updateGame(i);
    GameInfoText();
}

// The received track must be one this player has: the name is looked up in the
// track list (or the installed folders when there is none), one plain name only.
static bool HasTrack(const CGuiCom* com, const std::string& track, bool user)
{
    // The name may come from the host, so it is tested before it becomes part of a folder path.
    if (!vl::IsPlainName(track)) return false;
    if (com && !(user ? com->userTrackNames : com->dataTrackNames).empty())
    {
        const auto& names = user ? com->userTrackNames : com->dataTrackNames;
        return std::find(names.begin(), names.end(), track) != names.end();
    }
    // An empty folder counts as not installed; otherwise the track's scene.xml must exist there.
    const std::string dir = TrackDir(track, user);
    return !dir.empty() && PathManager::FileExists(dir + "scene.xml");
}

// The track is checked before anything is written, so a false result leaves the player's settings
// as they were.
bool CGui::ApplyGameInfo()
{
    const GameInfo& i = netGameInfo;
    if (!HasTrack(pGuiCom, i.track, i.trackUser != 0)) return false;
    GameSetup& g = pSet->gui;
    g.track = i.track, g.track_user = i.trackUser != 0;
    // A simulation mode other than "easy" or "normal" is ignored and the player's own stays. Laps
    // are raised to at least 1, so a received 0 becomes 1.
    g.sim_mode = i.simMode == "easy" || i.simMode == "normal" ? i.simMode : g.sim_mode;
    g.collis_cars = i.collisions != 0, g.num_laps = std::max(1, int(i.laps));
    g.trk_reverse = i.reversed != 0;
    g.flip_type = i.flip, g.boost_type = i.boost, g.boost_power = i.boostPower;
    g.start_order = i.startOrder, g.collis_veget = i.vegetCollis != 0, g.trees = i.trees;
    g.damage_type = i.damage, g.rewind_type = i.rewind, g.damage_dec = i.damageDec;
    return true;
}

void CGui::OnGameInfoChanged()
{
    const GameInfo& i = netGameInfo;
    if (pApp->netMode == 1) return; // the host publishes, it takes nothing over
    if (!ApplyGameInfo())
    {
        LogO("!Network: the host's track is not installed here: " + PlainNetText(i.track));
        // The player leaves first, so the error box appears over the games list and not over a
        // lobby that can't be used.
        OnNetLeave(nullptr);
        NetErrorBox(Tr("#{Track}") + ": " + PlainNetText(i.track) + " ?", Tr("#{Error}"));
        return;
    }
    if (edNetGameName) edNetGameName->setCaption(PlainNetText(i.name));
    GameInfoText();
}

void CGui::GameInfoText()
{
    if (!valNetGameInfo) return;
    const GameInfo& i = netGameInfo;
    // Labels are green and values white. The track name goes through PlainNetText because it may
    // be text received from the host.
    valNetGameInfo->setCaption("#C0FFC0" + Tr("#{Track}") + ": #FFFFFF" + PlainNetText(i.track) +
                               "\n#C0FFC0" + Tr("#{Laps}") + ": #FFFFFF" + std::to_string(i.laps) +
                               "\n#C0FFC0" + Tr("#{Collis.}") + ": #FFFFFF" + YesNo(i.collisions) +
                               "\n#C0FFC0" + Tr("#{Locked}") + ": #FFFFFF" + YesNo(i.locked));
}

// The list is rebuilt from nothing at each call: the own player first, then the peers that have
// fully joined. For the host it also decides whether the start button can be pressed.
void CGui::UpdatePeerList()
{
    if (!listNetPlayers) return;
    listNetPlayers->removeAllItems();
    P2PGameClient* c = pApp->gameClient;
    if (!c) return;
    auto row = [&](const NetPeerRow& p)
    {
        const auto cells = NetPeerCells(p, Tr);
        // The count before addItem is the index of the new row, which the other columns need.
        const size_t r = listNetPlayers->getItemCount();
        listNetPlayers->addItem(cells[0]);
        for (size_t col = 1; col < cells.size(); ++col) listNetPlayers->setSubItemNameAt(col, r, cells[col]);
    };
    const int own = c->getPeerCount();
    row({pSet->nickname, selectedCar, own, 0, c->isReady(), true});
    // the host may start when every listed player is ready and sees as many players as the host
    bool allReady = true;
    for (const auto& [key, p] : c->getPeers())
        if (p.FullyJoined())
        {
            // With three players the host has two peers, so each listed peer must report two as
            // well. With no peers allReady stays true, and the host's own ready state isn't asked.
            if (int(p.peers) != own || !p.ready) allReady = false;
            row({p.name, p.car, int(p.peers), p.ping, p.ready, false});
        }
    if (pApp->netMode == 1 && btNetReady) btNetReady->setEnabled(allReady);
}

void CGui::UpdateServerList(const std::map<uint32_t, GameInfo>& games)
{
    if (!listNetGames) return;
    listNetGames->removeAllItems();
    for (const auto& [id, g] : games)
    {
        // OnNetJoin reads host, port and lock state back from these columns, so the order of the
        // cells must agree with the NetCol constants used there.
        const auto cells = NetGameCells(g, Tr);
        const size_t r = listNetGames->getItemCount();
        listNetGames->addItem(cells[0]);
        for (size_t col = 1; col < cells.size(); ++col) listNetGames->setSubItemNameAt(col, r, cells[col]);
    }
}

void CGui::NetStartGame()
{
    // the host drives the track of its list (published again); a joined player the host's
    if (pApp->netMode == 1)
        SetTrackFromList();
    else if (!ApplyGameInfo())
    {
        // Returning here skips OnNewGame, and the settings are still unchanged because
        // ApplyGameInfo refused the track.
        LogO("!Network: the race can't start, the host's track is not installed here");
        return;
    }
    pSet->gui.local_players = 1; // a network race has one local player
    OnNewGame(nullptr);
}
