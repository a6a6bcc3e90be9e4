#pragma once
// One ENet host with the thread that services it. It knows nothing of what
// the packets hold: every event goes to the listener, outside the mutex.
#include "network/NetworkTraffic.h"
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace net
{
class NetworkObject
{
public:
    // A negative port lets the system choose one. Throws std::runtime_error
    // when the host cannot be created. The receive thread waits for start().
    NetworkObject(NetworkListener& listener, int port, int peerCount);
    ~NetworkObject(); // stops the thread, then disconnects every peer and flushes before the host goes
    NetworkObject(const NetworkObject&) = delete;
    NetworkObject& operator=(const NetworkObject&) = delete;

    // Starts the receive thread; the owner calls it last in its own constructor.
    void start();
    // Stops and joins the receive thread; the owner calls it before its members go.
    void stop();

    // Begins a connection; the outcome arrives as an event. timeoutMs 0 keeps ENet's
    // time-outs. Throws std::runtime_error when ENet has no free peer slot.
    void connect(const ENetAddress& address, uint32_t data, uint32_t timeoutMs = 0);
    void send(uint16_t peerId, const NetworkTraffic& packet, uint32_t flags);
    void broadcast(const NetworkTraffic& packet, uint32_t flags);
    void disconnect(uint16_t peerId, uint32_t reason);
    void disconnectNow(uint16_t peerId);
    ENetAddress address() const;
    // The port the host is bound to, also when the system chose it.
    uint16_t boundPort() const;
    size_t connectionCount() const;

private:
    void receiveLoop();
    bool serviceOnce();
    static uint8_t ChannelOf(uint32_t flags);

    std::atomic<bool> m_quit{false};
    ENetAddress m_address{ENET_HOST_ANY, 0};
    ENetHost* m_host = nullptr;
    std::map<uint16_t, ENetPeer*> m_connections;
    mutable std::mutex m_mutex;
    std::thread m_thread;
    NetworkListener& m_listener;
};
} // namespace net
