#pragma once
// The player's side of a network game. Every player runs one; the clients
// connect in a full mesh, agree on player ids in the lobby, start together and
// exchange their cars' motion during the race.
#include "network/CarState.h"
#include "network/GameClientCallback.h"
#include "network/GameInfo.h"
#include "network/NetworkObject.h"
#include "network/PeerInfo.h"
#include "network/Protocol.h"
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class P2PGameClient : public net::NetworkListener
{
public:
    enum State
    {
        DISCONNECTED = 0,
        LOBBY = 1,
        GAME = 2,
    };
    static constexpr int PeerSlots = 16;
    static constexpr size_t MaxPeerRecords = 15; // players besides this one
    static constexpr int LobbyPeriodMs = 2000;

    // port: the listening port, 1..65535 (std::runtime_error otherwise, or when
    // it cannot be bound). lobbyPeriodMs: how often the lobby records go out.
    P2PGameClient(GameClientCallback* callback, int port, int lobbyPeriodMs = LobbyPeriodMs);
    ~P2PGameClient() override;

    void startLobby(); // hosting
    // Joining: the host's address text (name or dotted quad) and port; throws
    // std::runtime_error for a bad port or address or when no peer slot is free.
    void connect(const std::string& address, int port, const std::string& password);
    void startGame(bool broadcast); // throws "Unassigned or duplicate client ID!" (and stays in the lobby)
    void returnToLobby(bool broadcast);
    void loadingFinished();
    void lapTime(uint8_t lap, double time);

    void sendMessage(const std::string& text);
    void setPassword(const std::string& clear); // only its digest is kept
    void updatePlayerInfo(const std::string& name, const std::string& car);
    void toggleReady();
    bool isReady() const;
    void setGameInfo(const GameInfo& game);
    PeerInfo getPeer(int8_t id) const;
    uint16_t getPeerCount() const;
    std::map<std::string, PeerInfo> getPeers() const;
    int getState() const { return m_state; }
    int8_t getOwnId() const { return m_ownId; }
    uint16_t getLocalPort() const { return m_client.boundPort(); }

    void setLocalCarState(const CarState& state);
    std::map<int8_t, CarState> getReceivedCarStates();

    void connectionEvent(const net::NetworkTraffic& e) override;
    void disconnectEvent(const net::NetworkTraffic& e) override;
    void receiveEvent(const net::NetworkTraffic& e) override;

private:
    using Lock = std::unique_lock<std::mutex>;
    void senderLoop();
    void sendLobbyPass();
    void broadcast(const net::NetworkTraffic& t, uint32_t flags); // to authenticated players; m_mutex held
    void recountPeersAndAssignIds(bool validate);                 // m_mutex held
    void setState(State s);
    bool fromHost(const std::string& key) const { return !m_hostKey.empty() && key == m_hostKey; }
    PeerInfo* authenticatedSender(const std::string& key, const net::NetworkTraffic& e); // m_mutex held
    void reportError(const std::string& text);

    void onHandshake(const std::string& key, const net::NetworkTraffic& e, const net::HandshakeMsg& m);
    void onPeerAddress(const std::string& key, const net::NetworkTraffic& e, const net::PeerAddressMsg& m);
    void onPlayerInfo(const std::string& key, const net::NetworkTraffic& e, const net::PlayerInfoMsg& m);
    void onText(const std::string& key, const net::NetworkTraffic& e, const net::TextMsg& m);
    void onCarUpdate(const std::string& key, const net::NetworkTraffic& e, const CarState& m);
    void onGameStatus(const std::string& key, const net::NetworkTraffic& e, const GameInfo& m);
    void onSignal(const std::string& key, const net::NetworkTraffic& e, const net::SignalMsg& m);
    void onTimeInfo(const std::string& key, const net::NetworkTraffic& e, const net::TimeInfoMsg& m);

    GameClientCallback* m_callback;
    net::NetworkObject m_client;
    std::map<std::string, PeerInfo> m_peers;
    std::map<int8_t, CarState> m_carStates;
    std::map<uint16_t, std::string> m_spareConnections; // second connections to a known player
    std::atomic<int> m_state{DISCONNECTED};
    std::atomic<int8_t> m_ownId{-1};
    std::thread m_senderThread;
    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    PeerInfo m_playerInfo;
    GameInfo m_game;
    CarState m_carState;
    std::string m_hostKey; // the player this client joined; empty while hosting
    const int m_lobbyPeriodMs;
};
