/*
 * Checks the network object beneath the clients, using pairs of raw endpoints on loopback. Covered
 * are the life of a connection with its data words, the limit on packet size, a full peer table, a
 * port already taken and the farewell on destruction. Where something must not happen, a test
 * sends a later packet as a marker or waits a short while.
 */
#include "NetSupport.h"
#include "network/NetworkObject.h"
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace nettest;

TEST(NetworkObject, ConnectsSendsAndDisconnectsOverLoopback)
{
    RawPeer server(-1), client(-1);
    ASSERT_NE(server.port(), 0) << "a negative port lets the system choose";
    EXPECT_EQ(server.net().address().host, ENET_HOST_ANY);

    // Goes through net() because RawPeer's own connect sends a data word of 0, which could not be
    // told from a lost one.
    client.net().connect(Loopback(server.port()), 42);
    ASSERT_TRUE(server.waitFor('c'));
    ASSERT_TRUE(client.waitFor('c'));
    EXPECT_EQ(server.events()[0].data, 42u) << "the connection data word reaches the other side";
    EXPECT_EQ(server.net().connectionCount(), 1u);

    client.send({9, 8, 7}, true);
    ASSERT_TRUE(server.waitReceived(9));
    EXPECT_EQ(server.events().back().bytes, (std::vector<uint8_t>{9, 8, 7}));
    server.send({11}, false);
    ASSERT_TRUE(client.waitReceived(11));

    client.net().disconnect(client.firstPeer(), 5);
    ASSERT_TRUE(server.waitFor('d'));
    EXPECT_EQ(server.events().back().data, 5u) << "the reason reaches the other side";
    ASSERT_TRUE(client.waitFor('d'));
    // The recorded event and the connection count need not change at the same moment, so the
    // counts are waited for as well.
    ASSERT_TRUE(WaitUntil(
        [&] { return server.net().connectionCount() == 0 && client.net().connectionCount() == 0; }));
    const size_t before = client.events().size();
    // firstPeer still returns the id of the closed connection, so this send really is aimed at a
    // peer that has gone.
    server.send({12}); // the connection is gone: nothing is sent, nothing breaks
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(client.events().size(), before);
}

TEST(NetworkObject, RefusesPacketsLargerThanTheProtocolNeeds)
{
    RawPeer server(-1), client(-1);
    client.connect(server.port());
    ASSERT_TRUE(server.waitFor('c') && client.waitFor('c'));
    client.send(std::vector<uint8_t>(4000, 5)); // refused on the sending side, and freed
    // Reliable and sent second: had the large packet gone out, it would have arrived before this
    // one and the loop below would find it.
    client.send({6});
    ASSERT_TRUE(server.waitReceived(6));
    for (const auto& e : server.events()) EXPECT_FALSE(e.kind == 'r' && e.bytes.size() > 1000);
}

TEST(NetworkObject, AFullPeerTableRefusesAFurtherConnection)
{
    RawPeer server(-1);
    net::NetworkObject* full = nullptr;
    RawPeer client(-1);
    full = &client.net();
    // RawPeer creates its network object with 16 peers. Each attempt takes a slot at once, before
    // the server answers, so the next one must fail without any wait.
    for (int i = 0; i < 16; ++i) full->connect(Loopback(server.port()), 0);
    try
    {
        full->connect(Loopback(server.port()), 0);
        FAIL() << "a 17th connection";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "No available peers for initiating an ENet connection.");
    }
}

TEST(NetworkObject, APortInUseCannotBeBoundTwice)
{
    RawPeer first(FreePort());
    try
    {
        // The constructor throws, so no second object exists and none is destroyed; the first
        // keeps its port.
        RawPeer second(first.port());
        FAIL() << "bound twice";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "An error occurred while trying to create an ENet host.");
    }
}

TEST(NetworkObject, DestroyingTheObjectTellsTheOtherSideAtOnce)
{
    RawPeer server(-1);
    // Held by pointer so that the test can choose the moment of destruction; the destructor stops
    // the network object.
    auto client = std::make_unique<RawPeer>(-1);
    client->connect(server.port());
    ASSERT_TRUE(server.waitFor('c'));
    client.reset();
    // flushed disconnections arrive long before ENet's time-out of several seconds
    EXPECT_TRUE(server.waitFor('d', 1000));
    EXPECT_EQ(server.events().back().data, 0u);
}
