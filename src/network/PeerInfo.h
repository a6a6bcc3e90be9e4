#pragma once
// What a game client knows of one player.
#include <cstdint>
#include <enet/enet.h>
#include <string>

struct PeerInfo
{
    int8_t id = -1;        // 0..n-1, the same on every machine; -1 unassigned
    uint16_t peerId = 0;   // ENet incoming peer id of the connection; 0 none
    int32_t randomId = -1; // ids are given in ascending order of it
    ENetAddress address{0, 0};
    std::string name;
    std::string car;
    std::string password; // own record only: the digest this player sends; empty for others
    uint16_t peers = 0;   // fully joined peers this player counts
    bool ready = false;
    bool loaded = false;
    uint32_t ping = 0;          // round trip of the latest packet, ms
    bool authenticated = false; // its HANDSHAKE was accepted
    int32_t connection = 0;     // 0 address known, 1 connecting, 2 connected

    bool FullyJoined() const { return connection == 2 && !name.empty() && authenticated; }
};
