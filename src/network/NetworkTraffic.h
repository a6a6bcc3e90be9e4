#pragma once
// One network event handed to a listener, or one outgoing packet.
#include <cstddef>
#include <cstdint>
#include <enet/enet.h>
#include <vector>

namespace net
{
struct NetworkTraffic
{
    uint16_t peerId = 0;           // ENet incoming peer id; the key of the connection table
    ENetAddress address{0, 0};     // remote side
    void* peerData = nullptr;      // always null in this program
    const uint8_t* data = nullptr; // packet bytes, valid only during the listener call
    size_t length = 0;
    uint32_t ping = 0;      // round trip, ms
    uint32_t eventData = 0; // disconnection reason, or the connection data word

    NetworkTraffic() = default;
    explicit NetworkTraffic(const std::vector<uint8_t>& bytes) : data(bytes.data()), length(bytes.size()) {}
};

// Receives the events of one network object, on its receive thread.
class NetworkListener
{
public:
    virtual ~NetworkListener() = default;
    virtual void connectionEvent(const NetworkTraffic& e) = 0;
    virtual void disconnectEvent(const NetworkTraffic& e) = 0;
    virtual void receiveEvent(const NetworkTraffic& e) = 0;
};
} // namespace net
