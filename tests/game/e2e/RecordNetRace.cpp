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
#include "Autopilot.h"
#include "DriveKeyStrokes.h"
#include "common/config/CfgFile.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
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

// The straight driven by the autopilot in a race of the host's car alone: its keys
// by frame from the one the race gets under way, as both players play them after
// their wait at the hold frame. Open-loop keys hold on a straight: the steering
// only mends the car's slow pull to one side.
struct Drive
{
    std::vector<std::pair<uint32_t, KeyRecord>> keys;
    uint32_t frames = 0; // until the finish
};
Drive DriveStraight(const fs::path& home)
{
    Drive drive;
    e2e::InProcessGame game;
    if (!game.Start(home)) return drive;
    App& app = game.app();
    SdlInputHandler& input = *game.gs->getInputHandler();
    SetFixedTimeStep(1.0 / netrace::Fps);
    e2e::Autopilot pilot;
    pilot.maxSpeed = 60.f; // no bends to slow for
    e2e::DriveKeys held;
    int from = -1, done = -1;
    for (int frame = 0; frame < int(120 * netrace::Fps) && !game.gs->getQuit(); ++frame)
    {
        bool pressed = false;
        if (from < 0 && RaceUnderWay(app) && app.sc && app.sc->road)
        {
            from = frame;
            pilot.SetPath(e2e::RoadLine(*app.sc->road), app.sc->road->isLooped);
        }
        if (from >= 0)
        {
            const CARDYNAMICS& d = app.gameSim->cars[0]->dynamics;
            const bool finished =
                app.gameSim->lapTimer.Count() > 0 && app.gameSim->lapTimer.Entry(0).lapCount >= 1;
            if (done < 0 && finished) done = frame;
            const e2e::DriveKeys k = done < 0 ? e2e::DriveCar(pilot, d) : e2e::DriveKeys{};
            FrameRecord r(uint32_t(frame - from));
            e2e::KeyChanges(r, e2e::DrivingKeys[0], held, k, input);
            for (const KeyRecord& key : r.keyStrokes) drive.keys.push_back({r.frameId, key});
            pressed = !r.keyStrokes.empty();
            held = k;
            if (done >= 0) break;
        }
        game.Frame(1.0 / netrace::Fps, pressed);
    }
    drive.frames = done >= 0 ? uint32_t(done - from) : 0;
    return drive;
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
        ASSERT_TRUE(ready->getInheritedVisible() && chat->getInheritedVisible())
            << "hosting did not show the game's tab";
        readyAt = Centre(ready), chatAt = Centre(chat);
        std::cout << "create " << createAt.x << "," << createAt.y << "  refresh " << refreshAt.x << ","
                  << refreshAt.y << "  row " << rowAt.x << "," << rowAt.y << "  join " << joinAt.x << ","
                  << joinAt.y << "  chat " << chatAt.x << "," << chatAt.y << "  ready " << readyAt.x << ","
                  << readyAt.y << std::endl;
    }
    fs::remove_all(home);

    ASSERT_TRUE(netrace::PrepareHome(home, 0));
    {
        CfgFile cfg; // the same track at once, the host's car alone
        const fs::path file = home / "vellora3" / "game.cfg";
        ASSERT_TRUE(cfg.Load(file.string()));
        cfg.Set("misc.autostart", true);
        ASSERT_TRUE(cfg.Write(file.string()));
    }
    const Drive drive = DriveStraight(home);
    fs::remove_all(home);
    ASSERT_GT(drive.frames, 0u) << "the autopilot did not reach the finish";
    std::cout << "finish after " << drive.frames << " frames, " << drive.keys.size() << " keys" << std::endl;
    ASSERT_LT(drive.frames, netrace::DriveFrames - 60) << "raise DriveFrames";
    auto drives = [&](Schedule& s, uint32_t from)
    {
        s.rec.holdAt = netrace::RaceFrom;
        for (const auto& [at, key] : drive.keys) s.At(from + at).keyStrokes.push_back(key);
    };

    // The host: hosts, greets once the other player is in, then tries to start
    // until every player is ready (the button is disabled until then), drives down
    // the straight, and looks at the race a third of the way and after the two
    // finishes, with its places window.
    Schedule h(netrace::Fps);
    h.Press(netrace::PageFrame, SDLK_RETURN, SDL_SCANCODE_RETURN);
    h.Click(netrace::PageFrame + 10, createAt);
    h.Say(netrace::HostChatFrame, chatAt, netrace::HostChat);
    for (uint32_t f = netrace::StartFrom; f < netrace::StartUntil; f += 15) h.Click(f, readyAt);
    drives(h, netrace::RaceFrom);
    h.At(netrace::RaceFrom + drive.frames / 3).screenshotRenderWindow = true;
    h.At(netrace::HostFrames - 2).screenshotRenderWindow = true;
    h.Write(netrace::HostRecording, netrace::HostFrames + netrace::PlayOnFrames);

    // The player who joins: asks the master server for its list (twice: the host
    // may publish late), joins the listed game, says hello, presses ready, and
    // drives the same way.
    Schedule g(netrace::Fps);
    g.Press(netrace::PageFrame, SDLK_RETURN, SDL_SCANCODE_RETURN);
    g.Click(netrace::PageFrame + 50, refreshAt);
    g.Click(netrace::PageFrame + 90, refreshAt);
    g.Click(netrace::PageFrame + 120, rowAt);
    g.Click(netrace::PageFrame + 130, joinAt);
    g.Say(netrace::GuestChatFrame, chatAt, netrace::GuestChat);
    g.Click(netrace::GuestChatFrame + 20, readyAt);
    drives(g, netrace::RaceFrom);
    g.At(netrace::RaceFrom + drive.frames / 3).screenshotRenderWindow = true;
    g.At(netrace::HostFrames - 2).screenshotRenderWindow = true;
    g.Write(netrace::GuestRecording, netrace::GuestFrames + netrace::PlayOnFrames);
}
