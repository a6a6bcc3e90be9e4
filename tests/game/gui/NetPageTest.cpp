// The multiplayer page over the game's real layouts, with real game clients on
// loopback: the page's buttons host, a player joins and chats, the lobby shows
// him, the password locks the game, ready starts the race, leave ends it all.
#include "MenuAppTest.h"
#include "NetSupport.h"
#include "GameRun.h"
#include "common/gui/MultiList2.h"
#include "game/gui/NetChatText.h"
#include "network/P2PGameClient.h"
#include "common/settings/Settings.h"
#include <MyGUI.h>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// Two real clients meet here: the page's own app->gameClient, which acts through the widgets, and
// peer, which reports to peerGui. Tests check the page's side with Frames, and the peer's side
// with a plain WaitUntil on what peerGui recorded.
class NetPage : public MenuAppTest
{
protected:
    NetPage() : MenuAppTest("netpage") {}
    void SetUp() override
    {
        MenuAppTest::SetUp();
        BuildMenus();
        ASSERT_TRUE(gui->bGuiReady);
        // Nickname and port are set before a test presses Create or joins; the tests look for
        // "Host" in the list, the chat and the peer's own data.
        app->pSet->nickname = "Host";
        app->pSet->local_port = nettest::FreePort();
    }
    void TearDown() override
    {
        // Both clients end before the base class takes the menus down, so neither runs on past its
        // test.
        peer.reset();
        app->DeleteNetClients();
        MenuAppTest::TearDown();
    }
    // Raises the click event directly, without mouse input. A missing button ends only this
    // helper, not the calling test, so a caller that depends on the result asserts it itself.
    void Click(const char* name)
    {
        auto* b = win->gui->findWidget<MyGUI::Button>(name, false);
        ASSERT_TRUE(b) << name;
        b->eventMouseButtonClick(b);
    }
    // Frames of the main thread until pred holds, at most about 5 s.
    bool Frames(const std::function<bool()>& pred)
    {
        // The page is updated before each look at pred, so pred sees the widgets with whatever has
        // arrived up to then.
        return nettest::WaitUntil(
            [&]
            {
                gui->UpdateNetGui();
                return pred();
            });
    }
    std::string Chat() const { return gui->edNetChat->getOnlyText(); }
    // The player list's cell, without its colour.
    std::string Player(size_t row, size_t col) const
    {
        MyGUI::MultiListBox* l = gui->listNetPlayers;
        // A row not there yet gives "", so a wait can ask for a player before he is listed.
        if (row >= l->getItemCount()) return "";
        const std::string s = l->getSubItemNameAt(col, row);
        // A cell starts with a seven character colour: "#FFFFFFHost" gives "Host". A cell with
        // nothing after the colour gives "".
        return s.size() > 7 ? s.substr(7) : "";
    }
    // Needs a page that is already hosting, since the port is read from its client. The new client
    // is built before the assignment ends an old one, so reset peer first when joining again.
    void Join(const std::string& password)
    {
        peer = std::make_unique<P2PGameClient>(&peerGui, nettest::FreePort(), 200);
        peer->updatePlayerInfo("Guest", "HI");
        peer->connect("127.0.0.1", app->gameClient->getLocalPort(), password);
    }

    // Declared before peer, which is given its address: members are destroyed in reverse order, so
    // the callback outlives the client.
    nettest::RecordingCallback peerGui;
    std::unique_ptr<P2PGameClient> peer;
};
} // namespace

TEST_F(NetPage, HostedGameTakesAPlayerWhoChatsGetsReadyAndRaces)
{
    Click("btnNetCreate");
    ASSERT_TRUE(app->gameClient);
    EXPECT_EQ(app->netMode, 1);
    EXPECT_TRUE(gui->panNetServer->getVisible());
    EXPECT_FALSE(gui->panNetGame->getVisible());
    ASSERT_TRUE(Frames([&] { return Chat().find("...") != std::string::npos; })) << Chat();

    Join("");
    // Two rows are the host, in row 0, and the guest, in row 1.
    ASSERT_TRUE(Frames([&] { return gui->listNetPlayers->getItemCount() == 2; })) << Chat();
    EXPECT_EQ(Player(0, 0), "Host");
    EXPECT_EQ(Player(1, 0), "Guest");
    EXPECT_NE(Chat().find("Guest"), std::string::npos) << "the connection is told in the chat: " << Chat();
    ASSERT_TRUE(nettest::WaitUntil([&] { return !peerGui.games().empty(); }))
        << "the host publishes its game";
    EXPECT_EQ(peerGui.games().back().track, app->pSet->gui.track);
    EXPECT_EQ(peerGui.games().back().locked, 0);

    // a peer's colour codes and control characters are shown as plain text
    peer->sendMessage("hi #FF0000red\x07\x1b[2J");
    ASSERT_TRUE(Frames([&] { return Chat().find("Guest: hi") != std::string::npos; })) << Chat();
    // The bytes 0x07 and 0x1B are dropped and the printable "[2J" stays. Had "#FF0000" been taken
    // as a colour tag, getOnlyText would have left it out and the line would read "hi red[2J".
    EXPECT_NE(Chat().find("Guest: hi #FF0000red[2J"), std::string::npos) << Chat();
    EXPECT_EQ(Chat().find('\x07'), std::string::npos);

    // the host's own line, typed and sent with Enter, comes back through the echo
    gui->edNetChatMsg->setCaption("hello");
    // Setting the caption from code raises no event, so Enter is raised by hand.
    gui->edNetChatMsg->eventEditSelectAccept(gui->edNetChatMsg);
    ASSERT_TRUE(Frames([&] { return Chat().find("Host: hello") != std::string::npos; })) << Chat();
    // The echo shows the line on the host's own page only; the peer's record shows that it crossed
    // the connection.
    ASSERT_TRUE(nettest::WaitUntil(
        [&]
        {
            for (const auto& m : peerGui.messages())
                if (m.text == "hello") return true;
            return false;
        }));

    peer->toggleReady();
    // Column 4 is the ready state. The expected word comes from the same language tag, so the
    // check holds in whatever language is loaded.
    ASSERT_TRUE(Frames(
        [&]
        { return Player(1, 4) == MyGUI::LanguageManager::getInstance().replaceTags("#{Yes}").asUTF8(); }));

    Click("btnNetReady"); // the host starts
    // One update after the click has to be enough to reach the GAME state, hide the menu and set
    // loading.
    gui->UpdateNetGui();
    EXPECT_EQ(app->gameClient->getState(), P2PGameClient::GAME);
    EXPECT_FALSE(app->guiShown) << "the race loads";
    EXPECT_TRUE(app->loading);
    ASSERT_TRUE(nettest::WaitUntil([&] { return peerGui.starts() > 0; })) << "the player is told to start";

    Click("btnNetLeave");
    EXPECT_FALSE(app->gameClient);
    EXPECT_EQ(app->netMode, 0);
    EXPECT_TRUE(gui->panNetGame->getVisible());
    // The peer learns of the leave over the network, some time after the page is back in its first
    // state, hence the wait.
    ASSERT_TRUE(nettest::WaitUntil([&] { return !peerGui.disconnected().empty(); }));
}

// A car picked in the car list while hosting is the car the other players see.
TEST_F(NetPage, CarPickedInTheListReachesThePlayers)
{
    Click("btnNetCreate");
    Join("");
    ASSERT_TRUE(Frames([&] { return gui->listNetPlayers->getItemCount() == 2; })) << Chat();
    MyGUI::MultiList2* list = gui->carList;
    ASSERT_TRUE(list && list->getItemCount() > 1);
    const std::string before = gui->selectedCar;
    // Looks for the first row with another car than the selected one; names are compared after
    // their seven character colour. If there is none, row ends at the item count and the assert
    // below fails.
    size_t row = 0;
    while (row < list->getItemCount() && list->getItemNameAt(row).asUTF8().substr(7) == before) ++row;
    ASSERT_LT(row, list->getItemCount());
    list->setIndexSelected(row);
    // Selecting the row from code only moves the highlight; the event runs the game's handler,
    // which changes selectedCar.
    list->eventListChangePosition(list, row);
    const std::string car = gui->selectedCar;
    ASSERT_NE(car, before);

    // Asks the peer's own list of players, and gives "" as long as it has no "Host".
    auto hostCar = [&]
    {
        for (const auto& [key, p] : peer->getPeers())
            if (p.name == "Host") return p.car;
        return std::string();
    };
    // No page updates run in this wait, so the new car has to reach the peer without them.
    EXPECT_TRUE(nettest::WaitUntil([&] { return hostCar() == car; }, 8000)) << hostCar() << " for " << car;
}

TEST_F(NetPage, PasswordLocksTheGameAndIsNeverStored)
{
    gui->edNetPassword->setCaption("s3cret");
    Click("btnNetCreate");
    ASSERT_TRUE(app->gameClient);
    EXPECT_EQ(gui->netGameInfo.locked, 1) << "the lock agrees with the typed password";
    EXPECT_TRUE(gui->edNetPassword->getEditPassword()) << "the edit is masked";

    Join("wrong");
    ASSERT_TRUE(nettest::WaitUntil([&] { return !peerGui.errors().empty(); }))
        << "a wrong password is refused";
    // One update gives the page the chance to list the refused player; a count of 1 is the host
    // alone.
    gui->UpdateNetGui();
    EXPECT_EQ(gui->listNetPlayers->getItemCount(), 1u);

    // changed while hosting: the client and the published lock follow at once
    gui->edNetPassword->setCaption("");
    // The edit's change event is raised by hand, as typing would do; its handler is what clears
    // the lock.
    gui->edNetPassword->eventEditTextChange(gui->edNetPassword);
    EXPECT_EQ(gui->netGameInfo.locked, 0);
    // Ends the refused client before the next one is built, so the second row can only be the new
    // join.
    peer.reset();
    Join("");
    ASSERT_TRUE(Frames([&] { return gui->listNetPlayers->getItemCount() == 2; })) << Chat();

    const fs::path saved = user / "game.cfg";
    app->pSet->Save(saved.string());
    EXPECT_EQ(gamerun::ReadText(saved).find("s3cret"), std::string::npos);
}

TEST_F(NetPage, JoinedPlayerRefusesATrackHeDoesNotHave)
{
    nettest::RecordingCallback hostGui;
    // The host is a bare client without a page, and hostGui is declared first so that it outlives
    // it.
    P2PGameClient host(&hostGui, nettest::FreePort(), 200);
    host.updatePlayerInfo("Other", "HI");
    host.startLobby();
    GameInfo g;
    g.name = "far away";
    g.track = "NoSuchTrack";
    g.simMode = "normal";
    g.laps = 3;
    host.setGameInfo(g);

    // True means only that joining has begun. The track is judged later, when the host's game
    // arrives during the frames below.
    ASSERT_TRUE(gui->JoinGame("127.0.0.1", std::to_string(host.getLocalPort()), ""));
    EXPECT_FALSE(gui->panNetGame->getVisible());
    const std::string track = app->pSet->gui.track;
    ASSERT_TRUE(Frames([&] { return app->gameClient == nullptr; })) << "the join is given up: " << Chat();
    EXPECT_EQ(app->pSet->gui.track, track) << "nothing of the game was taken over";
    EXPECT_TRUE(gui->panNetGame->getVisible());

    // 70000 is above 65535; cut to 16 bits it would become port 4464.
    EXPECT_FALSE(gui->JoinGame("127.0.0.1", "70000", "")) << "a port out of range is refused, not cut";
    EXPECT_FALSE(app->gameClient);
}

// A joined player's new game is the host's, also when the menu was changed since the
// lobby took the host's game over; it has one local player and is no career stage.
TEST_F(NetPage, JoinedPlayersNewGameIsTheHostsWithOneLocalPlayer)
{
    nettest::RecordingCallback hostGui;
    P2PGameClient host(&hostGui, nettest::FreePort(), 200);
    host.updatePlayerInfo("Other", "HI");
    host.startLobby();
    GameInfo g;
    g.name = "near";
    g.track = "Test1-Flat";
    g.simMode = "normal";
    g.laps = 4;
    g.reversed = 1;
    host.setGameInfo(g);
    Settings& s = *app->pSet;
    // Differs from the host's track, so the wait below can end only when the lobby has taken the
    // host's game over.
    s.gui.track = "For2-Hills";
    ASSERT_TRUE(gui->JoinGame("127.0.0.1", std::to_string(host.getLocalPort()), ""));
    ASSERT_TRUE(Frames([&] { return s.gui.track == "Test1-Flat"; })) << "the lobby takes the host's game: " << Chat();

    // Each value differs from what the race must get, so a value taken from the menu shows up: 1
    // lap against the host's 4, forward against reversed, 3 local players against 1.
    s.gui.track = "For2-Hills", s.gui.num_laps = 1, s.gui.trk_reverse = false, s.gui.local_players = 3;
    s.gui.chall_num = 0; // a challenge chosen before joining
    ASSERT_TRUE(app->NewGame(false, false));
    EXPECT_EQ(s.game.chall_num, -1) << "a network race is no career stage";
    EXPECT_FALSE(app->careerPause) << "no stage window holds the start";
    // NewGame fills s.game, the race's setup, from the host's game, while s.gui, the menu's setup,
    // keeps the values set above.
    EXPECT_EQ(s.game.track, "Test1-Flat");
    EXPECT_EQ(s.game.num_laps, 4);
    EXPECT_TRUE(s.game.trk_reverse);
    EXPECT_EQ(s.game.local_players, 1);
    EXPECT_EQ(s.gui.track, "For2-Hills") << "the menu's own setup is left as it was";
    EXPECT_EQ(s.gui.local_players, 3);
}

TEST(NetChatText, KeepsTheNewestLinesAsPlainText)
{
    NetChatText t;
    for (int i = 0; i < 350; ++i) t.Add("#FFFFFF", "line " + std::to_string(i));
    EXPECT_EQ(t.Lines(), NetChatText::MaxLines);
    EXPECT_EQ(t.Text().find("line 49\n"), std::string::npos);
    EXPECT_EQ(t.Text().rfind("#FFFFFFline 50\n", 0), 0u);

    const struct
    {
        // A '#' is doubled so that MyGUI shows it instead of reading a colour or a tag. Control
        // characters, newline, tab and 0x7F among them, are dropped, but the bytes above 0x7F that
        // make up "ë" must stay.
        const char* in;
        const char* out;
    } cases[] = {{"plain", "plain"},     {"#FF0000", "##FF0000"}, {"#{Error}", "##{Error}"},
                 {"a\nb\tc\x7f", "abc"}, {"\x1b[31m", "[31m"},    {"Zoë", "Zoë"}};
    for (const auto& c : cases) EXPECT_EQ(PlainNetText(c.in), c.out) << c.in;
}
