/*
 * Plays whole lobbies and races between several P2PGameClients in one process, talking over
 * loopback. Every client has its own port and a callback that records what it is told. The clients
 * work on their own threads, so the tests poll with WaitUntil() instead of expecting a result
 * right after a call. The Lobby fixture holds the players, with the host first, and FullMesh()
 * tells when all are joined to one another. MasterStandIn takes the place of the master server,
 * and RawPeer speaks the protocol by hand to send what a normal client would not.
 */
#include "MasterStandIn.h"
#include "NetSupport.h"
#include "network/GameClientSlot.h"
#include "network/MasterClient.h"
#include "network/P2PGameClient.h"
#include "network/PasswordDigest.h"
#include "network/Protocol.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <set>

using namespace nettest;

namespace
{
constexpr int Period = 50; // lobby pass, ms: the game uses 2000

struct Player
{
    std::string name;
    // The client gets a pointer to this, so it is declared first and outlives the client, whose
    // thread may call it until the end.
    RecordingCallback cb;
    std::unique_ptr<P2PGameClient> client;
    int port = 0;

    explicit Player(const std::string& n) : name(n), port(FreePort())
    {
        client = std::make_unique<P2PGameClient>(&cb, port, Period);
        client->updatePlayerInfo(name, "HI");
    }
    int fullyJoined() const
    {
        int n = 0;
        // FullyJoined() counts as 0 or 1, so peers still in the handshake add nothing.
        for (const auto& p : client->getPeers()) n += p.second.FullyJoined();
        return n;
    }
    // name to player id as this client sees everybody, itself included
    std::map<std::string, int> ids() const
    {
        // getPeers() lists the others only, so the own id is put in by hand. Without it the maps
        // of two players could not be equal.
        std::map<std::string, int> m{{name, client->getOwnId()}};
        for (const auto& p : client->getPeers())
            if (p.second.FullyJoined()) m[p.second.name] = p.second.id;
        return m;
    }
};

std::string DottedQuad(uint32_t host)
{
    ENetAddress a{host, 0};
    const std::string t = net::AddressText(a);
    // The text has the form host:port. connect() takes the two apart, so everything from the colon
    // on is cut off.
    return t.substr(0, t.find(':'));
}

// A host and its joined players, every one connected to every other.
class Lobby : public ::testing::Test
{
protected:
    // Held by pointer, so growing the vector does not move a Player: its client points to its
    // callback, and Join() returns a reference.
    std::vector<std::unique_ptr<Player>> players; // [0] hosts

    Player& host() { return *players[0]; }
    void Host()
    {
        players.push_back(std::make_unique<Player>("Host"));
        host().client->startLobby();
        host().client->setPassword("pw");
        GameInfo g;
        g.name = "Loopback Cup", g.track = "Isl6-Flooded", g.port = uint16_t(host().port), g.locked = 1;
        host().client->setGameInfo(g);
    }
    Player& Join(const std::string& name, const std::string& address, int port, const std::string& password)
    {
        players.push_back(std::make_unique<Player>(name));
        players.back()->client->connect(address, port, password);
        return *players.back();
    }
    bool FullMesh(int ms = 8000)
    {
        const int others = int(players.size()) - 1;
        return WaitUntil(
            [&]
            {
                // Both counts are needed: the first shows that everybody has joined, the second
                // that no unfinished or leftover connection is still listed.
                for (const auto& p : players)
                    if (p->fullyJoined() != others || p->client->getPeerCount() != others) return false;
                return true;
            },
            ms);
    }
    void MakeLobby(int joiners)
    {
        Host();
        // Everyone connects to the host alone and without waiting for the one before. The links
        // among the joiners come about through the host's introductions.
        for (int i = 1; i <= joiners; ++i) Join("P" + std::to_string(i), "127.0.0.1", host().port, "pw");
        ASSERT_TRUE(FullMesh());
    }
};
} // namespace

TEST_F(Lobby, PlayersFindTheGameOnTheMasterJoinAndAgreeOnIds)
{
    MasterStandIn master;
    RecordingMasterCallback hostList, joinerList;
    Host();
    MasterClient publish(&hostList, Period);
    publish.connect("127.0.0.1", master.port());
    GameInfo g;
    g.name = "Loopback Cup", g.track = "Isl6-Flooded", g.port = uint16_t(host().port), g.locked = 1,
    g.players = 1;
    publish.updateGame(g);
    // The host's entry must have reached the master before another client asks for the list.
    ASSERT_TRUE(WaitUntil([&] { return master.games().size() == 1; }));

    MasterClient list(&joinerList, Period);
    list.connect("127.0.0.1", master.port());
    ASSERT_TRUE(WaitUntil([&] { return joinerList.last().size() == 1; }));
    const GameInfo listed = joinerList.last().begin()->second;
    EXPECT_EQ(listed.name, "Loopback Cup");
    EXPECT_EQ(listed.locked, 1);
    ASSERT_EQ(listed.port, host().port);

    // three join through the listed address; one more types a wrong password
    for (const char* n : {"Ana", "Bo", "Cy"}) Join(n, DottedQuad(listed.address), listed.port, "pw");
    ASSERT_TRUE(FullMesh());
    // Kept out of players, or FullMesh() and the loops over the joined players would count her in.
    auto intruder = std::make_unique<Player>("Eve");
    intruder->client->connect("127.0.0.1", host().port, "guess");
    ASSERT_TRUE(WaitUntil([&] { return !intruder->cb.errors().empty(); }));
    EXPECT_EQ(intruder->cb.errors()[0], "#{NetWrongPassword}");
    EXPECT_EQ(intruder->fullyJoined(), 0);
    EXPECT_TRUE(host().cb.errors().empty()) << "a refused password is only logged on the host";
    for (const auto& p : players)
        for (const auto& r : p->client->getPeers())
        {
            EXPECT_NE(r.second.name, "Eve");
            EXPECT_TRUE(r.second.password.empty()) << "no password is kept for other players";
        }

    // every machine gives the same ids, in ascending order of the random numbers
    std::map<int32_t, std::string> byRandom;
    // A map keyed by the random number merges equal ones, so three entries mean three different
    // draws. The host is not among its own peers.
    for (const auto& r : host().client->getPeers())
        if (r.second.FullyJoined()) byRandom[r.second.randomId] = r.second.name;
    ASSERT_EQ(byRandom.size(), 3u) << "random ids differ";
    const auto ids = host().ids();
    // Compares whole name-to-id maps: one player seen under another id on a single machine fails
    // here.
    for (const auto& p : players) EXPECT_EQ(p->ids(), ids) << p->name;
    std::set<int> all;
    for (const auto& i : ids) all.insert(i.second);
    // Four players get exactly 0 to 3, with no gap and no id given twice.
    EXPECT_EQ(all, (std::set<int>{0, 1, 2, 3}));

    // ready, the host's game description and chat reach everybody
    players[1]->client->toggleReady();
    EXPECT_TRUE(players[1]->client->isReady());
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            for (const auto& r : host().client->getPeers())
                if (r.second.name == "Ana") return r.second.ready;
            return false;
        }));
    for (size_t i = 1; i < players.size(); ++i)
    {
        ASSERT_TRUE(WaitUntil([&] { return !players[i]->cb.games().empty(); }));
        EXPECT_EQ(players[i]->cb.games()[0].track, "Isl6-Flooded");
    }
    players[2]->client->sendMessage("hi all");
    // The loop includes players[2], so the sender gets its own message back as well.
    for (const auto& p : players)
    {
        ASSERT_TRUE(WaitUntil([&] { return !p->cb.messages().empty(); })) << p->name;
        EXPECT_EQ(p->cb.messages()[0].from, "Bo");
        EXPECT_EQ(p->cb.messages()[0].text, "hi all");
    }

    // the started game leaves the master's list
    publish.signalStart();
    ASSERT_TRUE(WaitUntil([&] { return master.games().empty(); }));
}

TEST_F(Lobby, ARaceStartsTogetherExchangesCarsAndLapsAndReturns)
{
    MakeLobby(3);
    host().client->startGame(true);
    for (const auto& p : players)
        ASSERT_TRUE(WaitUntil([&] { return p->client->getState() == P2PGameClient::GAME; })) << p->name;
    // the state changes before the callback is told, on the client's own thread
    for (size_t i = 1; i < players.size(); ++i)
        EXPECT_TRUE(WaitUntil([&] { return players[i]->cb.starts() == 1; })) << players[i]->cb.starts();

    for (size_t i = 0; i < players.size(); ++i)
    {
        // The race may not begin before the last one has loaded. On the final pass three have
        // reported, and still no callback has been told.
        EXPECT_EQ(players[i]->cb.races(), 0);
        players[i]->client->loadingFinished();
    }
    for (const auto& p : players) ASSERT_TRUE(WaitUntil([&] { return p->cb.races() == 1; })) << p->name;

    // each sends its car; each gets the others' under their ids
    for (const auto& p : players)
    {
        CarState c;
        // The position carries the sender's id: player 2 sends 2.5, so a state filed under a wrong
        // id shows up below.
        c.pos[0] = p->client->getOwnId() + 0.5f;
        p->client->setLocalCarState(c);
    }
    for (const auto& p : players)
    {
        std::map<int8_t, CarState> got;
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                // Gathered over several polls, since the three states need not arrive together. A
                // later state of the same player replaces the earlier one.
                for (const auto& s : p->client->getReceivedCarStates()) got[s.first] = s.second;
                return got.size() == 3;
            }))
            << p->name;
        EXPECT_EQ(got.count(p->client->getOwnId()), 0u);
        for (const auto& s : got) EXPECT_EQ(s.second.pos[0], s.first + 0.5f);
    }

    players[1]->client->lapTime(1, 61.5);
    const int8_t lapper = players[1]->client->getOwnId();
    for (size_t i = 0; i < players.size(); ++i)
    {
        // The driver who set the lap is left out; the three others must hear of it exactly once.
        if (i == 1) continue;
        ASSERT_TRUE(WaitUntil([&] { return players[i]->cb.laps().size() == 1; }));
        EXPECT_EQ(players[i]->cb.laps()[0].id, lapper);
        EXPECT_EQ(players[i]->cb.laps()[0].lap, 1);
        // 61.5 has an exact binary form, so it can be compared without a tolerance after the trip
        // over the network.
        EXPECT_EQ(players[i]->cb.laps()[0].time, 61.5);
    }

    host().client->returnToLobby(true);
    for (const auto& p : players)
        ASSERT_TRUE(WaitUntil([&] { return p->client->getState() == P2PGameClient::LOBBY; })) << p->name;
    for (size_t i = 1; i < players.size(); ++i)
        EXPECT_TRUE(WaitUntil([&] { return players[i]->cb.lobbies() == 1; })) << players[i]->cb.lobbies();
    EXPECT_TRUE(FullMesh()) << "everybody is still there for the next race";
}

TEST_F(Lobby, PlayersAndTheHostLeave)
{
    // The host may still introduce a player who has just left; the connection
    // attempt to that address ends unjoined and is reported without a name.
    auto left = [](const Player& p, const std::string& name)
    {
        const auto names = p.cb.disconnected();
        // Exactly once: a second report for the same player fails as well as a missing one.
        return std::count(names.begin(), names.end(), name) == 1;
    };
    MakeLobby(3);
    // Destroying the Player destroys its client, and the others must notice that by themselves.
    players.pop_back(); // P3 leaves
    for (const auto& p : players) ASSERT_TRUE(WaitUntil([&] { return left(*p, "P3"); })) << p->name;
    ASSERT_TRUE(FullMesh());

    // From here on players[0] is P1, so host() no longer means the hosting player.
    players.erase(players.begin()); // the host leaves; the others keep each other
    for (const auto& p : players)
    {
        // Two are left, and each still has the other: the links between joiners do not run through
        // the host.
        ASSERT_TRUE(WaitUntil([&] { return left(*p, "Host") && p->fullyJoined() == 1; })) << p->name;
        EXPECT_EQ(p->client->getPeerCount(), 1);
        for (const auto& n : p->cb.disconnected()) EXPECT_TRUE(n == "P3" || n == "Host" || n.empty()) << n;
    }
}

TEST_F(Lobby, AnIdClashOrAWrongVersionStartsNothing)
{
    Host();
    host().client->startGame(true);
    EXPECT_EQ(host().client->getPeerCount(), 0);
    EXPECT_EQ(host().client->getOwnId(), 0) << "a lone host is player 0";
    host().client->startGame(true); // already racing: nothing changes
    EXPECT_EQ(host().client->getState(), P2PGameClient::GAME);
    // Back to the lobby, where the peers below shake hands with the host.
    host().client->returnToLobby(true);

    // a peer speaking another protocol version is sent away with reason 2
    RawPeer old;
    old.connect(host().port);
    // The events are marked by a letter: 'c' for connected, 'd' for disconnected, 'r' for a
    // received packet.
    ASSERT_TRUE(old.waitFor('c'));
    net::HandshakeMsg h;
    h.version = 5;
    old.send(net::Encode(h));
    ASSERT_TRUE(old.waitFor('d'));
    EXPECT_EQ(old.events().back().data, uint32_t(net::REASON_WRONG_VERSION));
    // Unlike a wrong password, a wrong version is reported to the host's callback too.
    ASSERT_TRUE(WaitUntil([&] { return !host().cb.errors().empty(); }));
    EXPECT_EQ(host().cb.errors()[0], "#{NetGameProtocolError}");

    // two players who drew the same number cannot be told apart: the host stays in the lobby
    RawPeer twin;
    twin.connect(host().port);
    ASSERT_TRUE(twin.waitFor('c'));
    net::HandshakeMsg ok;
    // The digest travels, not the password itself. The version keeps its default, which the host
    // accepts.
    ok.password = net::PasswordDigest("pw");
    twin.send(net::Encode(ok));
    ASSERT_TRUE(twin.waitReceived(net::PLAYER_INFO)) << "the host introduces itself";
    net::Packet packet;
    // Decodes the host's own introduction, so that the answer can reuse its random number. If
    // several came in, the last one counts.
    for (const auto& e : twin.events())
        if (e.kind == 'r' && e.bytes[0] == net::PLAYER_INFO)
            net::DecodePacket(e.bytes.data(), e.bytes.size(), packet);
    net::PlayerInfoMsg pi = std::get<net::PlayerInfoMsg>(packet);
    EXPECT_EQ(pi.name, "Host");
    // Only the name changes, so the host now sees a second player with its own number, and ids
    // derived from these numbers would clash.
    pi.name = "Twin"; // the host's own number
    twin.send(net::Encode(pi));
    ASSERT_TRUE(WaitUntil([&] { return host().fullyJoined() == 1; }));
    try
    {
        host().client->startGame(true);
        FAIL() << "started with two players of one number";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Unassigned or duplicate client ID!");
    }
    EXPECT_EQ(host().client->getState(), P2PGameClient::LOBBY);
    // The exception has to come before anything is sent, or the peer would start a race that the
    // host is not in.
    for (const auto& e : twin.events()) EXPECT_FALSE(e.kind == 'r' && e.bytes[0] == net::START_GAME);
}

TEST(GameClientSlot, ANewClientTakesTheOldOnesPortAndAFailedJoinLeavesNone)
{
    RecordingCallback cb;
    const int port = FreePort();
    P2PGameClient* held = nullptr;
    // Takes the pointer by reference: it ends up at the new client, or at null if making or
    // starting one fails.
    ReplaceGameClient(held, &cb, port, [](P2PGameClient& c) { c.startLobby(); });
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->getLocalPort(), port);
    // hosting again on the same port: the old client must go first
    ReplaceGameClient(held, &cb, port, [](P2PGameClient& c) { c.startLobby(); });
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->getState(), P2PGameClient::LOBBY);

    // Port 0 cannot be joined, so connect() throws. By then the old client is gone and the new one
    // must not be left half started.
    EXPECT_THROW(ReplaceGameClient(held, &cb, port, [](P2PGameClient& c) { c.connect("127.0.0.1", 0, ""); }),
                 std::runtime_error);
    EXPECT_EQ(held, nullptr) << "a failed join leaves no client";
    // Here the local port is 0 and the start step is empty, so the exception comes from making the
    // client itself.
    EXPECT_THROW(ReplaceGameClient(held, &cb, 0, [](P2PGameClient&) {}), std::runtime_error);
    EXPECT_EQ(held, nullptr);
}
