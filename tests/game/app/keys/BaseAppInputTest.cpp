// The application base's input forwarding, with a fake GUI and no window.
#include "OgreCommon/SdlInputHandler.h"
#include "game/app/BaseApp.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "input/InputControlSystem.h"
#include "input/Control.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <SDL.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Each call becomes a short string in order of arrival, so a test can compare the whole vector
// with what it expects. Pointer visibility goes to a flag instead and never disturbs those
// comparisons. Press and release strings leave out the position.
struct FakeGui : GuiInputSink
{
    std::vector<std::string> calls;
    bool pointer = true;
    void MouseMove(int x, int y, int wheel) override
    {
        calls.push_back("move " + std::to_string(x) + "," + std::to_string(y) + " w" + std::to_string(wheel));
    }
    void MousePress(int x, int y, int b) override { calls.push_back("press " + std::to_string(b)); }
    void MouseRelease(int x, int y, int b) override { calls.push_back("release " + std::to_string(b)); }
    void Char(uint32_t c) override { calls.push_back("char " + std::to_string(c)); }
    void PointerVisible(bool v) override { pointer = v; }
};

struct TestApp : BaseApp
{
    struct CamMove
    {
        bool left, right, middle, shift;
        float dx, dy, wheel;
    };
    std::vector<CamMove> cam;
    // Stores one entry per call instead of moving a camera, so an empty cam shows that no mouse
    // input got this far.
    void FollowCameraMouse(bool l, bool r, bool m, bool s, float dx, float dy, float w) override
    {
        cam.push_back({l, r, m, s, dx, dy, w});
    }
    // Runs the work at once on the calling thread and takes no real lock, so its effects are there
    // when the call returns. Without the call to work the input would be lost although the count
    // still rose.
    void WithInputLock(const std::function<void()>& work) override
    {
        ++locks;
        work();
    }
    int locks = 0; // input work handed over to run under the lock
};

SDL_Event Motion(int x, int y, int dx, int dy)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy;
    return e;
}
SDL_Event Button(bool down, int x, int y)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.x = x, e.button.y = y;
    return e;
}
SDL_Event Wheel(int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    return e;
}
SDL_Event Text(const char* utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds a fixed array, so the copy is bounded and zero-terminated; a longer string
    // would be cut, possibly inside a UTF-8 sequence.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}

// Stands in for SDL's mouse calls so that no window is needed. It remembers only the last grab and
// relative mode asked for.
struct QuietSdl : SdlMouseApi
{
    bool grab = false, relative = false;
    void GetWindowSize(SDL_Window*, int& w, int& h) override { w = 800, h = 600; }
    void WarpMouseInWindow(SDL_Window*, int, int) override {}
    void SetWindowGrab(SDL_Window*, bool g) override { grab = g; }
    void ShowCursor(bool) override {}
    void SetRelativeMouseMode(bool r) override { relative = r; }
    void FlushMouseMotion() override {}
};

class BaseAppInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.guiSinkOverride = &gui;
        app.pSet = &settings;
    }
    // Members are destroyed in reverse order, so app goes first while gui and settings still
    // exist. Its destructor then runs with a null pSet.
    void TearDown() override { app.pSet = nullptr; }

    FakeGui gui;
    Settings settings;
    TestApp app;
};
}  // namespace

TEST_F(BaseAppInput, ClickGoesToTheShownMenuElseToTheCamera)
{
    app.guiShown = true;
    // SDL numbers the left button 1, while the GUI is handed 0. A click taken by the menu also
    // leaves leftDown false, so it starts no camera drag.
    app.onMouseDown(Button(true, 10, 20), SDL_BUTTON_LEFT);
    EXPECT_EQ(gui.calls, (std::vector<std::string>{"press 0"}));
    EXPECT_FALSE(app.leftDown);

    app.guiShown = false;
    gui.calls.clear();
    app.onMouseDown(Button(true, 10, 20), SDL_BUTTON_LEFT);
    app.onMouseDown(Button(true, 10, 20), SDL_BUTTON_RIGHT);
    EXPECT_TRUE(gui.calls.empty());
    EXPECT_TRUE(app.leftDown);
    EXPECT_TRUE(app.rightDown);
    // The camera gets the relative motion, 4 and -3, not the position 100, 50, together with the
    // buttons held since the presses above.
    app.onMouseMove(Motion(100, 50, 4, -3));
    ASSERT_EQ(app.cam.size(), 1u);
    EXPECT_TRUE(app.cam[0].left);
    EXPECT_TRUE(app.cam[0].right);
    EXPECT_FALSE(app.cam[0].middle);
    EXPECT_EQ(app.cam[0].dx, 4.f);
    EXPECT_EQ(app.cam[0].dy, -3.f);
    app.onMouseUp(Button(false, 0, 0), SDL_BUTTON_LEFT);
    EXPECT_FALSE(app.leftDown);
    EXPECT_TRUE(app.rightDown);
}

TEST_F(BaseAppInput, AssigningAControlKeepsTheMouseFromGuiAndCamera)
{
    // Both menu states are tried because the mouse has a different receiver in each, and
    // assigningControl has to win over both.
    for (bool menu : {true, false})
    {
        app.guiShown = menu;
        app.assigningControl = true;
        app.onMouseMove(Motion(5, 5, 1, 1));
        app.onMouseDown(Button(true, 5, 5), SDL_BUTTON_LEFT);
        EXPECT_TRUE(gui.calls.empty());
        EXPECT_TRUE(app.cam.empty());
        EXPECT_FALSE(app.leftDown);
    }
}

TEST_F(BaseAppInput, WheelAddsToItsTotalAtTheLastPointerPosition)
{
    app.guiShown = true;
    // A wheel event made here carries no position, so this motion sets the 30,40 expected below.
    // Its own GUI call is then cleared away, leaving just the two wheel calls to count.
    app.onMouseMove(Motion(30, 40, 0, 0));
    gui.calls.clear();
    app.onMouseMove(Wheel(2));
    app.onMouseMove(Wheel(-5));
    ASSERT_EQ(gui.calls.size(), 2u);
    // The total runs for the whole program, so compare the steps.
    const auto wheelOf = [](const std::string& call) { return std::stoi(call.substr(call.find('w') + 1)); };
    EXPECT_EQ(gui.calls[0].rfind("move 30,40 ", 0), 0u);
    // With a total of T beforehand, the two calls carry T+2 and T-3, which differ by -5 whatever T
    // was.
    EXPECT_EQ(wheelOf(gui.calls[1]) - wheelOf(gui.calls[0]), -5);

    app.guiShown = false;
    app.onMouseMove(Wheel(1));
    ASSERT_EQ(app.cam.size(), 1u);
    // Unlike the GUI, the camera is given the single wheel step and not the running total.
    EXPECT_EQ(app.cam[0].wheel, 1.f);
    EXPECT_EQ(app.cam[0].dx, 0.f);
}

TEST_F(BaseAppInput, TextReachesTheGuiOnlyWithMenuOrTweakWindow)
{
    app.guiShown = false;
    app.onTextInput(Text("a"));
    EXPECT_TRUE(gui.calls.empty()) << "typing in a race is dropped";
    app.guiShown = true;
    // The bytes C3 A9 decode to 233 and z is 122, giving one Char call per code point. The z also
    // ends the hex escape; a letter from a to f there would be read as part of it.
    app.onTextInput(Text("\xC3\xA9z"));  // e acute, z
    EXPECT_EQ(gui.calls, (std::vector<std::string>{"char 233", "char 122"}));
    gui.calls.clear();
    app.onTextInput(Text("\xC3"));  // cut UTF-8
    EXPECT_TRUE(gui.calls.empty());
}

TEST_F(BaseAppInput, MouseCaptureOnlyInARaceAndOnlyWhenAsked)
{
    QuietSdl sdl;
    SdlInputHandler input(nullptr, nullptr, nullptr, nullptr, sdl);
    // The order gives capture on without the menu in the third step and off again with the menu in
    // the fourth, so both switching on and switching off are seen.
    for (bool capture : {false, true})
        for (bool menu : {false, true})
        {
            settings.mouse_capture = capture;
            app.guiShown = menu;
            app.ApplyMouseCapture(&input);
            EXPECT_EQ(input.IsGrabActive(), capture && !menu) << capture << menu;
            EXPECT_EQ(sdl.relative, capture && !menu) << capture << menu;
            EXPECT_EQ(gui.pointer, menu);
        }
}

TEST_F(BaseAppInput, GamesMenuRowKeepsTheStoredRowForNegative)
{
    settings.yGames = 3;
    app.SetGamesMenuRow(-1);
    EXPECT_EQ(settings.yGames, 3);
    app.SetGamesMenuRow(7);
    EXPECT_EQ(settings.yGames, 7);
}

TEST(BaseAppBindings, AllSevenControllerFilesAreWrittenAtExit)
{
    // UserConfigDir is shared by the whole process, so it is put back at the end for later tests.
    // The process id in the directory name keeps parallel runs apart.
    const std::string saved = PathManager::UserConfigDir;
    const auto dir = std::filesystem::temp_directory_path() / ("vl_bindings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    PathManager::UserConfigDir = dir.string();
    {
        TestApp app;
        app.LoadInputBindings();
        ASSERT_TRUE(app.GlobalInputSystem());
        for (int p = 0; p < BaseApp::Players; ++p) ASSERT_TRUE(app.PlayerInputSystem(p)) << p;
    }
    // Checked after the block above has ended, because the files are written when the app is
    // destroyed.
    EXPECT_TRUE(std::filesystem::exists(dir / "input.xml"));
    for (int p = 0; p < BaseApp::Players; ++p)
        EXPECT_TRUE(std::filesystem::exists(dir / ("input_p" + std::to_string(p) + ".xml"))) << p;
    {
        TestApp app;  // never loaded: writes nothing
    }
    PathManager::UserConfigDir = saved;
    std::filesystem::remove_all(dir);
}

namespace
{
// Dispatches SDL's queued events as the game's handler does.
void Pump(SdlInputHandler& input)
{
    // Polling also makes SDL gather new device input, so a plugged-in pad or a changed virtual
    // axis turns into events here. The loop returns once the queue is empty.
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.HandleEvent(e);
}

// The control of player 1's steering action, channel 2.
ICS::Control* Steering(BaseApp& app)
{
    // Player 1 has index 0. Null means that nothing is attached to the channel; otherwise the
    // first attached control is returned, which the app's input system keeps.
    const auto& attached = app.PlayerInputSystem(0)->getChannel(2)->getAttachments();
    return attached.empty() ? nullptr : attached.front().control;
}
}  // namespace

// A joystick plugged in during the run is opened and registered; its axis moves the
// control under the input lock; pulled and plugged in again it keeps its identifier,
// so the binding in the controller file still works and is written back.
TEST(BaseAppJoysticks, PluggedInLaterSteersAndKeepsItsBindingWhenPluggedAgain)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS), 0) << SDL_GetError();
    const std::string saved = PathManager::UserConfigDir;
    const auto dir = std::filesystem::temp_directory_path() / ("vl_joy_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    PathManager::UserConfigDir = dir.string();
    // Copied before LoadInputBindings runs, so player 1 starts with the recorded joystick binding
    // although no pad is present yet.
    std::filesystem::copy_file(VL_TEST_DIR "/recordings/race_test1_input_p0.xml", dir / "input_p0.xml");
    {
        TestApp app;
        QuietSdl sdl;
        SdlInputHandler input(nullptr, &app, &app, &app, sdl);
        app.joysticks.OpenAll();
        app.LoadInputBindings();
        ICS::Control* steer = Steering(app);
        ASSERT_TRUE(steer);
        EXPECT_TRUE(app.PlayerInputSystem(0)->getJoystickIds().empty());

        // The two ends of the axis should put the control at 0 and 1. Using a different end on
        // each pass shows that the second plugging moves it too.
        for (int16_t value : {int16_t(-32768), int16_t(32767)}) // plugged in, then again
        {
            const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 16, 1);
            ASSERT_GE(index, 0) << SDL_GetError();
            // The virtual axis is set through an open handle. SDL counts opens, so this handle is
            // separate from the app's own.
            SDL_Joystick* pad = SDL_JoystickOpen(index);
            ASSERT_TRUE(pad);
            Pump(input);
            EXPECT_EQ(app.joysticks.OpenCount(), 1);
            // Taken after the plug-in events were handled, so a higher count below can come only
            // from the axis change.
            const int locks = app.locks;
            ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, 0, value), 0);
            Pump(input);
            EXPECT_GT(app.locks, locks) << "the axis reached the controls under the lock";
            EXPECT_NEAR(steer->getValue(), value < 0 ? 0.f : 1.f, 1e-4f) << value;
            SDL_JoystickClose(pad);
            SDL_JoystickDetachVirtual(index);
            Pump(input);
            EXPECT_EQ(app.joysticks.OpenCount(), 0);
        }
        // A new identifier on the second plugging would make this list longer. The entry also
        // outlasts the pad, which is unplugged by now.
        EXPECT_EQ(app.PlayerInputSystem(0)->getJoystickIds(), std::vector<int>{0}) << "one device, one identifier";
        EXPECT_EQ(app.GlobalInputSystem()->getJoystickIds(), std::vector<int>{0});
    }
    std::ifstream f(dir / "input_p0.xml");
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Matches the text exactly, including attribute order and quotes; deviceId 0 is the identifier
    // checked above.
    EXPECT_NE(text.find("<JoystickAxisBinder axis=\"0\" direction=\"INCREASE\" deviceId=\"0\"/>"), std::string::npos)
        << text;
    PathManager::UserConfigDir = saved;
    std::filesystem::remove_all(dir);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS);
}
