#pragma once
// How the game client reports to the GUI. Called on the network threads (or
// the caller's thread where noted): an implementation only stores what it gets.
#include "network/GameInfo.h"
#include "network/PeerInfo.h"
#include <cstdint>
#include <string>

class GameClientCallback
{
public:
    virtual ~GameClientCallback() = default;
    virtual void peerConnected(PeerInfo peer) = 0;                 // a player's first PLAYER_INFO
    virtual void peerDisconnected(PeerInfo peer) = 0;              // the record as it was, connection 0
    virtual void peerInfo(PeerInfo peer) = 0;                      // a later PLAYER_INFO
    virtual void peerMessage(PeerInfo peer, std::string text) = 0; // chat, also the own echo
    virtual void peerState(PeerInfo peer, uint8_t state) = 0;      // START_GAME from the host (10)
    virtual void gameInfo(GameInfo game) = 0;                      // the host's game description
    virtual void startRace() = 0;                                  // every player has loaded
    virtual void timeInfo(int8_t id, uint8_t lap, double time) = 0;
    virtual void returnToLobby() = 0;         // the host ended the race
    virtual void error(std::string text) = 0; // already in the player's language
};
