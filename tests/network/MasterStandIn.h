#pragma once
// A small master server for tests and for a LAN without one: it lists the games
// its connections publish, as the game's master-server client expects.
#include "network/GameInfo.h"
#include "network/NetworkObject.h"
#include <map>
#include <set>
#include <mutex>

namespace nettest
{
class MasterStandIn : public net::NetworkListener
{
public:
    explicit MasterStandIn(int port = -1, bool refuseAll = false);
    ~MasterStandIn() override { m_net.stop(); }
    uint16_t port() const { return m_net.boundPort(); }
    std::map<uint32_t, GameInfo> games() const; // open games by id
    int updates() const;                        // GAME_STATUS records received

    void connectionEvent(const net::NetworkTraffic& e) override;
    void disconnectEvent(const net::NetworkTraffic& e) override;
    void receiveEvent(const net::NetworkTraffic& e) override;

private:
    void send(uint16_t peer, const std::vector<uint8_t>& bytes);

    mutable std::mutex m;
    std::map<uint16_t, uint32_t> m_gameOf; // connection to the id of the game it publishes
    std::map<uint32_t, GameInfo> m_games;
    std::set<uint16_t> m_started; // connections whose game has started: their updates are not listed
    uint32_t m_nextId = 1;
    int m_updates = 0;
    const bool m_refuseAll;
    net::NetworkObject m_net;
};
} // namespace nettest
