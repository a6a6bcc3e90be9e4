/*
 * Supplies what the network tests share: ENet's set-up, free ports, bounded waits, recording
 * callbacks and a raw endpoint. The recorders and the raw endpoint follow one pattern: an event
 * handler appends under a mutex, and a getter returns a copy under the same mutex. Tests poll
 * those copies through WaitUntil, so no test touches data that another thread may be changing.
 */
#include "NetSupport.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace nettest
{
namespace
{
// Googletest runs SetUp before the first test and TearDown after the last, so ENet stays
// initialised for the whole program and no test needs to do it.
class EnetEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_EQ(enet_initialize(), 0); }
    void TearDown() override { enet_deinitialize(); }
};
// The initialiser runs before main, which registers the environment in time for the test run.
// Googletest takes ownership of the object, so it must not be deleted here.
const auto* const env = ::testing::AddGlobalTestEnvironment(new EnetEnvironment);
} // namespace

int FreePort()
{
    ENetSocket s = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ENetAddress a{ENET_HOST_ANY, 0};
    enet_address_set_host(&a, "127.0.0.1");
    // Port 0 makes the system pick a port at the bind; the number is known only after asking the
    // socket for its address.
    a.port = 0;
    if (s == ENET_SOCKET_NULL || enet_socket_bind(s, &a) < 0) throw std::runtime_error("no free port");
    ENetAddress got{};
    enet_socket_get_address(s, &got);
    // The socket must be closed before the caller can bind the port itself. Nothing reserves the
    // number from then on, so it should be used soon.
    enet_socket_destroy(s);
    return got.port;
}

ENetAddress Loopback(int port)
{
    ENetAddress a{};
    enet_address_set_host(&a, "127.0.0.1");
    a.port = uint16_t(port);
    return a;
}

bool WaitUntil(const std::function<bool()>& pred, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The clock normally ends the loop. 100000 passes of 5 ms are over 8 minutes, so the count
    // matters only for a much longer limit.
    for (int i = 0; i < 100000; ++i)
    {
        if (pred()) return true;
        // One last try, since the condition may have come true between the check above and the
        // reading of the clock.
        if (std::chrono::steady_clock::now() > end) return pred();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

// Expands to a whole function body, braces included, which is why the definitions below have none
// of their own. Commas in an argument are harmless as long as they stand inside its parentheses.
#define REC(body)                                                                                            \
    {                                                                                                        \
        std::lock_guard<std::mutex> l(m);                                                                    \
        ++m_total;                                                                                           \
        body;                                                                                                \
    }
// Each callback keeps only what the tests ask for: names, texts and laps in order of arrival, the
// others as bare counts. The total rises with every call, so a test can also tell that nothing at
// all was reported.
void RecordingCallback::peerConnected(PeerInfo p)
    REC(m_connected.push_back(p.name)) void RecordingCallback::peerDisconnected(PeerInfo p)
        REC(m_disconnected.push_back(p.name)) void RecordingCallback::peerInfo(PeerInfo)
            REC(++m_infos) void RecordingCallback::peerMessage(PeerInfo p, std::string text)
                REC(m_messages.push_back({p.name, text})) void RecordingCallback::peerState(PeerInfo, uint8_t)
                    REC(++m_starts) void RecordingCallback::gameInfo(GameInfo g)
                        REC(m_games.push_back(g)) void RecordingCallback::startRace() REC(
                            ++m_races) void RecordingCallback::timeInfo(int8_t id, uint8_t lap, double time)
                            REC(m_laps.push_back({id, lap, time})) void RecordingCallback::returnToLobby()
                                REC(++m_lobbies) void RecordingCallback::error(std::string text)
                                    REC(m_errors.push_back(text))
#undef REC

#define GET(type, name, member)                                                                              \
    type RecordingCallback::name() const                                                                     \
    {                                                                                                        \
        std::lock_guard<std::mutex> l(m);                                                                    \
        return member;                                                                                       \
    }
                                        GET(std::vector<std::string>, connected, m_connected)
                                            GET(std::vector<std::string>, disconnected, m_disconnected)
                                                GET(std::vector<RecordingCallback::Message>, messages,
                                                    m_messages) GET(std::vector<RecordingCallback::Lap>, laps,
                                                                    m_laps) GET(std::vector<std::string>,
                                                                                errors, m_errors)
                                                    GET(std::vector<GameInfo>, games,
                                                        m_games) GET(int, starts, m_starts)
                                                        GET(int, races, m_races) GET(int, lobbies, m_lobbies)
                                                            GET(int, infos, m_infos) GET(int, total, m_total)
#undef GET

                                                                void RecordingMasterCallback::gameListChanged(
                                                                    std::map<uint32_t, GameInfo> games)
{
    std::lock_guard<std::mutex> l(m);
    // Each call replaces the list, so last() shows the newest one and is empty both before the
    // first call and after an empty list.
    m_last = std::move(games);
}

std::map<uint32_t, GameInfo> RecordingMasterCallback::last() const
{
    std::lock_guard<std::mutex> l(m);
    return m_last;
}

RawPeer::RawPeer(int port) : m_net(*this, port, 16)
{
    m_net.start();
}

void RawPeer::connect(int port)
{
    // The data word is 0 here; a test that needs another one calls connect on net() itself.
    m_net.connect(Loopback(port), 0);
}

void RawPeer::send(const std::vector<uint8_t>& bytes, bool reliable)
{
    sendTo(firstPeer(), bytes, reliable);
}

void RawPeer::sendTo(uint16_t peerId, const std::vector<uint8_t>& bytes, bool reliable)
{
    // Without the reliable flag a packet may be lost, so only reliable ones can serve as a marker
    // that earlier packets have arrived.
    m_net.send(peerId, net::NetworkTraffic(bytes), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
}

std::vector<RawPeer::Event> RawPeer::events() const
{
    std::lock_guard<std::mutex> l(m);
    return m_events;
}

bool RawPeer::waitFor(char kind, int ms) const
{
    // Searches the whole record, so an event from before the call counts as well. Waiting twice
    // for the same kind therefore doesn't wait for a second event.
    return WaitUntil(
        [&]
        {
            for (const auto& e : events())
                if (e.kind == kind) return true;
            return false;
        },
        ms);
}

bool RawPeer::waitReceived(uint8_t type, int ms) const
{
    return WaitUntil(
        [&]
        {
            // Compares the first byte, where a packet has its type; the emptiness test keeps a
            // packet without bytes from being read.
            for (const auto& e : events())
                if (e.kind == 'r' && !e.bytes.empty() && e.bytes[0] == type) return true;
            return false;
        },
        ms);
}

// Takes the oldest connection on record, even if it has closed since, so a later send goes to the
// old id. The 0 returned without any connection is also a valid id, so wait for 'c' before
// sending.
uint16_t RawPeer::firstPeer() const
{
    for (const auto& e : events())
        if (e.kind == 'c') return e.peerId;
    return 0;
}

void RawPeer::connectionEvent(const net::NetworkTraffic& e)
{
    std::lock_guard<std::mutex> l(m);
    m_events.push_back({'c', e.peerId, e.eventData, {}});
}

void RawPeer::disconnectEvent(const net::NetworkTraffic& e)
{
    std::lock_guard<std::mutex> l(m);
    m_events.push_back({'d', e.peerId, e.eventData, {}});
}

void RawPeer::receiveEvent(const net::NetworkTraffic& e)
{
    std::lock_guard<std::mutex> l(m);
    // The bytes are copied into the event, so the record doesn't depend on how long the packet
    // itself lives.
    m_events.push_back({'r', e.peerId, 0, std::vector<uint8_t>(e.data, e.data + e.length)});
}
} // namespace nettest
