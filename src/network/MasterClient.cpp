/*
 * Publishes the own game to the master server and collects the games it lists. Nothing is sent
 * until the server's HANDSHAKE has set m_accepted. updateGame starts the publishing thread, and
 * the network object's receive thread fills the list and the error text. Both threads and the
 * callers share this data under m_mutex, while the list callback runs with the mutex released.
 */
#include "network/MasterClient.h"
#include "network/LanguageText.h"
#include "network/Protocol.h"
#include "common/log/Log.h"
#include <iostream>
#include <stdexcept>

using namespace net;

MasterClient::MasterClient(MasterClientCallback* callback, int periodMs)
    : m_callback(callback), m_client(*this, -1, 16), m_period(periodMs)
{
    m_client.start();
}

MasterClient::~MasterClient()
{
    {
        // Set under the mutex so that the change cannot fall between the update loop's test and
        // its wait, where the notification would be lost.
        Lock l(m_mutex);
        m_running = false;
    }
    m_cond.notify_all();
    if (m_thread.joinable()) m_thread.join();
    // The receive thread must end here: m_games, m_game and m_error are declared after m_client
    // and so are destroyed before it.
    m_client.stop();
}

void MasterClient::connect(const std::string& address, int port)
{
    m_client.connect(ResolveAddress(address, port), MasterConnectData, ConnectTimeoutMs);
}

void MasterClient::updateGame(const GameInfo& game)
{
    Lock l(m_mutex);
    const uint32_t id = m_game.id;
    m_game = game;
    m_game.id = id;
    m_game.packetType = GAME_STATUS;
    m_running = true;
    // The first call starts the thread. Later calls only replace m_game, which goes out at the
    // next period, so with 2000 ms a change can take two seconds.
    if (!m_thread.joinable()) m_thread = std::thread(&MasterClient::updateLoop, this);
}

void MasterClient::signalStart()
{
    if (!m_accepted) return;
    const auto b = Encode(SignalMsg{START_GAME});
    m_client.broadcast(NetworkTraffic(b), ENET_PACKET_FLAG_RELIABLE);
}

std::string MasterClient::getError()
{
    Lock l(m_mutex);
    std::string e;
    e.swap(m_error);
    return e;
}

void MasterClient::refreshList()
{
    if (!m_accepted) return;
    {
        Lock l(m_mutex);
        m_games.clear();
    }
    GameInfo request;
    request.packetType = GAME_LIST;
    const auto b = Encode(request);
    m_client.broadcast(NetworkTraffic(b), ENET_PACKET_FLAG_RELIABLE);
    // Runs on the thread that called refreshList and clears the shown list before the answers come
    // in.
    if (m_callback) m_callback->gameListChanged({});
}

std::map<uint32_t, GameInfo> MasterClient::getGames() const
{
    Lock l(m_mutex);
    return m_games;
}

void MasterClient::updateLoop()
{
    Lock l(m_mutex);
    while (m_running)
    {
        // Cleared before m_accepted is read. An acceptance that comes after that read sets the
        // flag again as soon as the wait releases the mutex, so the wait ends at once.
        m_publishNow = false;
        try
        {
            if (m_accepted)
            {
                const auto b = Encode(m_game);
                m_client.broadcast(NetworkTraffic(b), ENET_PACKET_FLAG_RELIABLE);
            }
        }
        catch (const std::exception& e)
        {
            LogO(std::string("== Netw master update failed: ") + e.what());
        }
        m_cond.wait_for(l, std::chrono::milliseconds(m_period), [this] { return !m_running || m_publishNow; });
    }
}

void MasterClient::connectionEvent(const NetworkTraffic&)
{
    LogO("== Netw Connection to master server established");
}

void MasterClient::disconnectEvent(const NetworkTraffic& e)
{
    {
        Lock l(m_mutex);
        if (e.eventData == REASON_MASTER_REFUSED)
            m_error = LanguageText("#{NetMasterProtocolError}");
        else if (e.eventData == REASON_NONE && !m_accepted)
            m_error = LanguageText("#{NetMasterConnectionError}");
    }
    LogO("== Netw Disconnected from master server");
}

void MasterClient::receiveEvent(const NetworkTraffic& e)
{
    if (!e.data || e.length == 0) return;
    if (e.data[0] == HANDSHAKE) // the server's acceptance: only the type byte counts
    {
        m_accepted = true;
        LogO("== Netw Master server connection accepted");
        {
            Lock l(m_mutex); // a hosted game is listed at once, not a period later
            m_publishNow = true;
        }
        m_cond.notify_all();
        refreshList();
        return;
    }
    Packet packet;
    const DecodeResult r = DecodePacket(e.data, e.length, packet);
    if (r.status == Decoded::Unknown || (r.ok() && r.type != GAME_ACCEPTED && r.type != GAME_STATUS))
    {
        std::cout << "Unknown packet type received (MasterClient)" << std::endl;
        return;
    }
    if (!r.ok())
    {
        LogO("== Netw master packet dropped, type " + std::to_string(r.type) + " " + DecodedText(r.status));
        return;
    }
    if (r.type == GAME_ACCEPTED)
    {
        Lock l(m_mutex);
        m_game.id = std::get<GameAcceptedMsg>(packet).id;
        return;
    }
    const GameInfo& g = std::get<GameInfo>(packet);
    std::map<uint32_t, GameInfo> copy;
    {
        Lock l(m_mutex);
        // A game already listed is updated even when the list is full; only a new id is dropped at
        // 256 entries.
        if (!m_games.count(g.id) && m_games.size() >= MaxGames)
        {
            LogO("== Netw master game list full, entry dropped");
            return;
        }
        m_games[g.id] = g;
        copy = m_games;
    }
    if (m_callback) m_callback->gameListChanged(copy);
}
