/*
 * Wraps one ENet host for use from several threads. ENet does not lock a host itself, so after
 * construction the calls that use it are made under m_mutex. The receive thread takes one event at
 * a time from the host and hands it to the listener with the mutex released, so the listener may
 * send or disconnect from within its callback. m_connections maps peer ids to ENet peers: a
 * connect event adds an entry, and a disconnect event or disconnectNow removes it.
 */
#include "network/NetworkObject.h"
#include "network/Protocol.h"
#include "common/log/Log.h"
#include <chrono>
#include <stdexcept>

namespace net
{
NetworkObject::NetworkObject(NetworkListener& listener, int port, int peerCount) : m_listener(listener)
{
    m_address.host = ENET_HOST_ANY;
    // A port outside 0 to 65535 becomes 0, which leaves the choice to the system: -1 and 70000
    // both do.
    m_address.port = uint16_t(port < 0 || port > 65535 ? 0 : port);
    // The three channels are the ones ChannelOf chooses from, numbered 0 to 2; connect must ask
    // for as many. The two zeros set no bandwidth limit.
    m_host = enet_host_create(&m_address, size_t(peerCount), 3, 0, 0);
    if (!m_host) throw std::runtime_error("An error occurred while trying to create an ENet host.");
    // nothing of the protocol is larger; ENet refuses bigger packets both ways
    m_host->maximumPacketSize = MaxPacketSize;
    m_host->maximumWaitingData = 64 * MaxPacketSize;
}

NetworkObject::~NetworkObject()
{
    stop();
    std::lock_guard<std::mutex> lock(m_mutex);
    ENetEvent e;
    // A packet received in this last service call reaches no listener, so it is freed here.
    if (enet_host_service(m_host, &e, 5) > 0 && e.type == ENET_EVENT_TYPE_RECEIVE)
        enet_packet_destroy(e.packet);
    for (size_t i = 0; i < m_host->peerCount; ++i)
    {
        ENetPeer* p = &m_host->peers[i];
        if (p->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect(p, REASON_NONE);
    }
    enet_host_flush(m_host); // the others see a disconnection, not a time-out
    enet_host_destroy(m_host);
    m_host = nullptr;
    m_connections.clear();
}

void NetworkObject::start()
{
    // A second call does nothing while the thread exists. After stop the object cannot be
    // restarted, since m_quit stays true and a new loop would end at once.
    if (!m_thread.joinable()) m_thread = std::thread(&NetworkObject::receiveLoop, this);
}

void NetworkObject::stop()
{
    m_quit = true;
    // Not to be called from a listener callback, because the receive thread cannot join itself.
    if (m_thread.joinable()) m_thread.join();
}

uint8_t NetworkObject::ChannelOf(uint32_t flags)
{
    // ENet keeps order within a channel, so a reliable packet that must be resent holds up only
    // its own channel and not the plain traffic on channel 0. The reliable flag wins if both are
    // set.
    if (flags & ENET_PACKET_FLAG_RELIABLE) return 1;
    if (flags & ENET_PACKET_FLAG_UNSEQUENCED) return 2;
    return 0;
}

void NetworkObject::connect(const ENetAddress& address, uint32_t data, uint32_t timeoutMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ENetPeer* p = enet_host_connect(m_host, &address, 3, data);
    if (!p) throw std::runtime_error("No available peers for initiating an ENet connection.");
    p->data = nullptr;
    // ENet takes the 0 as its default retry limit; equal minimum and maximum leave a single
    // time-out.
    if (timeoutMs > 0) enet_peer_timeout(p, 0, timeoutMs, timeoutMs);
}

void NetworkObject::send(uint16_t peerId, const NetworkTraffic& packet, uint32_t flags)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_connections.find(peerId);
    // The peer may have gone since the caller learned its id, so an unknown id is no error.
    if (it == m_connections.end()) return;
    ENetPacket* p = enet_packet_create(packet.data, packet.length, flags);
    if (!p) return;
    if (enet_peer_send(it->second, ChannelOf(flags), p) < 0) enet_packet_destroy(p); // ENet did not take it
}

void NetworkObject::broadcast(const NetworkTraffic& packet, uint32_t flags)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ENetPacket* p = enet_packet_create(packet.data, packet.length, flags);
    if (!p) return;
    enet_host_broadcast(m_host, ChannelOf(flags), p); // frees a packet no peer took
}

void NetworkObject::disconnect(uint16_t peerId, uint32_t reason)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_connections.find(peerId);
    if (it != m_connections.end()) enet_peer_disconnect(it->second, reason);
}

void NetworkObject::disconnectNow(uint16_t peerId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_connections.find(peerId);
    if (it == m_connections.end()) return;
    // ENet raises no local event for an immediate disconnection, so the entry must be erased here.
    // After disconnect, by contrast, it stays until the event arrives.
    enet_peer_disconnect_now(it->second, REASON_NONE);
    m_connections.erase(it);
}

ENetAddress NetworkObject::address() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_address;
}

uint16_t NetworkObject::boundPort() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ENetAddress a{};
    // m_address keeps the requested port, which is 0 when the system chose one, so the socket
    // itself is asked.
    if (enet_socket_get_address(m_host->socket, &a) < 0) return m_address.port;
    return a.port;
}

size_t NetworkObject::connectionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections.size();
}

bool NetworkObject::serviceOnce()
{
    ENetEvent e;
    int got;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Waits up to 5 ms with the mutex held, so a call from another thread can be delayed that
        // long.
        got = enet_host_service(m_host, &e, 5);
    }
    if (got <= 0) return false;
    NetworkTraffic t;
    t.peerId = e.peer->incomingPeerID;
    t.address = e.peer->address;
    t.peerData = e.peer->data;
    t.ping = e.peer->roundTripTime;
    t.eventData = e.data;
    try
    {
        switch (e.type)
        {
        case ENET_EVENT_TYPE_CONNECT:
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Entered before the listener is called, so that the listener can already send to
                // the new peer.
                m_connections[t.peerId] = e.peer;
            }
            m_listener.connectionEvent(t);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
        {
            // The listener runs before the lock is taken: m_mutex is not recursive, and a send
            // from the callback would block on it.
            m_listener.disconnectEvent(t);
            std::lock_guard<std::mutex> lock(m_mutex);
            e.peer->data = nullptr;
            auto it = m_connections.find(t.peerId);
            if (it != m_connections.end() && it->second == e.peer) m_connections.erase(it);
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE:
            t.data = e.packet->data;
            t.length = e.packet->dataLength;
            m_listener.receiveEvent(t);
            break;
        default:
            break;
        }
    }
    catch (const std::exception& ex)
    {
        LogO(std::string("== Netw listener failed: ") + ex.what());
    }
    catch (...)
    {
        LogO("== Netw listener failed");
    }
    if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
    return true;
}

void NetworkObject::receiveLoop()
{
    while (!m_quit)
    {
        serviceOnce();
        // Leaves the mutex free between turns so that waiting senders can take it. With one event
        // a turn, this also limits the loop to about 1000 events a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
} // namespace net
