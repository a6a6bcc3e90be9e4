/*
 * Plays the master server over a network object: it accepts or refuses connections, stores the one
 * game each publishes and answers list requests. Network events change the maps while test threads
 * read them, so both sides take the same mutex and readers get copies.
 */
#include "MasterStandIn.h"
#include "network/Protocol.h"

using namespace net;

namespace nettest
{
// m_net is the last member, so the maps and the mutex exist before it, and it starts only in the
// body, when events can be handled.
MasterStandIn::MasterStandIn(int port, bool refuseAll) : m_refuseAll(refuseAll), m_net(*this, port, 32)
{
    m_net.start();
}

std::map<uint32_t, GameInfo> MasterStandIn::games() const
{
    std::lock_guard<std::mutex> l(m);
    return m_games;
}

int MasterStandIn::updates() const
{
    std::lock_guard<std::mutex> l(m);
    return m_updates;
}

void MasterStandIn::send(uint16_t peer, const std::vector<uint8_t>& bytes)
{
    m_net.send(peer, NetworkTraffic(bytes), ENET_PACKET_FLAG_RELIABLE);
}

void MasterStandIn::connectionEvent(const NetworkTraffic& e)
{
    if (m_refuseAll || e.eventData != MasterConnectData)
    {
        m_net.disconnect(e.peerId, REASON_MASTER_REFUSED);
        return;
    }
    send(e.peerId, {HANDSHAKE});
}

void MasterStandIn::disconnectEvent(const NetworkTraffic& e)
{
    std::lock_guard<std::mutex> l(m);
    // ENet reuses peer ids. A mark left behind would keep the next connection with this id from
    // listing its game.
    m_started.erase(e.peerId);
    auto it = m_gameOf.find(e.peerId);
    if (it == m_gameOf.end()) return;
    m_games.erase(it->second);
    m_gameOf.erase(it);
}

void MasterStandIn::receiveEvent(const NetworkTraffic& e)
{
    Packet packet;
    const DecodeResult r = DecodePacket(e.data, e.length, packet);
    if (!r.ok()) return;
    if (r.type == GAME_LIST)
    {
        // Copied under the lock and sent outside it, so readers don't wait for the network. An
        // empty list sends no reply at all.
        std::map<uint32_t, GameInfo> games;
        {
            std::lock_guard<std::mutex> l(m);
            games = m_games;
        }
        for (const auto& g : games) send(e.peerId, g.second.Encode());
    }
    else if (r.type == GAME_STATUS)
    {
        GameInfo g = std::get<GameInfo>(packet);
        uint32_t id;
        {
            std::lock_guard<std::mutex> l(m);
            ++m_updates;
            // The update has been counted but is not listed, so one that follows the start can't
            // open the game again.
            if (m_started.count(e.peerId)) return;
            auto it = m_gameOf.find(e.peerId);
            // The first update of a connection takes the next id, later ones find it again: two
            // hosts get 1 and 2, and a rename by the first stays under 1. The id in the packet is
            // overwritten.
            id = it != m_gameOf.end() ? it->second : (m_gameOf[e.peerId] = m_nextId++);
            g.id = id;
            g.address = e.address.host; // as this server sees the host
            m_games[id] = g;
        }
        send(e.peerId, Encode(GameAcceptedMsg{id}));
    }
    else if (r.type == START_GAME) // a started game is no longer open
    {
        std::lock_guard<std::mutex> l(m);
        m_started.insert(e.peerId);
        auto it = m_gameOf.find(e.peerId);
        if (it != m_gameOf.end()) m_games.erase(it->second), m_gameOf.erase(it);
    }
}
} // namespace nettest
