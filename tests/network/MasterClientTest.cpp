#include "MasterStandIn.h"
#include "NetSupport.h"
#include "network/MasterClient.h"
#include "network/P2PGameClient.h"
#include "network/Protocol.h"
#include <gtest/gtest.h>

using namespace nettest;

namespace
{
constexpr int Period = 50;

GameInfo Game(const char* name, uint16_t port)
{
    GameInfo g;
    g.name = name, g.track = "Isl6-Flooded", g.port = port, g.players = 1;
    return g;
}
} // namespace

TEST(MasterClient, PublishesKeepsItsIdAndListsOthers)
{
    MasterStandIn master;
    RecordingMasterCallback hostCb, listCb;
    MasterClient host(&hostCb, Period);
    host.updateGame(Game("First", 5000)); // before acceptance nothing goes out
    EXPECT_EQ(master.updates(), 0);
    host.connect("127.0.0.1", master.port());
    // Two updates are needed: a single one could be the send on acceptance and would not show that
    // publishing repeats.
    ASSERT_TRUE(WaitUntil([&] { return master.updates() >= 2; })) << "published every period once accepted";
    ASSERT_EQ(master.games().size(), 1u);
    const uint32_t id = master.games().begin()->first;

    host.updateGame(Game("Renamed", 5000)); // carries id 0: the given id stays
    // games() returns a copy that lives to the end of the expression, so the iterator stays valid.
    // The list isn't empty here because an update replaces the entry under its id.
    ASSERT_TRUE(WaitUntil([&] { return master.games().begin()->second.name == "Renamed"; }));
    EXPECT_EQ(master.games().size(), 1u);
    EXPECT_EQ(master.games().begin()->first, id);

    MasterClient list(&listCb, Period);
    list.connect("127.0.0.1", master.port());
    ASSERT_TRUE(WaitUntil([&] { return listCb.last().size() == 1; }));
    const GameInfo g = listCb.last().at(id);
    EXPECT_EQ(g.name, "Renamed");
    EXPECT_EQ(g.port, 5000);
    EXPECT_EQ(net::AddressText({g.address, 0}), "127.0.0.1:0") << "the address the master saw";
    EXPECT_EQ(list.getGames().size(), 1u);
    EXPECT_EQ(list.getError(), "");

    list.signalStart(); // publishes nothing: the list's client has no game
    host.signalStart();
    ASSERT_TRUE(WaitUntil([&] { return master.games().empty(); }));
}

// A game hosted before the server accepts goes out on the acceptance, not a
// publishing period later: a player who asks for the list then finds it.
TEST(MasterClient, PublishesAtOnceWhenAccepted)
{
    MasterStandIn master;
    RecordingMasterCallback hostCb;
    // The period of 60 s is far beyond WaitUntil's default of 5 s, so an update seen in time can't
    // be a periodic one.
    MasterClient host(&hostCb, 60000);
    host.updateGame(Game("Early", 5000));
    host.connect("127.0.0.1", master.port());
    ASSERT_TRUE(WaitUntil([&] { return master.updates() >= 1; })) << "not published on acceptance";
    EXPECT_EQ(master.games().size(), 1u);
}

TEST(MasterClient, FailuresReachTheGuiOnce)
{
    const struct
    {
        const char* what;
        bool listening, refusing;
        const char* error;
    } cases[] = {{"nobody listens", false, false, "#{NetMasterConnectionError}"},
                 {"the server refuses the protocol", true, true, "#{NetMasterProtocolError}"}};
    for (const auto& c : cases)
    {
        // The port is closed again when FreePort returns, so in the first case nothing answers on
        // it.
        const int port = FreePort();
        std::unique_ptr<MasterStandIn> master;
        if (c.listening) master = std::make_unique<MasterStandIn>(port, c.refusing);
        RecordingMasterCallback cb;
        MasterClient client(&cb, Period);
        client.connect("127.0.0.1", port);
        client.signalStart(); // before acceptance: nothing
        std::string error;
        // Reading the error also clears it, so the predicate must keep the text it finds; a second
        // call after the wait would return nothing. The limit is raised to 8 s because an attempt
        // that nobody answers fails only by time-out.
        ASSERT_TRUE(WaitUntil([&] { return !(error = client.getError()).empty(); }, 8000)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(client.getError(), "") << c.what;
        EXPECT_FALSE(client.isAccepted()) << c.what;
    }
}

TEST(MasterClient, RefusesBadPortsAndAddresses)
{
    RecordingMasterCallback cb;
    MasterClient client(&cb, Period);
    // Cut to 16 bits, these would pass for other ports: -1 becomes 65535, 65536 becomes 0 and
    // 100000 becomes 34464. The check must therefore come before the conversion.
    for (int port : {0, -1, 65536, 100000})
        EXPECT_THROW(client.connect("127.0.0.1", port), std::runtime_error);
    EXPECT_THROW(client.connect("", 4243), std::runtime_error);
    RecordingCallback gameCb;
    for (int port : {0, -1, 65536}) EXPECT_THROW(P2PGameClient(&gameCb, port), std::runtime_error) << port;
    P2PGameClient game(&gameCb, FreePort());
    EXPECT_THROW(game.connect("127.0.0.1", 0, ""), std::runtime_error);
    EXPECT_EQ(game.getState(), P2PGameClient::DISCONNECTED) << "a refused join starts nothing";
}
