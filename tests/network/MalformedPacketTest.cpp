/*
 * Feeds a joined player's client malformed, misdirected and premature packets and checks that what
 * it shows of the game stays the same. The fixture builds a small network around client B: a real
 * host A, a raw player R that has shaken hands, and a raw connection U that has not. Check
 * photographs B with Look, sends one bad packet, waits for a chat line that marks it as handled,
 * and compares a second photograph. A separate test puts a raw endpoint in the host's place and
 * floods the client with peer addresses.
 */
#include "NetSupport.h"
#include "network/P2PGameClient.h"
#include "network/PasswordDigest.h"
#include "network/Protocol.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace nettest;
using namespace net;

namespace
{
constexpr int Period = 50;

// Keeps the first n bytes, so a cut record still carries its type in byte 0 and reaches the check
// of its length. An n beyond the size would pad with zeros instead.
std::vector<uint8_t> Cut(std::vector<uint8_t> b, size_t n)
{
    b.resize(n);
    return b;
}

// What a player's client shows of the game, apart from the records that the
// others send again every pass.
struct Seen
{
    std::map<std::string, std::tuple<std::string, int, bool, bool>> peers; // name, id, ready, authenticated
    int state, messages, connected, games, starts, races, lobbies, errors;
    size_t laps;
    bool operator==(const Seen& o) const
    {
        return peers == o.peers && state == o.state && messages == o.messages && connected == o.connected &&
               games == o.games && starts == o.starts && races == o.races && lobbies == o.lobbies &&
               errors == o.errors && laps == o.laps;
    }
};

// Each getter takes its own lock, so the counts are not one atomic snapshot; the comparison relies
// on nothing else happening to B between two looks. The count of peerInfo calls is left out
// because those records repeat every pass and would differ without any fault.
Seen Look(const P2PGameClient& c, const RecordingCallback& cb)
{
    Seen s;
    for (const auto& p : c.getPeers())
        s.peers[p.first] = {p.second.name, p.second.id, p.second.ready, p.second.authenticated};
    s.state = c.getState();
    s.messages = int(cb.messages().size()), s.connected = int(cb.connected().size());
    s.games = int(cb.games().size()), s.starts = cb.starts(), s.races = cb.races(), s.lobbies = cb.lobbies();
    s.errors = int(cb.errors().size()), s.laps = cb.laps().size();
    return s;
}

struct Case
{
    const char* what;
    char from; // 'r' an authenticated player that is not the host, 'u' a connection without a handshake
    std::vector<uint8_t> bytes;
};

// A joined player B, with an authenticated raw player R and an unauthenticated
// connection U beside its host A. Each bad packet is followed by a chat line of
// R's on the same reliable channel, so B has handled it when the line arrives.
class Malformed : public ::testing::Test
{
protected:
    // The callbacks are declared before the clients that hold pointers to them. Members are
    // destroyed in reverse order, so the raw peers and both clients are gone before the callbacks
    // are.
    RecordingCallback hostCb, cb;
    std::unique_ptr<P2PGameClient> a, b;
    RawPeer r, u;
    int sentinel = 0;

    void SetUp() override
    {
        // Both raw peers connect to pb, B's port, so A never sees them directly; A's port is used
        // only by B.
        const int pa = FreePort(), pb = FreePort();
        a = std::make_unique<P2PGameClient>(&hostCb, pa, Period);
        a->startLobby();
        a->setPassword("pw");
        a->updatePlayerInfo("A", "HI");
        b = std::make_unique<P2PGameClient>(&cb, pb, Period);
        b->updatePlayerInfo("B", "HI");
        b->connect("127.0.0.1", pa, "pw");

        r.connect(pb);
        u.connect(pb);
        // Sending needs a connection: without a 'c' event RawPeer falls back to peer id 0.
        ASSERT_TRUE(r.waitFor('c') && u.waitFor('c'));
        HandshakeMsg h;
        // R joins with the digest of the password that A and B use. U gets no such handshake, and
        // that is the whole difference between the two.
        h.password = PasswordDigest("pw");
        r.send(Encode(h));
        PlayerInfoMsg pi;
        pi.randomId = 5, pi.name = "R", pi.car = "HI";
        r.send(Encode(pi));
        // The two fully joined peers are A and R. U may be connected, but it must not count, so a
        // total of 2 also shows that both handshakes are complete before the first photograph.
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                int joined = 0;
                for (const auto& p : b->getPeers()) joined += p.second.FullyJoined();
                return joined == 2;
            }));
        ASSERT_TRUE(WaitUntil([&] { return a->getPeerCount() == 1; })) << "the host has B";
    }

    void Check(const std::vector<Case>& cases)
    {
        for (const auto& c : cases)
        {
            // Taken anew for each case, so a change caused by one packet is reported once and not
            // again by the cases after it.
            const Seen before = Look(*b, cb);
            if (c.from == 'u')
            {
                u.send(c.bytes);
                std::this_thread::sleep_for(std::chrono::milliseconds(30)); // another connection: no order
            }
            else
                r.send(c.bytes);
            // The number rises with every case, so the line of an earlier case can't end the wait
            // for this one.
            const std::string line = "sentinel " + std::to_string(++sentinel);
            r.send(Encode(TextMsg{line}));
            // The emptiness test must come first, since back() on an empty vector is undefined. A
            // timeout leaves Check at once, because later cases would have no reliable starting
            // point.
            ASSERT_TRUE(
                WaitUntil([&] { return !cb.messages().empty() && cb.messages().back().text == line; }))
                << c.what;
            Seen after = Look(*b, cb);
            // The sentinel itself is the one permitted change: with 4 messages before, 5 are
            // expected after, and 5 - 1 compares equal to 4. A bad packet shown as chat would make
            // it 6.
            after.messages -= 1;
            EXPECT_TRUE(after == before) << c.what;
            // Car states are not part of Seen, so they are checked here. This also means that no
            // valid car may be sent before Check has finished.
            EXPECT_TRUE(b->getReceivedCarStates().empty()) << c.what;
        }
    }
};
} // namespace

TEST_F(Malformed, BadPacketsInTheLobbyChangeNothing)
{
    // These two records are well formed. They must be ignored for who sends them: one comes from
    // U, which has no handshake, and the other from R, which is not the host.
    PlayerInfoMsg evil;
    evil.randomId = 1, evil.name = "Evil", evil.ready = 1;
    GameInfo rules;
    rules.track = "Other", rules.laps = 9;
    std::vector<Case> cases = {
        {"short handshake", 'r', Cut(Encode(HandshakeMsg{}), 10)},
        {"short player info", 'r', Cut(Encode(PlayerInfoMsg{}), 20)},
        {"short peer address", 'r', {PEER_ADDRESS, 0, 0}},
        {"short game status", 'r', Cut(Encode(GameInfo{}), 100)},
        {"short start", 'r', {START_GAME}},
        {"unknown type 1", 'r', {1, 2, 3}},
        {"unknown type 2", 'r', {2}},
        {"unknown type 14", 'r', {14, 0x20}},
        {"unknown type 255", 'r', std::vector<uint8_t>(64, 255)},
        {"a list request", 'r',
         Encode(
             []
             {
                 GameInfo g;
                 g.packetType = GAME_LIST;
                 return g;
             }())},
        {"a master's answer", 'r', Encode(GameAcceptedMsg{3})},
        {"start from a player who is not the host", 'r', Encode(SignalMsg{START_GAME})},
        {"rules from a player who is not the host", 'r', Encode(rules)},
        {"back to the lobby from a player who is not the host", 'r', Encode(SignalMsg{RETURN_LOBBY})},
        {"an address from a player who is not the host", 'r', Encode(PeerAddressMsg{0x0100007f, 9})},
        {"a track that climbs out", 'r',
         Encode(
             []
             {
                 GameInfo g;
                 g.track = "../../x";
                 return g;
             }())},
        {"a car in the lobby", 'r', Encode(CarState{})},
        {"a lap in the lobby", 'r', Encode(TimeInfoMsg{1, 50.0})},
        {"player info before a handshake", 'u', Encode(evil)},
        {"chat before a handshake", 'u', Encode(TextMsg{"spam"})},
        {"start before a handshake", 'u', Encode(SignalMsg{START_GAME})},
        {"countdown before a handshake", 'u', Encode(SignalMsg{START_COUNTDOWN})},
        {"an address before a handshake", 'u', Encode(PeerAddressMsg{0x0100007f, 10})},
    };
    // The ports run from 20000 to 20039, so each address is a new one and can't be dropped as a
    // duplicate. Every packet is its own case, which shows the first to add a peer.
    for (int i = 0; i < 40; ++i)
        cases.push_back({"address flood", 'r', Encode(PeerAddressMsg{0x0100007f, uint16_t(20000 + i)})});
    Check(cases);
}

TEST_F(Malformed, BadPacketsInTheRaceChangeNothing)
{
    // Cars and laps are already tried in the lobby by the test above; here B must be in the race,
    // so that a refusal depends on the values and not on the state.
    a->startGame(true);
    ASSERT_TRUE(WaitUntil([&] { return b->getState() == P2PGameClient::GAME; }));
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Starts from a valid record and overwrites one float, so the rest gives no reason to refuse
    // it. The offset must leave room for 4 bytes, at most 60 in a record of 64; memcpy avoids any
    // demand on alignment.
    auto car = [](size_t at, float v) // a float of the 64 bytes, by its offset
    {
        std::vector<uint8_t> b = Encode(CarState{});
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    Check({
        {"car position NaN", 'r', car(4, nan)},
        {"car rotation Inf", 'r', car(20, inf)},
        {"car velocity NaN", 'r', car(40, nan)},
        {"car spin -Inf", 'r', car(44, -inf)},
        {"short car", 'r', Cut(Encode(CarState{}), 40)},
        {"lap time NaN", 'r', Encode(TimeInfoMsg{1, std::nan("")})},
        {"lap time Inf", 'r', Encode(TimeInfoMsg{1, HUGE_VAL})},
        {"lap time negative", 'r', Encode(TimeInfoMsg{1, -2})},
        {"short lap", 'r', {TIME_INFO, 1, 0}},
        {"back to the lobby from a player who is not the host", 'r', Encode(SignalMsg{RETURN_LOBBY})},
        {"start from a player who is not the host", 'r', Encode(SignalMsg{START_GAME})},
    });

    // the same packets with sound values do arrive
    CarState c;
    c.pos[0] = 3;
    // The car goes first on the same reliable channel, so once the lap has arrived the car has
    // been handled too and can be read without another wait.
    r.send(Encode(c));
    r.send(Encode(TimeInfoMsg{2, 70.25}));
    // Exactly one lap also confirms that none of the bad lap times was recorded earlier.
    ASSERT_TRUE(WaitUntil([&] { return cb.laps().size() == 1; }));
    // 70.25 and 3 are exact in binary, so plain equality is right here.
    EXPECT_EQ(cb.laps()[0].time, 70.25);
    const auto states = b->getReceivedCarStates();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states.begin()->second.pos[0], 3.f);
}

TEST(MalformedHost, AFloodOfAddressesFromTheHostIsCapped)
{
    // A raw endpoint takes the host's place because the flood needs 200 addresses that no real
    // host would send.
    RawPeer fakeHost(FreePort());
    RecordingCallback cb;
    P2PGameClient b(&cb, FreePort(), Period);
    b.updatePlayerInfo("B", "HI");
    b.connect("127.0.0.1", fakeHost.port(), "");
    ASSERT_TRUE(fakeHost.waitFor('c'));
    // The handshake goes first, since addresses from a connection without one are ignored, as the
    // lobby test shows, and the cap would never be reached.
    fakeHost.send(Encode(HandshakeMsg{}));
    for (int i = 0; i < 200; ++i) fakeHost.send(Encode(PeerAddressMsg{0x0100007f, uint16_t(30000 + i)}));
    // Reliable packets arrive in order, so this line shows that all 200 addresses, ports 30000 to
    // 30199, have been handled before the records are counted.
    fakeHost.send(Encode(TextMsg{"done"}));
    ASSERT_TRUE(WaitUntil([&] { return !cb.messages().empty(); }));
    EXPECT_LE(b.getPeers().size(), P2PGameClient::MaxPeerRecords);
    // the sender loop runs out of ENet peer slots on the way and goes on
    std::this_thread::sleep_for(std::chrono::milliseconds(4 * Period));
    fakeHost.send(Encode(TextMsg{"still there"}));
    ASSERT_TRUE(WaitUntil([&] { return cb.messages().size() == 2; }));
    EXPECT_EQ(b.getState(), P2PGameClient::LOBBY);
}
