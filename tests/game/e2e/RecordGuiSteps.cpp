// Makes the recordings of the GUI runs: the game runs in this process as a playback
// runs it, a list of steps presses keys, types and clicks widgets where the GUI shows
// them, and what it did is written as a recording. Not run by CTest; to remake the
// recordings after a change to a layout:
//   xvfb-run -a build/tests/test_game --gtest_also_run_disabled_tests --gtest_filter='RecordGui.*'
#include "GameRun.h"
#include "RaceHome.h"
#include "OgreCommon/FixedTimeStep.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/InputRecording.h"
#include "OgreCommon/SdlInputHandler.h"
#include "OgreCommon/Unattended.h"
#include "common/CmdLineArgs.h"
#include "game/app/App.h"
#include "InProcessGame.h"
#include "game/gui/input/InputPage.h"
#include "game/replay/ReplayPage.h"
#include "input/PlayerInputState.h"
#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreSceneNode.h>
#include <MyGUI.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>

namespace
{
namespace fs = std::filesystem;

// What a step does in its frame: each event reaches the game at once, as playback sends it.
class GuiDriver
{
public:
    GuiDriver(App& a, SdlInputHandler& in) : app(a), input(in) {}
    ~GuiDriver() { Pull(); }
    GuiDriver(const GuiDriver&) = delete;
    GuiDriver& operator=(const GuiDriver&) = delete;

    void Key(SDL_Keycode key, bool down)
    {
        KeyRecord k;
        k.keyCode = key;
        k.scanCode = uint16_t(SDL_GetScancodeFromKey(key));
        k.released = !down;
        r->keyStrokes.push_back(k);
        e2e::InjectKey(input, key, SDL_Scancode(k.scanCode), down);
    }
    void Tap(SDL_Keycode key) { Key(key, true), Key(key, false); }
    void Alt(SDL_Keycode key) { Key(SDLK_LALT, true), Tap(key), Key(SDLK_LALT, false); }
    void Type(const std::string& text)
    {
        r->text += text;
        for (const std::string& piece : TextInputPieces(text))
        {
            SDL_Event e{};
            e.type = e.text.type = SDL_TEXTINPUT;
            std::memcpy(e.text.text, piece.data(), piece.size());
            input.HandleEvent(e);
        }
    }
    void Mouse(int x, int y, int button, bool down)
    {
        r->mouseButtons.push_back({x, y, button, !down});
        SDL_Event e{};
        e.type = e.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.button = uint8_t(button);
        e.button.x = x, e.button.y = y;
        input.HandleEvent(e);
    }
    // Pressed and let go at a share of the widget's width (its middle by default).
    void Click(MyGUI::Widget* w, int button = SDL_BUTTON_LEFT, float across = 0.5f)
    {
        const MyGUI::IntCoord c = w->getAbsoluteCoord();
        const int x = c.left + int(float(c.width) * across), y = c.top + c.height / 2;
        Mouse(x, y, button, true), Mouse(x, y, button, false);
    }
    // A shown widget of that name, else none.
    static MyGUI::Widget* Shown(const std::string& name)
    {
        MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(name, false);
        return w && w->getInheritedVisible() ? w : nullptr;
    }
    // Button `index` of the shown message box (0 is Ok, or Yes), else none.
    static MyGUI::Widget* MessageButton(size_t index)
    {
        for (auto e = MyGUI::Gui::getInstance().getEnumerator(); e.next();)
        {
            MyGUI::Widget* w = e.current();
            const std::string& n = w->getName();
            const bool box = n.size() >= 5 && n.compare(n.size() - 5, 5, "_Main") == 0;
            if (!w->getVisible() || !box || !w->castType<MyGUI::Window>(false)) continue;
            std::vector<MyGUI::Widget*> buttons;
            for (size_t k = 0; k < w->getChildCount(); ++k)
                if (MyGUI::Widget* c = w->getChildAt(k); c->getVisible() && c->castType<MyGUI::Button>(false))
                    buttons.push_back(c);
            return index < buttons.size() ? buttons[index] : nullptr;
        }
        return nullptr;
    }
    void Shot() { r->screenshotRenderWindow = true; }
    // SDL's virtual joystick, made as playback makes it; the program sees it come
    // and move through its own events, in the next frame's poll.
    bool Plug()
    {
        r->joystickPlug = 1;
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 16, 1);
        joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        return joystick != nullptr;
    }
    void Axis(int axis, int value)
    {
        r->joystickAxes.push_back({axis, value});
        if (joystick) SDL_JoystickSetVirtualAxis(joystick, axis, Sint16(value));
    }
    void Pull()
    {
        if (!joystick) return;
        const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
    }

    App& app;
    FrameRecord* r = nullptr; // this frame's
private:
    SdlInputHandler& input;
    SDL_Joystick* joystick = nullptr;
};

// One step: acts and is done (true), or waits for its moment (false).
struct Step
{
    std::string what;
    std::function<bool(GuiDriver&)> act;
    int after = 2; // quiet frames after it
};

Step Do(const std::string& what, std::function<void(GuiDriver&)> f, int after = 2)
{
    return {what, [f](GuiDriver& d) { return f(d), true; }, after};
}
Step Until(const std::string& what, std::function<bool(App&)> ready, int after = 2)
{
    return {what, [ready](GuiDriver& d) { return ready(d.app); }, after};
}
Step Shot(int after = 1)
{
    return Do("shot", [](GuiDriver& d) { d.Shot(); }, after);
}
Step Click(const std::string& widget, int after = 2)
{
    return {"click " + widget, [widget](GuiDriver& d) {
                MyGUI::Widget* w = GuiDriver::Shown(widget);
                if (w) d.Click(w);
                return w != nullptr;
            },
            after};
}
Step Answer(size_t button)
{
    return {"answer " + std::to_string(button), [button](GuiDriver& d) {
                MyGUI::Widget* b = GuiDriver::MessageButton(button);
                if (b) d.Click(b);
                return b != nullptr;
            }};
}
// The replay controls take the mouse while Ctrl is held.
std::vector<Step> CtrlClick(const std::string& widget, int after = 1)
{
    return {Do("ctrl", [](GuiDriver& d) { d.Key(SDLK_LCTRL, true); }, 1), Click(widget, 0),
            Do("ctrl up", [](GuiDriver& d) { d.Key(SDLK_LCTRL, false); }, after)};
}
// The edit box's text replaced by `text`: clicked, emptied from its end, typed.
std::vector<Step> Retype(const std::string& edit, const std::string& text)
{
    return {Click(edit, 1), Do("retype " + edit, [edit, text](GuiDriver& d) {
                auto* e = GuiDriver::Shown(edit)->castType<MyGUI::EditBox>();
                d.Tap(SDLK_END);
                const size_t n = e->getTextLength(); // each key reaches the box at once
                for (size_t i = 0; i < n; ++i) d.Tap(SDLK_BACKSPACE);
                d.Type(text);
            })};
}

bool Racing(App& a) { return !a.loading && a.RaceStarted() && a.gameSim && !a.cars.empty(); }

struct Plan
{
    std::string settings, recording;
    std::vector<Step> steps;
    int width = 1280, height = 720; // the menus are made for a desktop window
    double fps = 15.0;
    int maxFrames = 3000;
};

void Record(const Plan& plan)
{
    const fs::path home = fs::temp_directory_path() / ("vl_record_gui_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, plan.settings));
    ASSERT_TRUE(e2e::SetVideoMode(home, plan.width, plan.height));
    const e2e::RemovedAtEnd gone{home}; // after the game, which writes there to the last
    // without a window manager the window may never get the focus: joystick events come anyway
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    GraphicsSystem* gs = game.gs;
    GuiDriver d(game.app(), *gs->getInputHandler());

    InputRecording rec;
    rec.frameTime = 1.0 / plan.fps;
    SetFixedTimeStep(rec.frameTime);
    size_t step = 0;
    int quiet = 10, waited = 0; // the first frames draw the menu
    uint32_t frame = 0;
    for (; frame < uint32_t(plan.maxFrames) && !gs->getQuit() && (step < plan.steps.size() || quiet > 0); ++frame)
    {
        FrameRecord r(frame);
        d.r = &r;
        if (quiet > 0)
            --quiet;
        else if (step < plan.steps.size())
        {
            const Step& s = plan.steps[step];
            if (s.act(d))
            {
                std::cout << "frame " << frame << ": " << s.what << std::endl;
                quiet = s.after, waited = 0, ++step;
            }
            else if (++waited > 900)
                break;
        }
        const bool active = !r.keyStrokes.empty() || !r.text.empty() || !r.mouseButtons.empty() ||
                            r.joystickPlug >= 0 || !r.joystickAxes.empty() || r.screenshotRenderWindow;
        game.Frame(rec.frameTime, active);
        if (active) rec.records.push_back(r);
    }
    ASSERT_EQ(step, plan.steps.size()) << "stuck at: " << (step < plan.steps.size() ? plan.steps[step].what : "")
                                       << "\n" << gamerun::Tail(gamerun::ReadText(home / "vellora3" / "Ogre.log"));
    rec.frameCount = frame + 1;
    std::ofstream((e2e::RecordingsDir() / plan.recording).string(), std::ios::binary)
        << BuildRecordingJson(rec, rec.frameTime);
    std::cout << "recorded " << rec.frameCount << " frames into " << plan.recording << std::endl;

}

template <class T> void Append(std::vector<T>& to, const std::vector<T>& more) { to.insert(to.end(), more.begin(), more.end()); }

// The binding button of a player 1 action on the input page.
MyGUI::Widget* BindingButton(const std::string& action)
{
    auto* tabs = GuiDriver::Shown("SubTabInput");
    if (!tabs) return nullptr;
    MyGUI::TabItem* item = tabs->castType<MyGUI::TabControl>()->getItemAt(0);
    for (size_t k = 0; k < item->getChildCount(); ++k)
    {
        MyGUI::Widget* w = item->getChildAt(k);
        const InputAction* a = w->getUserData<InputAction>(false);
        auto* b = w->castType<MyGUI::Button>(false);
        if (a && b && a->name == action && b->getCaption() != ">") return b;
    }
    return nullptr;
}
// A click on that binding button, which starts its detection.
Step ClickBinding(const std::string& action)
{
    return {"bind " + action, [action](GuiDriver& d) {
                MyGUI::Widget* b = BindingButton(action);
                if (b) d.Click(b);
                return b != nullptr;
            }};
}
} // namespace

// A short race driven, then on the replays page: saved under a bad name and a good one,
// listed, renamed, loaded and played, paused, sent to the start, scrubbed, and a
// second one deleted.
TEST(RecordGui, DISABLED_ReplaysPage)
{
    Plan p;
    p.settings = "replays_page.cfg";
    p.recording = "replays_page.json";
    auto& s = p.steps;
    s.push_back(Until("racing", Racing, 20));
    s.push_back(Shot());
    s.push_back(Do("throttle", [](GuiDriver& d) { d.Key(SDLK_UP, true); }, 40));
    s.push_back(Do("let go", [](GuiDriver& d) { d.Key(SDLK_UP, false); }, 10));
    s.push_back(Do("replays page", [](GuiDriver& d) { d.Alt(SDLK_r); }, 4));
    Append(s, Retype("RplNameEdit", "../evil"));
    s.push_back(Click("RplSave", 3));
    s.push_back(Shot());
    s.push_back(Answer(0));
    Append(s, Retype("RplNameEdit", "fast"));
    s.push_back(Click("RplSave"));
    Append(s, Retype("RplNameEdit", "two"));
    s.push_back(Click("RplSave"));
    s.push_back(Do("first listed", [](GuiDriver& d) {
        d.Click(GuiDriver::Shown("RplList")->castType<MyGUI::ListBox>()->getWidgetByIndex(0));
    }));
    s.push_back(Shot());
    Append(s, Retype("RplNameEdit", "sub/moved"));
    s.push_back(Click("RplRename", 3));
    s.push_back(Answer(0));
    Append(s, Retype("RplNameEdit", "Test1-Flat_best"));
    s.push_back(Click("RplRename"));
    s.push_back(Shot());
    s.push_back(Do("best listed", [](GuiDriver& d) {
        d.Click(GuiDriver::Shown("RplList")->castType<MyGUI::ListBox>()->getWidgetByIndex(0));
    }));
    s.push_back(Click("RplLoad"));
    s.push_back(Until("playing", [](App& a) { return Racing(a) && a.replayPlay && a.replayTime > 1.f; }));
    s.push_back(Shot());
    Append(s, CtrlClick("RplPlay"));
    s.push_back(Shot(8));
    s.push_back(Shot());
    Append(s, CtrlClick("RplToStart"));
    s.push_back(Shot());
    Append(s, CtrlClick("RplPlay", 15));
    s.push_back(Do("ctrl", [](GuiDriver& d) { d.Key(SDLK_LCTRL, true); }, 1));
    s.push_back(Do("scrub", [](GuiDriver& d) { d.Click(GuiDriver::Shown("RplSlider"), SDL_BUTTON_LEFT, 0.75f); }, 0));
    s.push_back(Do("ctrl up", [](GuiDriver& d) { d.Key(SDLK_LCTRL, false); }, 1));
    s.push_back(Shot());
    s.push_back(Do("replays page again", [](GuiDriver& d) { d.Alt(SDLK_r); }, 4)); // Esc would quit
    s.push_back(Do("two listed", [](GuiDriver& d) {
        d.Click(GuiDriver::Shown("RplList")->castType<MyGUI::ListBox>()->getWidgetByIndex(1));
    }));
    s.push_back(Click("RplDelete", 3));
    s.push_back(Answer(0));
    s.push_back(Shot());
    Record(p);
}

// The throttle rebound to Q on the input page by its own detection.
TEST(RecordGui, DISABLED_InputBindingsPage)
{
    Plan p;
    p.settings = "input_bindings.cfg";
    p.recording = "input_bindings.json";
    auto& s = p.steps;
    s.push_back(Do("input page", [](GuiDriver& d) { d.Alt(SDLK_i); }, 4));
    s.push_back(Shot());
    s.push_back(ClickBinding("Throttle"));
    s.push_back(Shot());
    s.push_back(Do("Q", [](GuiDriver& d) { d.Tap(SDLK_q); }));
    s.push_back(Shot());
    Record(p);
}

// Steering bound to the first axis of a joystick plugged in on the input page, by
// the page's own detection: the axis pushed one way, then back to its middle.
TEST(RecordGui, DISABLED_InputAxisBinding)
{
    Plan p;
    p.settings = "input_bindings.cfg";
    p.recording = "input_axis.json";
    auto& s = p.steps;
    s.push_back({"plug", [](GuiDriver& d) { return d.Plug(); }, 4});
    s.push_back(Do("input page", [](GuiDriver& d) { d.Alt(SDLK_i); }, 4));
    s.push_back(Shot());
    s.push_back(ClickBinding("Steering"));
    s.push_back(Shot());
    s.push_back(Do("axis", [](GuiDriver& d) { d.Axis(0, 30000); }));
    s.push_back(Do("centred", [](GuiDriver& d) { d.Axis(0, 0); }));
    s.push_back(Shot());
    Record(p);
}

// A race after steering was bound to the joystick's axis: straight on the throttle
// with the axis in its middle, then the axis pushed to one end, and the race saved
// as a replay from its page, which keeps what the car did.
TEST(RecordGui, DISABLED_SteerOnTheBoundAxis)
{
    Plan p;
    p.settings = "input_axis_drive.cfg";
    p.recording = "input_axis_drive.json";
    auto& s = p.steps;
    s.push_back(Until("racing", Racing, 2));
    s.push_back({"plug", [](GuiDriver& d) { return d.Plug(); }, 2});
    s.push_back(Do("centred", [](GuiDriver& d) { d.Axis(0, 0); }, 1));
    s.push_back(Do("throttle", [](GuiDriver& d) { d.Key(SDLK_UP, true); }, 25));
    s.push_back(Shot());
    s.push_back(Do("steer", [](GuiDriver& d) { d.Axis(0, 32767); }, 25));
    s.push_back(Shot());
    s.push_back(Do("let go", [](GuiDriver& d) { d.Key(SDLK_UP, false), d.Axis(0, 0); }));
    s.push_back(Do("replays page", [](GuiDriver& d) { d.Alt(SDLK_r); }, 4));
    Append(s, Retype("RplNameEdit", "axis"));
    s.push_back(Click("RplSave", 3));
    Record(p);
}

// A race after the throttle was rebound to Q: the old key first, then the new one
// (the recording is the same whatever they drive).
TEST(RecordGui, DISABLED_DriveOnTheNewKey)
{
    Plan p;
    p.settings = "input_drive.cfg";
    p.recording = "input_drive.json";
    p.width = e2e::ShotWidth, p.height = e2e::ShotHeight;
    auto& s = p.steps;
    s.push_back(Until("racing", Racing, 10));
    s.push_back(Shot());
    s.push_back(Do("old key", [](GuiDriver& d) { d.Key(SDLK_UP, true); }, 30));
    s.push_back(Do("let go", [](GuiDriver& d) { d.Key(SDLK_UP, false); }));
    s.push_back(Shot());
    s.push_back(Do("new key", [](GuiDriver& d) { d.Key(SDLK_q, true); }, 30));
    s.push_back(Shot());
    s.push_back(Do("let go", [](GuiDriver& d) { d.Key(SDLK_q, false); }));
    Record(p);
}
