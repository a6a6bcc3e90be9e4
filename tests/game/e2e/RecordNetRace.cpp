// Makes the two recordings of the network race on loopback: the host's and the
// joining player's. The game runs here once, opened on the multiplayer page, only
// to find where its buttons are at the recordings' window size; the clicks and
// keys are then laid out on a fixed frame schedule. Not run by CTest; to remake:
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
#include "common/gui/GuiPopup.h"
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
    Spot createAt, directAt, okAt, readyAt;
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
        MyGUI::Widget* direct = find("btnNetDirect");
        MyGUI::Widget* ready = find("btnNetReady");
        ASSERT_TRUE(create && direct && ready);
        ASSERT_TRUE(create->getInheritedVisible())
            << "the multiplayer page did not open; menu " << game.app().pSet->menu;
        createAt = Centre(create), directAt = Centre(direct);
        // the direct connection's popup: its first button is Ok, its second Cancel
        direct->castType<MyGUI::Button>()->eventMouseButtonClick(direct);
        frame();
        MyGUI::Widget* ok = find("PopBtn0");
        ASSERT_TRUE(ok && ok->getInheritedVisible());
        okAt = Centre(ok);
        MyGUI::Widget* cancel = find("PopBtn1");
        ASSERT_TRUE(cancel);
        cancel->castType<MyGUI::Button>()->eventMouseButtonClick(cancel);
        frame();
        // hosting shows the game's own tab, with the start button
        create->castType<MyGUI::Button>()->eventMouseButtonClick(create);
        frame();
        ASSERT_TRUE(ready->getInheritedVisible()) << "hosting did not show the game's tab";
        readyAt = Centre(ready);
        std::cout << "create " << createAt.x << "," << createAt.y << "  direct " << directAt.x << ","
                  << directAt.y << "  ok " << okAt.x << "," << okAt.y << "  ready " << readyAt.x << ","
                  << readyAt.y << std::endl;
    }
    fs::remove_all(home);

    // The host: hosts, then tries to start until every player is ready (the button
    // is disabled until then), drives, and looks at the race twice near the end.
    Schedule h(netrace::Fps);
    h.Press(netrace::PageFrame, SDLK_RETURN, SDL_SCANCODE_RETURN);
    h.Click(netrace::PageFrame + 10, createAt);
    for (uint32_t f = netrace::StartFrom; f < netrace::StartUntil; f += 15) h.Click(f, readyAt);
    Throttle(h, netrace::StartUntil + 5, netrace::HostFrames - 20); // after the menus: Up steps their lists
    h.At(netrace::HostFrames - 60).screenshotRenderWindow = true;
    h.At(netrace::HostFrames - 2).screenshotRenderWindow = true;
    h.Write(netrace::HostRecording, netrace::HostFrames);

    // The player who joins: connects directly once the host is hosting, presses
    // ready once, drives.
    Schedule g(netrace::Fps);
    g.Press(netrace::PageFrame, SDLK_RETURN, SDL_SCANCODE_RETURN);
    g.Click(netrace::PageFrame + 40, directAt);
    g.Click(netrace::PageFrame + 50, okAt);
    g.Click(netrace::PageFrame + 80, readyAt);
    Throttle(g, netrace::StartUntil + 60, netrace::GuestFrames - 20);
    g.At(netrace::GuestFrames - 60).screenshotRenderWindow = true;
    g.At(netrace::GuestFrames - 2).screenshotRenderWindow = true;
    g.Write(netrace::GuestRecording, netrace::GuestFrames);
}
