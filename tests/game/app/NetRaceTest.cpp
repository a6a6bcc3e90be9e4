// A network race loaded by the App without a window: a host on loopback and the
// App's own game client in the game, a shipped track through the real loading
// stages. The race has the own car and the host's car; the host's car follows the
// states the host sends, the own car's state goes out, and the clocks wait for
// the start signal.
#include "NetSupport.h"
#include "WindowlessApp.h"
#include "game/car/CarModel.h"
#include "network/P2PGameClient.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
class NetRaceTest : public WindowlessApp
{
protected:
    NetRaceTest() : WindowlessApp("net_race") {}
    void TearDown() override
    {
        app.DeleteNetClients();
        host.reset();
        WindowlessApp::TearDown();
    }
    // The App joins a host: both clients count each other, then the host starts the game.
    void JoinAndStart()
    {
        host = std::make_unique<P2PGameClient>(&hostGui, nettest::FreePort(), 100);
        host->updatePlayerInfo("Hostie", "HI");
        host->startLobby();
        auto* own = new P2PGameClient(&ownGui, nettest::FreePort(), 100);
        own->updatePlayerInfo(app.pSet->nickname, "HI");
        own->connect("127.0.0.1", host->getLocalPort(), "");
        app.SetGameClient(own);
        ASSERT_TRUE(nettest::WaitUntil([&] { return host->getPeerCount() == 1 && own->getPeerCount() == 1; }));
        // the ids are given once both know each other: until then the start is refused
        ASSERT_TRUE(nettest::WaitUntil(
            [&]
            {
                try
                {
                    host->startGame(true);
                    return true;
                }
                catch (const std::exception&)
                {
                    return false;
                }
            }));
        ASSERT_TRUE(nettest::WaitUntil([&] { return own->getState() == P2PGameClient::GAME; }));
    }

    nettest::RecordingCallback hostGui, ownGui;
    std::unique_ptr<P2PGameClient> host;
};
} // namespace

TEST_F(NetRaceTest, RaceHasTheHostsCarWhichFollowsItsStates)
{
    ASSERT_NO_FATAL_FAILURE(JoinAndStart());
    app.pSet->gui.track = "Test1-Flat";
    app.pSet->gui.track_user = false;
    app.pSet->gui.local_players = 1;
    app.pSet->gui.car[0] = "HI";
    ASSERT_TRUE(app.NewGame(true, false));
    ASSERT_NO_FATAL_FAILURE(LoadToRace());

    ASSERT_EQ(app.cars.size(), 2u) << "the own car and the host's";
    EXPECT_EQ(app.cars[0]->type, CMT_Local);
    EXPECT_EQ(app.cars[1]->type, CMT_Remote);
    EXPECT_EQ(app.cars[1]->nickName, "Hostie");
    ASSERT_TRUE(app.cars[1]->car);
    EXPECT_TRUE(app.gameSim->lapTimer.hold) << "the clocks wait for every player's load";

    // the host's car is where the host says it is
    CarState s;
    host->setLocalCarState(app.cars[1]->car->FillNetState(s));
    const float there[3] = {s.pos[0] + 7.f, s.pos[1] + 3.f, s.pos[2]};
    std::copy(there, there + 3, s.pos);
    s.progress = 128;
    host->setLocalCarState(s);
    ASSERT_TRUE(nettest::WaitUntil(
        [&]
        {
            app.gameSim->oneLoop(app.gameSim->tickLength * 1.01);
            app.ExchangeNetCars();
            const auto p = app.cars[1]->car->dynamics.GetPosition();
            return std::abs(float(p[0]) - there[0]) < 0.5f && std::abs(float(p[1]) - there[1]) < 0.5f;
        }))
        << "the received state moves the host's car";
    EXPECT_NEAR(app.cars[1]->trackPercent.load(), 50.2f, 0.5f);

    // and the own car's state reaches the host
    ASSERT_TRUE(nettest::WaitUntil(
        [&]
        {
            app.ExchangeNetCars();
            return !host->getReceivedCarStates().empty();
        }))
        << "the own car's state goes out";
}

// The menu pauses a race, but not one that other players drive with us: while the
// client is in the game the race goes on; back in the lobby, or with no client, the
// menu pauses it again.
TEST_F(NetRaceTest, MenuPausesOnlyOutsideTheNetworkGame)
{
    ASSERT_NO_FATAL_FAILURE(JoinAndStart());
    app.pSet->gui.track = "Test1-Flat";
    app.pSet->gui.track_user = false;
    app.pSet->gui.car[0] = "HI";
    app.pSet->gui.local_players = 2;
    ASSERT_TRUE(app.NewGame(true, false));
    EXPECT_EQ(app.pSet->game.local_players, 1) << "the other cars are the players'";
    ASSERT_NO_FATAL_FAILURE(LoadToRace());

    app.guiShownNow = true;
    app.PostStep();
    EXPECT_FALSE(app.simPaused) << "in the network game";
    EXPECT_FALSE(app.gameSim->paused);

    host->returnToLobby(true);
    ASSERT_TRUE(nettest::WaitUntil([&] { return app.gameClient->getState() == P2PGameClient::LOBBY; }));
    app.PostStep();
    EXPECT_TRUE(app.simPaused) << "in the lobby";

    app.guiShownNow = false;
    app.PostStep();
    EXPECT_FALSE(app.simPaused) << "menu closed";

    app.DeleteNetClients();
    app.guiShownNow = true;
    app.PostStep();
    EXPECT_TRUE(app.simPaused) << "no client";
    EXPECT_TRUE(app.gameSim->paused);
}
