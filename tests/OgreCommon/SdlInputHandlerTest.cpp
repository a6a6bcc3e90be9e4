/*
 * Drives the input handler with hand-made SDL events and checks what reaches the listeners and
 * what the handler asks of the mouse. A fake mouse interface keeps the last settings and the list
 * of warps, while a recorder counts the listener calls. The fixture joins both to one handler and
 * is built anew for each of its tests, so no grab, focus or count carries over. What was asked for
 * and what is applied can differ: the handler lets go of the mouse when focus is lost and takes it
 * again when focus returns.
 */
#include "OgreCommon/SdlInputHandler.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
// Records what the handler asks of SDL.
struct FakeSdl : SdlMouseApi
{
    int w = 800, h = 600;
    std::vector<std::pair<int, int>> warps;
    // Relative mode starts on, unlike the other two, so that the handler's first switch to off can
    // be seen as a change.
    bool grab = false, cursor = true, relative = true;
    int flushes = 0;
    void GetWindowSize(SDL_Window*, int& ww, int& hh) override { ww = w, hh = h; }
    void WarpMouseInWindow(SDL_Window*, int x, int y) override { warps.push_back({x, y}); }
    void SetWindowGrab(SDL_Window*, bool g) override { grab = g; }
    void ShowCursor(bool s) override { cursor = s; }
    void SetRelativeMouseMode(bool on) override { relative = on; }
    void FlushMouseMotion() override { ++flushes; }
};

struct Recorder : GameState
{
    int moves = 0, wheels = 0, downs = 0, ups = 0, keysDown = 0, keysUp = 0, texts = 0, joy = 0;
    // Wheel events come through the same call as motion, and only the event type tells them apart.
    void onMouseMove(const SDL_Event& e) override { (e.type == SDL_MOUSEWHEEL ? wheels : moves)++; }
    void onMouseDown(const SDL_Event&, uint8_t) override { ++downs; }
    void onMouseUp(const SDL_Event&, uint8_t) override { ++ups; }
    void onKeyDown(const SDL_Event&) override { ++keysDown; }
    void onKeyUp(const SDL_Event&) override { ++keysUp; }
    void onTextInput(const SDL_Event&) override { ++texts; }
    void onJoyAxis(const SDL_Event&, uint8_t) override { ++joy; }
    void onJoyDeviceAdded(const SDL_Event&) override { ++plugged; }
    void onJoyDeviceRemoved(const SDL_Event&) override { --plugged; }
    // A balance, not a count: a device added and then removed brings it back to 0.
    int plugged = 0;
};

SDL_Event Motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event Window(uint8_t what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event Key(uint32_t type, bool repeat)
{
    SDL_Event e{};
    e.type = type;
    e.key.repeat = repeat;
    return e;
}

struct Handler : ::testing::Test
{
    FakeSdl sdl;
    Recorder rec;
    // Members are built in the order they are declared, so the fake and the recorder must stand
    // above the handler that is given them. One recorder serves as all three listeners.
    SdlInputHandler input{nullptr, &rec, &rec, &rec, sdl};
    void Grab()  // pointer kept in the window without relative mode
    {
        input.SetMouseRelative(false);
        input.SetMouseGrab(true);
    }
};
}  // namespace

TEST_F(Handler, WarpsNearTheEdgesOnlyAndDropsTheEcho)
{
    Grab();
    ASSERT_TRUE(input.IsGrabActive());
    ASSERT_FALSE(input.IsRelative());
    // 800 x 600: centre (400, 300), margins (199, 149).
    const std::pair<int, int> warp[] = {{201, 300}, {599, 300}, {400, 151}, {400, 449}, {0, 0}};
    // The first four points lie exactly on the margin and already warp: 400 - 199 = 201, 400 + 199
    // = 599, 300 - 149 = 151 and 300 + 149 = 449. The points tried after the loop lie one pixel
    // further in, such as 202 and 598, and do not.
    for (auto [x, y] : warp)
    {
        sdl.warps.clear();
        const int before = rec.moves;
        input.HandleEvent(Motion(x, y));
        EXPECT_EQ(rec.moves, before + 1) << x << "," << y;
        ASSERT_EQ(sdl.warps.size(), 1u) << x << "," << y;
        EXPECT_EQ(sdl.warps[0], std::make_pair(400, 300));
        // A real warp makes SDL report a motion to the target. The fake sends none, so the test
        // plays it by hand.
        input.HandleEvent(Motion(400, 300));  // the warp's own motion
        EXPECT_EQ(rec.moves, before + 1) << "echo passed on";
    }
    sdl.warps.clear();
    for (auto [x, y] : {std::make_pair(202, 152), std::make_pair(598, 448), std::make_pair(400, 300)})
        input.HandleEvent(Motion(x, y));
    EXPECT_TRUE(sdl.warps.empty());
}

TEST_F(Handler, NoWarpWithoutGrabOrFocusOrInRelativeMode)
{
    // All the motions here go to the corner (0, 0), which warps in the test above, so an empty
    // list comes from the missing grab, the lost focus or relative mode and not from the position.
    input.SetMouseRelative(false);
    input.HandleEvent(Motion(0, 0));  // not grabbed
    Grab();
    input.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    input.HandleEvent(Motion(0, 0));  // no focus
    input.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    input.SetMouseRelative(true);
    input.HandleEvent(Motion(0, 0));  // relative: SDL keeps the pointer itself
    EXPECT_TRUE(sdl.warps.empty());
}

TEST_F(Handler, RelativeWithoutFocusDropsMotionNotWheel)
{
    input.SetMouseRelative(true);
    input.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    input.HandleEvent(Motion(10, 10));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    input.HandleEvent(wheel);
    EXPECT_EQ(rec.moves, 0);
    EXPECT_EQ(rec.wheels, 1);
}

TEST_F(Handler, CaptureFollowsFocusAndTheWindow)
{
    input.SetMouseVisible(false);
    input.SetMouseGrab(true);
    input.SetMouseRelative(true);
    EXPECT_TRUE(sdl.grab);
    EXPECT_TRUE(sdl.relative);
    EXPECT_FALSE(sdl.cursor);
    // The setters above may have flushed already, so only the difference from here counts.
    const int flushes = sdl.flushes;

    input.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(sdl.grab);
    EXPECT_FALSE(sdl.relative);
    EXPECT_TRUE(sdl.cursor);  // shown while the window has no focus, whatever was asked
    EXPECT_EQ(sdl.flushes, flushes + 1);
    input.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Nobody calls the setters again: the handler has to remember what was asked for while it is
    // not applied.
    EXPECT_TRUE(sdl.grab && sdl.relative);
    EXPECT_FALSE(sdl.cursor);

    // The window still has focus here, so the pointer leaving it is enough to let go of the mouse.
    input.HandleEvent(Window(SDL_WINDOWEVENT_LEAVE));
    EXPECT_FALSE(sdl.grab || sdl.relative);
    input.HandleEvent(Window(SDL_WINDOWEVENT_ENTER));
    EXPECT_TRUE(sdl.grab && sdl.relative);
}

TEST_F(Handler, FirstApplyLeavesRelativeModeOnce)
{
    // The applied state starts relative: the first apply switches it off and flushes.
    input.SetMouseVisible(true);
    EXPECT_FALSE(sdl.relative);
    EXPECT_EQ(sdl.flushes, 1);
    // Asking for the same state again changes nothing, so there is no second flush.
    input.SetMouseVisible(true);
    EXPECT_EQ(sdl.flushes, 1);
}

TEST_F(Handler, KeyRepeatsAreNotPassedOn)
{
    input.HandleEvent(Key(SDL_KEYDOWN, false));
    input.HandleEvent(Key(SDL_KEYDOWN, true));
    input.HandleEvent(Key(SDL_KEYDOWN, true));
    input.HandleEvent(Key(SDL_KEYUP, false));
    EXPECT_EQ(rec.keysDown, 1);
    EXPECT_EQ(rec.keysUp, 1);
}

TEST(SdlInputHandler, NullListenersSwallowTheirEvents)
{
    FakeSdl sdl;
    Recorder rec;
    // Only the mouse listener is set, and the other two are null.
    SdlInputHandler input(nullptr, &rec, nullptr, nullptr, sdl);
    SDL_Event e{};
    for (uint32_t t : {SDL_KEYDOWN, SDL_KEYUP, SDL_TEXTINPUT, SDL_TEXTEDITING, SDL_JOYAXISMOTION, SDL_JOYBUTTONDOWN,
                       SDL_JOYBUTTONUP, SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED, SDL_QUIT})
    {
        e.type = t;
        input.HandleEvent(e);
    }
    // The mouse listener still gets its event, so a null listener silences its own kind and no
    // more.
    e.type = SDL_MOUSEBUTTONDOWN;
    input.HandleEvent(e);
    EXPECT_EQ(rec.downs, 1);
    EXPECT_EQ(rec.keysDown + rec.texts + rec.joy + rec.plugged, 0);
}
