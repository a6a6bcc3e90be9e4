#pragma once
// The game's link to a master server: it lists the games others host and
// publishes the own one at a fixed period from a thread of its own.
#include "network/GameInfo.h"
#include "network/MasterClientCallback.h"
#include "network/NetworkObject.h"
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class MasterClient : public net::NetworkListener
{
public:
    static constexpr size_t MaxGames = 256; // a list longer than this is not shown
    // ENet notices the time-out at its next resend after this: about 3.5 s for an unreachable server
    static constexpr uint32_t ConnectTimeoutMs = 2000;

    // periodMs: how often the own game is published (the GUI passes 2000).
    MasterClient(MasterClientCallback* callback, int periodMs);
    ~MasterClient() override;

    // Throws std::runtime_error for a bad port or address or when no peer slot is free.
    void connect(const std::string& address, int port);
    void updateGame(const GameInfo& game); // keeps the id the server gave
    void signalStart();
    std::string getError(); // taken once: empty afterwards
    void refreshList();
    std::map<uint32_t, GameInfo> getGames() const;
    bool isAccepted() const { return m_accepted; }

    void connectionEvent(const net::NetworkTraffic& e) override;
    void disconnectEvent(const net::NetworkTraffic& e) override;
    void receiveEvent(const net::NetworkTraffic& e) override;

private:
    using Lock = std::unique_lock<std::mutex>;
    void updateLoop();

    MasterClientCallback* m_callback;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    net::NetworkObject m_client;
    std::map<uint32_t, GameInfo> m_games;
    GameInfo m_game;
    std::string m_error;
    const int m_period;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_accepted{false};
    bool m_publishNow = false; // under m_mutex: the server just accepted, publish without waiting
};
