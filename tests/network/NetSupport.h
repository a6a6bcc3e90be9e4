#pragma once
// Helpers of the network tests: ENet set up once, free loopback ports, bounded
// waits, a recording GUI stand-in and a bare ENet endpoint that sends any bytes.
#include "network/GameClientCallback.h"
#include "network/MasterClientCallback.h"
#include "network/NetworkObject.h"
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest
{
// A UDP port nobody uses right now (the system picks it).
int FreePort();
ENetAddress Loopback(int port);

// Polls pred every 5 ms, for at most ms milliseconds.
bool WaitUntil(const std::function<bool()>& pred, int ms = 5000);

// Stores every call, as the game's GUI does, for the test thread to read.
class RecordingCallback : public GameClientCallback
{
public:
    struct Message
    {
        std::string from, text;
    };
    struct Lap
    {
        int8_t id;
        uint8_t lap;
        double time;
    };
    void peerConnected(PeerInfo p) override;
    void peerDisconnected(PeerInfo p) override;
    void peerInfo(PeerInfo p) override;
    void peerMessage(PeerInfo p, std::string text) override;
    void peerState(PeerInfo p, uint8_t state) override;
    void gameInfo(GameInfo g) override;
    void startRace() override;
    void timeInfo(int8_t id, uint8_t lap, double time) override;
    void returnToLobby() override;
    void error(std::string text) override;

    // copies, under the lock
    std::vector<std::string> connected() const;
    std::vector<std::string> disconnected() const;
    std::vector<Message> messages() const;
    std::vector<Lap> laps() const;
    std::vector<std::string> errors() const;
    std::vector<GameInfo> games() const;
    int starts() const;
    int races() const;
    int lobbies() const;
    int infos() const;
    int total() const; // every call so far

private:
    mutable std::mutex m;
    std::vector<std::string> m_connected, m_disconnected, m_errors;
    std::vector<Message> m_messages;
    std::vector<Lap> m_laps;
    std::vector<GameInfo> m_games;
    int m_starts = 0, m_races = 0, m_lobbies = 0, m_infos = 0, m_total = 0;
};

class RecordingMasterCallback : public MasterClientCallback
{
public:
    void gameListChanged(std::map<uint32_t, GameInfo> games) override;
    std::map<uint32_t, GameInfo> last() const;

private:
    mutable std::mutex m;
    std::map<uint32_t, GameInfo> m_last;
};

// A bare ENet endpoint on the project's network object: it records every event
// and sends whatever bytes a test gives it.
class RawPeer : public net::NetworkListener
{
public:
    struct Event
    {
        char kind; // 'c' connected, 'd' disconnected, 'r' received
        uint16_t peerId;
        uint32_t data;
        std::vector<uint8_t> bytes;
    };
    explicit RawPeer(int port = -1);
    void connect(int port);
    void send(const std::vector<uint8_t>& bytes, bool reliable = true); // to the first connection
    void sendTo(uint16_t peerId, const std::vector<uint8_t>& bytes, bool reliable = true);
    std::vector<Event> events() const;
    bool waitFor(char kind, int ms = 5000) const;
    bool waitReceived(uint8_t type, int ms = 5000) const;
    uint16_t firstPeer() const;
    uint16_t port() const { return m_net.boundPort(); }
    net::NetworkObject& net() { return m_net; }

    void connectionEvent(const net::NetworkTraffic& e) override;
    void disconnectEvent(const net::NetworkTraffic& e) override;
    void receiveEvent(const net::NetworkTraffic& e) override;
    ~RawPeer() override { m_net.stop(); }

private:
    mutable std::mutex m;
    std::vector<Event> m_events;
    net::NetworkObject m_net;
};
} // namespace nettest
