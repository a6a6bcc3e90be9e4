// Makes the two recordings of the network race on loopback: the host's and the
// joining player's. The game runs here once, opened on the multiplayer page, only
// to find where its buttons and the game list's first row are at the recordings'
// window size; the clicks, keys and chat lines are then laid out on a fixed frame
// schedule. Not run by CTest; to remake:
//   xvfb-run -a build/tests/test_game --gtest_also_run_disabled_tests
//   --gtest_filter='RecordRace.DISABLED_NetRace*'
#include "NetRaceRecording.h"
#include "RaceHome.h"
#include "OgreCommon/FixedTimeStep.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/InputRecording.h"
#include "OgreCommon/SdlInputHandler.h"
#include "OgreCommon/Unattended.h"
#include "common/CmdLineArgs.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "network/GameInfo.h"
#include "InProcessGame.h"
#include <MyGUI.h>
#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace
{
namespace fs = std::filesystem;

void Key(FrameRecord& r, SDL_Keycode key, SDL_Scancode sc, bool down)
{
    KeyRecord k;
    k.keyCode = key;
    k.scanCode = uint16_t(sc);
    k.released = !down;
    r.keyStrokes.push_back(k);
}

// A click at the centre of a widget: pressed in one frame, let go in the next.
struct Spot
{
    int x = -1, y = -1;
};
Spot Centre(const MyGUI::Widget* w)
{
    if (!w) return {};
    const MyGUI::IntCoord c = w->getAbsoluteCoord();
    return {c.left + c.width / 2, c.top + c.height / 2};
}

class Schedule
{
public:
    explicit Schedule(double fps)
    {
        rec.frameTime = 1.0 / fps;
        rec.realTime = true; // two programs meet on the clock: the menus must not race ahead
    }
    FrameRecord& At(uint32_t frame)
    {
        for (FrameRecord& r : rec.records)
            if (r.frameId == frame) return r;
        rec.records.emplace_back(frame);
        return rec.records.back();
    }
    void Click(uint32_t frame, Spot s)
    {
        At(frame).mouseButtons.push_back({s.x, s.y, 1, false});
        At(frame + 1).mouseButtons.push_back({s.x, s.y, 1, true});
    }
    void Press(uint32_t frame, SDL_Keycode key, SDL_Scancode sc)
    {
        Key(At(frame), key, sc, true);
        Key(At(frame + 1), key, sc, false);
    }
    // A chat line: the line's edit clicked, the text typed, Return sends it.
    void Say(uint32_t frame, Spot edit, const std::string& text)
    {
        Click(frame, edit);
        At(frame + 3).text = text;
        Press(frame + 5, SDLK_RETURN, SDL_SCANCODE_RETURN);
    }
    void Write(const std::string& file, uint32_t frames)
    {
        std::sort(rec.records.begin(), rec.records.end(),
                  [](const FrameRecord& a, const FrameRecord& b) { return a.frameId < b.frameId; });
        rec.frameCount = frames;
        std::ofstream((e2e::RecordingsDir() / file).string(), std::ios::binary)
            << BuildRecordingJson(rec, rec.frameTime);
    }
    InputRecording rec;
};

// The throttle held from `from` on, let go and pressed again now and then: a
// race load starts the car's controls afresh.
void Throttle(Schedule& s, uint32_t from, uint32_t to)
{
    for (uint32_t f = from; f + 2 < to; f += 60)
    {
        Key(s.At(f), SDLK_UP, SDL_SCANCODE_UP, true);
        Key(s.At(f + 59), SDLK_UP, SDL_SCANCODE_UP, false);
    }
}
} // namespace

TEST(RecordRace, DISABLED_NetRaceTwoInstances)
{
    const fs::path home = fs::temp_directory_path() / ("vl_record_net_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(netrace::PrepareHome(home, netrace::FreePortPair()));
    Spot createAt, refreshAt, rowAt, joinAt, chatAt, readyAt;
    {
        e2e::InProcessGame game;
        ASSERT_TRUE(game.Start(home));
        GraphicsSystem* gs = game.gs;
        SetFixedTimeStep(1.0 / netrace::Fps);
        auto frame = [&] { game.Frame(1.0 / netrace::Fps); };
        SdlInputHandler& input = *gs->getInputHandler();
        for (int i = 0; i < 20; ++i) frame();
        // Return on the games menu's network row opens the multiplayer page
        for (bool down : {true, false})
        {
            e2e::InjectKey(input, SDLK_RETURN, SDL_SCANCODE_RETURN, down);
            frame();
        }
        for (int i = 0; i < 5; ++i) frame();

        auto find = [](const char* name) { return MyGUI::Gui::getInstance().findWidgetT(name, false); };
        MyGUI::Widget* create = find("btnNetCreate");
        MyGUI::Widget* refresh = find("btnNetRefresh");
        MyGUI::Widget* join = find("btnNetJoin");
        MyGUI::Widget* chat = find("edNetChatMsg");
        MyGUI::Widget* ready = find("btnNetReady");
        ASSERT_TRUE(create && refresh && join && chat && ready);
        ASSERT_TRUE(create->getInheritedVisible())
            << "the multiplayer page did not open; menu " << game.app().pSet->menu;
        createAt = Centre(create), refreshAt = Centre(refresh), joinAt = Centre(join);
        // where the master server's first game shows in the list
        GameInfo listed;
        listed.port = 4243;
        game.app().gui->gameListChanged({{1u, listed}});
        frame();
        MyGUI::Widget* row = netrace::FirstListRow(find("MListServers"));
        ASSERT_TRUE(row && row->getInheritedVisible()) << "a listed game shows no row";
        rowAt = Centre(row);
        // hosting shows the game's own tab, with the chat line and the start button
        create->castType<MyGUI::Button>()->eventMouseButtonClick(create);
        frame();
        ASSERT_TRUE(ready->getInheritedVisible() && chat->getInheritedVisible()) << "hosting did not show the game's tab";
        readyAt = Centre(ready), chatAt = Centre(chat);
        std::cout << "create " << createAt.x << "," << createAt.y << "  refresh " << refreshAt.x << ","
                  << refreshAt.y << "  row " << rowAt.x << "," << rowAt.y << "  join " << joinAt.x << ","
                  << joinAt.y << "  chat " << chatAt.x << "," << chatAt.y << "  ready " << readyAt.x << ","
                  << readyAt.y << std::endl;
    }
    fs::remove_all(home);

    // The host: hosts, greets once the other player is in, then tries to start
    // until every player is ready (the button is disabled until then), drives, and
    // looks at the race twice near the end, the second time with its places window.
    Schedule h(netrace::Fps);
    h.Press(netrace::PageFrame, SDLK_RETURN, SDL_SCANCODE_RETURN);
    h.Click(netrace::PageFrame + 10, createAt);
    h.Say(netrace::HostChatFrame, chatAt, netrace::HostChat);
    for (uint32_t f = netrace::StartFrom; f < netrace::StartUntil; f += 15) h.Click(f, readyAt);
    Throttle(h, netrace::StartUntil + 5, netrace::HostFrames - 20); // after the menus: Up steps their lists
    h.At(netrace::HostFrames - 60).screenshotRenderWindow = true;
    h.Press(netrace::HostFrames - 20, SDLK_RETURN, SDL_SCANCODE_RETURN); // the race's places window
    h.At(netrace::HostFrames - 2).screenshotRenderWindow = true;
    h.Write(netrace::HostRecording, netrace::HostFrames);

    // The player who joins: asks the master server for its list (twice: the host
    // may publish late), joins the listed game, says hello, presses ready, drives.
    Schedule g(netrace::Fps);
    g.Press(netrace::PageFrame, SDLK_RETURN, SDL_SCANCODE_RETURN);
    g.Click(netrace::PageFrame + 50, refreshAt);
    g.Click(netrace::PageFrame + 90, refreshAt);
    g.Click(netrace::PageFrame + 120, rowAt);
    g.Click(netrace::PageFrame + 130, joinAt);
    g.Say(netrace::GuestChatFrame, chatAt, netrace::GuestChat);
    g.Click(netrace::GuestChatFrame + 20, readyAt);
    Throttle(g, netrace::StartUntil + 60, netrace::GuestFrames - 20);
    g.At(netrace::GuestFrames - 60).screenshotRenderWindow = true;
    g.At(netrace::GuestFrames - 2).screenshotRenderWindow = true;
    g.Write(netrace::GuestRecording, netrace::GuestFrames);
}
