/*
 * Runs one player's side of a game in which the players connect to each other and the host
 * introduces them. connectionEvent makes a peer's record, the handshake authenticates it, its
 * player info names it, and recountPeersAndAssignIds gives it the id its car states need. The
 * sender thread repeats the lobby data or the own car state, while the network object's receive
 * thread brings packets to the handlers. These threads and the callers share the peer records, the
 * own player info and the car states under m_mutex. Callbacks run with that mutex released, so
 * they can use the getters.
 */
#include "network/P2PGameClient.h"
#include "network/LanguageText.h"
#include "network/PasswordDigest.h"
#include "common/log/Log.h"
#include <chrono>
#include <random>
#include <stdexcept>

using namespace net;

namespace
{
constexpr uint32_t Reliable = ENET_PACKET_FLAG_RELIABLE, Unreliable = 0;

// Draws the number that decides this player's place in recountPeersAndAssignIds. Two players with
// the same number would leave one of them without an id.
int32_t DrawRandomId()
{
    std::random_device rd; // two clients started in the same second must not draw alike
    std::uniform_int_distribution<int32_t> d(0, 32767);
    return d(rd);
}

// Cut to at most n bytes without splitting a UTF-8 sequence.
std::string CutUtf8(const std::string& s, size_t n)
{
    // This test also makes s[n], the first byte to be dropped, a valid index below. If that byte
    // is a continuation byte, n moves back to the start of its character: for the bytes 61 C3 A9
    // and n = 2, s[2] is A9, so n becomes 1 and only 61 is kept.
    if (s.size() <= n) return s;
    while (n > 0 && (uint8_t(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

bool SameAddress(const ENetAddress& a, const ENetAddress& b)
{
    return a.host == b.host && a.port == b.port;
}
} // namespace

P2PGameClient::P2PGameClient(GameClientCallback* callback, int port, int lobbyPeriodMs)
    : m_callback(callback), m_client(*this, CheckedPort(port), PeerSlots), m_lobbyPeriodMs(lobbyPeriodMs)
{
    m_playerInfo.randomId = DrawRandomId();
    m_playerInfo.address = m_client.address();
    // sendLobbyPass sends the description only once setGameInfo has changed this to GAME_STATUS,
    // so a client that never calls it publishes no game.
    m_game.packetType = GameInfo::NotDescribed;
    m_carState.type = 255; // nothing to send until the simulation gives a state
    m_client.start();
}

P2PGameClient::~P2PGameClient()
{
    {
        // The sender loop waits without a predicate. Without the lock, the change and its
        // notification could fall between the loop's state test and its wait, and the join would
        // last until that wait timed out.
        Lock l(m_mutex);
        setState(DISCONNECTED);
    }
    m_cond.notify_all();
    if (m_senderThread.joinable()) m_senderThread.join();
    // The receive thread calls the handlers of this class, so it must end before the members they
    // use are destroyed.
    m_client.stop();
}

void P2PGameClient::setState(State s)
{
    m_state = s;
}

void P2PGameClient::reportError(const std::string& text)
{
    if (m_callback) m_callback->error(text);
}

// Lobby and race flow
//------------------------------------------------------------------------------
void P2PGameClient::startLobby()
{
    Lock l(m_mutex);
    if (m_state == LOBBY)
    {
        LogO("== Netw startLobby  WRONG already");
        return;
    }
    setState(LOBBY);
    // One sender thread serves the lobby and the race, so it is created once and then follows
    // m_state.
    if (m_senderThread.joinable())
        LogO("== Netw startLobby  WRONG? !m_senderThread.joinable()");
    else
        m_senderThread = std::thread(&P2PGameClient::senderLoop, this);
}

void P2PGameClient::connect(const std::string& address, int port, const std::string& password)
{
    const ENetAddress a = ResolveAddress(address, port);
    {
        Lock l(m_mutex);
        // Both values must be in place before the connection starts: connectionEvent sends the
        // password digest in its handshake, and a filled m_hostKey marks this client as a guest
        // who introduces nobody.
        m_playerInfo.password = PasswordDigest(password);
        m_hostKey = AddressText(a);
    }
    // The lobby state has to come first, since connectionEvent ignores a connection made in any
    // other state.
    startLobby();
    m_client.connect(a, 0);
}

void P2PGameClient::startGame(bool broadcast)
{
    if (m_state == GAME)
    {
        LogO("== Netw startGame  WRONG already");
        return;
    }
    LogO("== Netw startGame");
    Lock l(m_mutex);
    const int before = m_state;
    setState(GAME);
    // States left from an earlier race must not reach the cars of the new one.
    m_carStates.clear();
    for (auto it = m_peers.begin(); it != m_peers.end();)
    {
        it->second.loaded = false;
        if (it->second.FullyJoined())
        {
            ++it;
            continue;
        }
        if (it->second.peerId != 0) m_client.disconnectNow(it->second.peerId);
        // A peer may also have an older connection in the spare table. It is closed together with
        // the record, or it would stay open without one.
        for (auto sp = m_spareConnections.begin(); sp != m_spareConnections.end();)
            if (sp->second == it->first)
            {
                m_client.disconnectNow(sp->first);
                sp = m_spareConnections.erase(sp);
            }
            else
                ++sp;
        // disconnectNow brings no disconnectEvent that would remove the record later, so it goes
        // here.
        it = m_peers.erase(it);
    }
    m_playerInfo.loaded = false;
    try
    {
        // Runs after the removal above because validation fails on any record without an id. If it
        // throws, the state is restored, but the removed peers stay removed.
        recountPeersAndAssignIds(true);
    }
    catch (...)
    {
        setState(State(before)); // no race starts: stay where the players can act
        throw;
    }
    // The host passes true. A guest gets here from onSignal with false, so the host's signal is
    // not sent on.
    if (broadcast)
    {
        LogO("== Netw startGame broadcast");
        const auto b = Encode(SignalMsg{START_GAME});
        this->broadcast(NetworkTraffic(b), Reliable);
    }
    else
        LogO("== Netw startGame !broadcast");
}

void P2PGameClient::returnToLobby(bool broadcast)
{
    if (m_state != GAME)
    {
        LogO("== Netw returnToLobby  WRONG we should be in-game");
        return;
    }
    LogO("== Netw returnToLobby");
    {
        Lock l(m_mutex);
        setState(LOBBY);
        // The loaded flags decide when a race starts, so they must be false again before the next
        // one loads.
        m_playerInfo.ready = m_playerInfo.loaded = false;
        for (auto& p : m_peers) p.second.loaded = false;
        if (broadcast)
        {
            const auto b = Encode(SignalMsg{RETURN_LOBBY});
            this->broadcast(NetworkTraffic(b), Reliable);
        }
    }
    // Wakes the sender from its race wait, so the lobby data goes out without delay.
    m_cond.notify_all();
}

void P2PGameClient::loadingFinished()
{
    LogO("== Netw loadingFinished");
    {
        Lock l(m_mutex);
        // Tells the others that this player has loaded. The race starts at whichever flag is set
        // last: here if all peers have reported already, otherwise in onSignal when the last
        // START_COUNTDOWN arrives. With peers A and B and only A loaded, this call returns and B's
        // signal starts the race. Without peers the loop finds nobody to wait for.
        const auto b = Encode(SignalMsg{START_COUNTDOWN});
        broadcast(NetworkTraffic(b), Reliable);
        m_playerInfo.loaded = true;
        if (!m_callback)
        {
            LogO("== Netw loadingFinished  WRONG !m_callback");
            return;
        }
        for (const auto& p : m_peers)
            if (!p.second.loaded)
            {
                LogO("== Netw loadingFinished (but others not ready yet)");
                return;
            }
    }
    // The mutex is released by now, so packets are still handled and sent during the pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    m_callback->startRace();
}

void P2PGameClient::lapTime(uint8_t lap, double time)
{
    {
        Lock l(m_mutex);
        const auto b = Encode(TimeInfoMsg{lap, time});
        broadcast(NetworkTraffic(b), Reliable);
    }
    LogO("== Netw Lap " + std::to_string(lap) + " finished by U time:" + std::to_string(time));
}

// Lobby data
//------------------------------------------------------------------------------
void P2PGameClient::sendMessage(const std::string& text)
{
    // Cut once before encoding, so that the own echo shows exactly the text that was sent.
    const std::string cut = CutUtf8(text, MaxChatBytes);
    PeerInfo echo;
    {
        Lock l(m_mutex);
        const auto b = Encode(TextMsg{cut});
        broadcast(NetworkTraffic(b), Reliable);
        echo.name = m_playerInfo.name;
    }
    if (m_callback) m_callback->peerMessage(echo, cut);
}

void P2PGameClient::setPassword(const std::string& clear)
{
    Lock l(m_mutex);
    // The host sets its password here and a guest through connect. Only digests are stored, and
    // onHandshake compares them.
    m_playerInfo.password = PasswordDigest(clear);
}

void P2PGameClient::updatePlayerInfo(const std::string& name, const std::string& car)
{
    Lock l(m_mutex);
    m_playerInfo.name = name;
    m_playerInfo.car = car;
    m_playerInfo.address = m_client.address();
}

void P2PGameClient::toggleReady()
{
    Lock l(m_mutex);
    m_playerInfo.ready = !m_playerInfo.ready;
}

bool P2PGameClient::isReady() const
{
    Lock l(m_mutex);
    return m_playerInfo.ready;
}

void P2PGameClient::setGameInfo(const GameInfo& game)
{
    Lock l(m_mutex);
    m_game = game;
    m_game.packetType = GAME_STATUS;
}

PeerInfo P2PGameClient::getPeer(int8_t id) const
{
    Lock l(m_mutex);
    for (const auto& p : m_peers)
        if (p.second.id == id) return p.second;
    return PeerInfo();
}

uint16_t P2PGameClient::getPeerCount() const
{
    Lock l(m_mutex);
    // This is the count of the last recount and not the size of m_peers, which also holds peers
    // that are still joining.
    return m_playerInfo.peers;
}

std::map<std::string, PeerInfo> P2PGameClient::getPeers() const
{
    Lock l(m_mutex);
    return m_peers;
}

void P2PGameClient::setLocalCarState(const CarState& state)
{
    Lock l(m_mutex);
    m_carState = state;
}

std::map<int8_t, CarState> P2PGameClient::getReceivedCarStates()
{
    Lock l(m_mutex);
    std::map<int8_t, CarState> out;
    // The swap hands over each state once. Two updates from a player between calls leave only the
    // later one, and a player without a new update is missing from the result.
    out.swap(m_carStates);
    return out;
}

// Sending
//------------------------------------------------------------------------------
void P2PGameClient::broadcast(const NetworkTraffic& t, uint32_t flags)
{
    // The caller holds m_mutex. The network object's own mutex is taken inside send, always in
    // this order; no cycle arises because that object calls its listener without holding its
    // mutex.
    for (const auto& p : m_peers)
        if (p.second.authenticated) m_client.send(p.second.peerId, t, flags);
}

void P2PGameClient::sendLobbyPass()
{
    // The caller holds m_mutex. The player info and the game may be sent unreliably because the
    // next pass repeats them.
    PlayerInfoMsg pi;
    pi.randomId = m_playerInfo.randomId;
    pi.name = m_playerInfo.name;
    pi.car = m_playerInfo.car;
    pi.peers = uint8_t(m_playerInfo.peers & 0xff);
    pi.ready = m_playerInfo.ready;
    const auto info = Encode(pi);
    broadcast(NetworkTraffic(info), Unreliable);
    if (m_game.packetType == GAME_STATUS)
    {
        const auto game = Encode(m_game);
        broadcast(NetworkTraffic(game), Unreliable);
    }
    // connection is 0 for an address that was announced but not tried, 1 while an attempt runs and
    // 2 once connected. It is set to 1 before the attempt so that the next pass does not start a
    // second one.
    for (auto& p : m_peers)
        if (p.second.connection == 0)
        {
            p.second.connection = 1;
            try
            {
                m_client.connect(p.second.address, 0);
            }
            catch (const std::exception& e)
            {
                p.second.connection = 0; // tried again next pass, when a slot may be free
                LogO(std::string("== Netw connect to ") + p.first + " failed: " + e.what());
            }
        }
    // Only the hosting player introduces players to each other, and never to themselves.
    if (!m_hostKey.empty()) return;
    // Each authenticated player gets the address of every other one: with three guests that makes
    // 3 x 2 = 6 packets a pass. Repeats do no harm, as onPeerAddress ignores addresses it knows.
    for (const auto& to : m_peers)
    {
        if (!to.second.authenticated) continue;
        for (const auto& p : m_peers)
            if (p.second.authenticated && p.first != to.first)
            {
                const auto b = Encode(PeerAddressMsg{p.second.address.host, p.second.address.port});
                m_client.send(to.second.peerId, NetworkTraffic(b), Unreliable);
            }
    }
}

void P2PGameClient::senderLoop()
{
    // The mutex is held for the whole loop except during the waits and the error report. A wait
    // that ends early only brings the next pass forward.
    Lock l(m_mutex);
    while (m_state != DISCONNECTED)
    {
        std::string failure;
        try
        {
            if (m_state == LOBBY)
            {
                sendLobbyPass();
                m_cond.wait_for(l, std::chrono::milliseconds(m_lobbyPeriodMs));
            }
            else if (m_state == GAME)
            {
                // The type stays 255 until setLocalCarState stores a real update, so nothing is
                // sent before that. The 50 ms wait below gives about 20 updates a second.
                if (m_carState.type == CAR_UPDATE)
                {
                    const auto b = Encode(m_carState);
                    broadcast(NetworkTraffic(b), Unreliable);
                }
                m_cond.wait_for(l, std::chrono::milliseconds(50));
            }
        }
        catch (const std::exception& e)
        {
            failure = e.what();
        }
        if (!failure.empty())
        {
            LogO("== Netw sender failed: " + failure);
            // Released so that the callback can use this class. The pause is needed because an
            // error thrown before the wait skips it, and a lasting failure would otherwise repeat
            // without a break.
            l.unlock();
            reportError(failure);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            l.lock();
        }
    }
}

void P2PGameClient::recountPeersAndAssignIds(bool validate)
{
    LogO("== Netw recountPeersAndAssignIds");
    m_playerInfo.address = m_client.address();
    m_playerInfo.peers = 0;
    m_playerInfo.id = -1;
    // The caller holds m_mutex. Each player sorts the same random numbers, so all reach the same
    // ids without agreeing on them: with 500 here and peers at 120 and 900, the peers get 0 and 2
    // and this player 1.
    std::map<int32_t, PeerInfo*> order;
    order[m_playerInfo.randomId] = &m_playerInfo;
    for (auto& p : m_peers)
    {
        if (p.second.FullyJoined())
        {
            // With equal numbers the later record replaces the earlier one in the map, and the
            // replaced player keeps the id -1. The validation below finds this.
            order[p.second.randomId] = &p.second;
            ++m_playerInfo.peers;
        }
        // Clears the id of an earlier count; the loop below numbers those in the map again.
        p.second.id = -1;
    }
    int8_t id = 0;
    for (auto& o : order) o.second->id = id++;
    m_ownId = m_playerInfo.id;
    if (!validate)
    {
        LogO("== Netw recountPeersAndAssignIds  !validate");
        return;
    }
    // A peer that has not fully joined also counts as unassigned, so validation is for startGame,
    // which removes such peers first.
    bool unassigned = m_playerInfo.id < 0;
    for (const auto& p : m_peers) unassigned = unassigned || p.second.id < 0;
    if (unassigned)
    {
        LogO("== Netw recountPeersAndAssignIds  Unassigned or duplicate client ID!");
        throw std::runtime_error("Unassigned or duplicate client ID!");
    }
}

// Listener
//------------------------------------------------------------------------------
void P2PGameClient::connectionEvent(const NetworkTraffic& e)
{
    const std::string key = AddressText(e.address);
    LogO("== Netw  Connected " + key);
    if (m_state != LOBBY) return;
    if (SameAddress(e.address, m_client.address()))
    {
        LogO("== Netw  CConnected  reject, same !!");
        return;
    }
    Lock l(m_mutex);
    m_spareConnections.erase(e.peerId); // the id is reused: its old connection is gone
    auto it = m_peers.find(key);
    // A known address is let in even when the table is full, because it takes no new record.
    if (it == m_peers.end() && m_peers.size() >= MaxPeerRecords)
    {
        LogO("== Netw  Connected  reject, game full: " + key);
        m_client.disconnectNow(e.peerId);
        return;
    }
    PeerInfo& p = m_peers[key];
    // Two players can connect to each other at the same time and end up with two connections. The
    // newer one becomes the record's own, and the older is remembered so that its end does not
    // look like the player leaving.
    if (p.connection == 2 && p.peerId != e.peerId) m_spareConnections[p.peerId] = key;
    p.address = e.address;
    p.peerId = e.peerId;
    p.ping = e.ping;
    p.connection = 2;
    // Both sides send this on every new connection, and each checks the other's digest for itself.
    HandshakeMsg h;
    h.password = m_playerInfo.password;
    const auto b = Encode(h);
    m_client.send(e.peerId, NetworkTraffic(b), Reliable);
}

void P2PGameClient::disconnectEvent(const NetworkTraffic& e)
{
    const std::string key = AddressText(e.address);
    LogO("== Netw  Disconnected " + key);
    {
        Lock l(m_mutex);
        auto sp = m_spareConnections.find(e.peerId);
        if (sp != m_spareConnections.end() && sp->second == key)
        {
            m_spareConnections.erase(sp); // the player is still connected through the other one
            return;
        }
    }
    if (e.eventData == REASON_WRONG_VERSION) reportError(LanguageText("#{NetGameProtocolError}"));
    if (e.eventData == REASON_WRONG_PASSWORD) reportError(LanguageText("#{NetWrongPassword}"));
    // Stays a default record if the address was unknown; the callback is called in that case too.
    PeerInfo copy;
    {
        Lock l(m_mutex);
        auto it = m_peers.find(key);
        if (it != m_peers.end())
        {
            copy = it->second;
            m_peers.erase(it);
        }
        copy.connection = 0;
        // Not validated, since other peers may still be joining and rightly have no id.
        recountPeersAndAssignIds(false);
    }
    if (m_callback) m_callback->peerDisconnected(copy);
}

PeerInfo* P2PGameClient::authenticatedSender(const std::string& key, const NetworkTraffic& e)
{
    // The caller must hold m_mutex and keep it as long as it uses the result, which points into
    // m_peers. Null means that the sender is unknown or has not passed the handshake.
    auto it = m_peers.find(key);
    if (it == m_peers.end() || !it->second.authenticated) return nullptr;
    it->second.ping = e.ping;
    return &it->second;
}

void P2PGameClient::receiveEvent(const NetworkTraffic& e)
{
    if (!e.data || e.length == 0)
    {
        LogO("== Netw receive event BAD");
        return;
    }
    Packet packet;
    const DecodeResult r = DecodePacket(e.data, e.length, packet);
    const std::string key = AddressText(e.address);
    // A list request and an accepted id belong to the exchange with the master server, so they are
    // refused here even when well formed.
    if (r.status == Decoded::Unknown || (r.ok() && (r.type == GAME_LIST || r.type == GAME_ACCEPTED)))
    {
        LogO("== Netw  Received unknown packet type: " + std::to_string(r.type));
        return;
    }
    if (!r.ok())
    {
        LogO("== Netw packet dropped, type " + std::to_string(r.type) + " " + DecodedText(r.status) + ", " +
             std::to_string(e.length) + " bytes from " + key);
        return;
    }
    try
    {
        switch (r.type)
        {
        case HANDSHAKE:
            onHandshake(key, e, std::get<HandshakeMsg>(packet));
            break;
        case PEER_ADDRESS:
            onPeerAddress(key, e, std::get<PeerAddressMsg>(packet));
            break;
        case PLAYER_INFO:
            onPlayerInfo(key, e, std::get<PlayerInfoMsg>(packet));
            break;
        case TEXT_MESSAGE:
            onText(key, e, std::get<TextMsg>(packet));
            break;
        case CAR_UPDATE:
            onCarUpdate(key, e, std::get<CarState>(packet));
            break;
        case GAME_STATUS:
            onGameStatus(key, e, std::get<GameInfo>(packet));
            break;
        case TIME_INFO:
            onTimeInfo(key, e, std::get<TimeInfoMsg>(packet));
            break;
        default:
            // The types left over are the plain signals. Should the packet hold something else,
            // std::get throws and the packet is reported below.
            onSignal(key, e, std::get<SignalMsg>(packet));
            break;
        }
    }
    catch (const std::exception& ex)
    {
        // A handler's lock is released while the exception unwinds, so the callback runs without
        // the mutex here as well.
        LogO(std::string("== Netw packet handling failed: ") + ex.what());
        reportError(ex.what());
    }
}

// Packet handlers (receive thread)
//------------------------------------------------------------------------------
void P2PGameClient::onHandshake(const std::string& key, const NetworkTraffic& e, const HandshakeMsg& m)
{
    if (m_state != LOBBY)
    {
        LogO("== Netw HANDSHAKE  WRONG !lobby");
        return;
    }
    if (m.version != ProtocolVersion)
    {
        m_client.disconnect(e.peerId, REASON_WRONG_VERSION);
        reportError(LanguageText("#{NetGameProtocolError}"));
        LogO("== Netw HANDSHAKE  WRONG protocol ver");
        return;
    }
    Lock l(m_mutex);
    auto it = m_peers.find(key);
    // connectionEvent makes the record, so a handshake without one belongs to a connection that
    // was refused or has ended.
    if (it == m_peers.end())
    {
        LogO("== Netw HANDSHAKE  WRONG no connection");
        return;
    }
    if (m.password != m_playerInfo.password)
    {
        LogO("== Netw HANDSHAKE  WRONG passwod");
        // the host refuses a wrong password itself; its reason reaches the GUI
        if (!fromHost(key)) m_client.disconnect(e.peerId, REASON_WRONG_PASSWORD);
        return;
    }
    // From here on broadcast includes this peer and the other handlers accept its packets.
    it->second.authenticated = true;
    it->second.ping = e.ping;
    LogO("== Netw HANDSHAKE  ok");
}

void P2PGameClient::onPeerAddress(const std::string& key, const NetworkTraffic& e, const PeerAddressMsg& m)
{
    if (m_state != LOBBY)
    {
        LogO("== Netw PEER_ADDRESS  WRONG !lobby");
        return;
    }
    Lock l(m_mutex);
    if (!authenticatedSender(key, e))
    {
        LogO("== Netw PEER_ADDRESS  WRONG !authenticated");
        return;
    }
    if (!fromHost(key))
    {
        LogO("== Netw PEER_ADDRESS  WRONG !host");
        return;
    }
    const ENetAddress a{m.host, m.port};
    const std::string announced = AddressText(a);
    // Skips an incomplete address, the host's own and any that is already known. Known ones are
    // normal, as the host repeats its introductions with every lobby pass, so they are not logged.
    if (m.host == 0 || m.port == 0 || announced == key || m_peers.count(announced)) return;
    if (m_peers.size() >= MaxPeerRecords)
    {
        LogO("== Netw PEER_ADDRESS  WRONG game full");
        return;
    }
    PeerInfo& p = m_peers[announced];
    p.address = a;
    p.connection = 0; // the sender loop connects
}

void P2PGameClient::onPlayerInfo(const std::string& key, const NetworkTraffic& e, const PlayerInfoMsg& m)
{
    LogO("== Netw PLAYER_INFO  start");
    Lock l(m_mutex);
    PeerInfo* p = authenticatedSender(key, e);
    if (!p)
    {
        LogO("== Netw PLAYER_INFO  WRONG !authenticated");
        return;
    }
    // Only the first 15 bytes of the own name are compared. A player with a matching name is
    // ignored, and its record keeps the values it had.
    if (m.name == m_playerInfo.name.substr(0, 15))
    {
        LogO("== Netw PLAYER_INFO  reject, same !!");
        return;
    }
    // The name is empty until the first accepted player info, which decides between peerConnected
    // and peerInfo.
    const bool isNew = p->name.empty();
    p->randomId = m.randomId;
    p->name = m.name;
    p->car = m.car;
    p->peers = m.peers;
    p->ready = m.ready != 0;
    if (!m_callback) return;
    LogO(std::string("== Netw PI  callb  ") + (isNew ? "new" : ""));
    // Copied under the lock, because p points into m_peers and the record may be gone once the
    // lock is released.
    const PeerInfo copy = *p;
    if (isNew) recountPeersAndAssignIds(false);
    l.unlock();
    if (isNew)
        m_callback->peerConnected(copy);
    else
        m_callback->peerInfo(copy);
}

void P2PGameClient::onText(const std::string& key, const NetworkTraffic& e, const TextMsg& m)
{
    LogO("== Netw TEXT_MESSAGE received: " + m.text);
    Lock l(m_mutex);
    PeerInfo* p = authenticatedSender(key, e);
    if (!p)
    {
        LogO("== Netw TEXT_MESSAGE  WRONG !authenticated");
        return;
    }
    if (!m_callback)
    {
        LogO("== Netw TEXT_MESSAGE  !callback");
        return;
    }
    const PeerInfo copy = *p;
    l.unlock();
    m_callback->peerMessage(copy, m.text);
}

void P2PGameClient::onCarUpdate(const std::string& key, const NetworkTraffic& e, const CarState& m)
{
    if (m_state != GAME)
    {
        LogO("== Netw CAR_UPDATE  WRONG !game");
        return;
    }
    Lock l(m_mutex);
    PeerInfo* p = authenticatedSender(key, e);
    if (!p)
    {
        LogO("== Netw CAR_UPDATE  WRONG !authenticated");
        return;
    }
    // Received states are stored by id, so a peer without one has no place for its state.
    if (p->id < 0)
    {
        LogO("== Netw CAR_UPDATE  WRONG pi.id < 0");
        return;
    }
    m_carStates[p->id] = m;
}

void P2PGameClient::onGameStatus(const std::string& key, const NetworkTraffic& e, const GameInfo& m)
{
    if (m_state != LOBBY || !m_callback)
    {
        LogO("== Netw GAME_STATUS  WRONG !lobby or !callback");
        return;
    }
    {
        Lock l(m_mutex);
        if (!authenticatedSender(key, e) || !fromHost(key))
        {
            LogO("== Netw GAME_STATUS  WRONG !host");
            return;
        }
    }
    // The description goes only to the callback. m_game is left alone, so a guest does not publish
    // the host's game as its own.
    m_callback->gameInfo(m);
}

void P2PGameClient::onTimeInfo(const std::string& key, const NetworkTraffic& e, const TimeInfoMsg& m)
{
    if (m_state != GAME || !m_callback)
    {
        LogO("== Netw TIME_INFO  WRONG !game or !callback");
        return;
    }
    int8_t id;
    {
        Lock l(m_mutex);
        PeerInfo* p = authenticatedSender(key, e);
        if (!p)
        {
            LogO("== Netw TIME_INFO  WRONG !authenticated");
            return;
        }
        // The packet carries no player id; it comes from the sender's record, so a player can
        // report only its own times.
        id = p->id;
    }
    m_callback->timeInfo(id, m.lap, m.time);
}

void P2PGameClient::onSignal(const std::string& key, const NetworkTraffic& e, const SignalMsg& m)
{
    // Only the host may start a race or end it for everyone, while START_COUNTDOWN may come from
    // any authenticated peer.
    const bool hostOnly = m.type == START_GAME || m.type == RETURN_LOBBY;
    PeerInfo sender;
    {
        Lock l(m_mutex);
        PeerInfo* p = authenticatedSender(key, e);
        if (!p || (hostOnly && !fromHost(key)))
        {
            LogO("== Netw signal " + std::to_string(m.type) + "  WRONG " + (p ? "!host" : "!authenticated"));
            return;
        }
        // A copy, because startGame and returnToLobby take the mutex themselves and must be called
        // without it, and startGame may remove records.
        sender = *p;
    }
    if (m.type == START_GAME)
    {
        LogO("== Netw START_GAME  start");
        try
        {
            startGame(false);
        }
        catch (const std::exception& ex) // ids disagree: no race, the lobby goes on
        {
            LogO(std::string("== Netw START_GAME  failed: ") + ex.what());
            reportError(ex.what());
            return;
        }
        if (!m_callback)
        {
            LogO("== Netw START_GAME  WRONG !callback");
            return;
        }
        m_callback->peerState(sender, START_GAME);
        LogO("== Netw START_GAME  end");
    }
    else if (m.type == START_COUNTDOWN)
    {
        LogO("== Netw START_COUNTDOWN  start");
        if (!m_callback)
        {
            LogO("== Netw START_COUNTDOWN  WRONG !callback");
            return;
        }
        bool start = false;
        {
            Lock l(m_mutex);
            // Looked up again because the mutex was released since the first check and the peer
            // may have left.
            if (PeerInfo* p = authenticatedSender(key, e)) p->loaded = true;
            if (!m_playerInfo.loaded)
                LogO("== Netw START_COUNTDOWN  WRONG !m_playerInfo.loaded");
            else
            {
                // The counterpart of loadingFinished: the race starts here if this player loaded
                // earlier and the sender was the last one missing. If this player is still
                // loading, the flag just set is found by loadingFinished later.
                start = true;
                for (const auto& p : m_peers) start = start && p.second.loaded;
            }
        }
        if (start)
        {
            LogO("== Netw START_COUNTDOWN  startRace");
            m_callback->startRace();
        }
        LogO("== Netw START_COUNTDOWN  end");
    }
    else if (m.type == RETURN_LOBBY)
    {
        // Passes false, as the host has already told the other players itself.
        returnToLobby(false);
        if (m_callback) m_callback->returnToLobby();
    }
}
