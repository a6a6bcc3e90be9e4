/*
 * Feeds synthesised events to an InputControlSystem and checks the values its controls and
 * channels take. Held keys and buttons take effect in update(), which moves a value by speed times
 * the seconds passed in, so the expected numbers follow from step size times steps per second.
 * Joystick axes and mouse motion set the value at once, with no update() in between. The
 * JoystickIdMap tests cover how SDL's instance numbers map to identifiers that outlast a replug.
 */
#include "Events.h"
#include "input/InputControlSystem.h"
#include "input/JoystickIdMap.h"
#include <gtest/gtest.h>

using namespace ICS;

namespace
{
// One system with a steering axis (0.5 at rest) on channel 0 and a button on channel 1.
struct Rig
{
    // Must stay above steer and button: members are initialised in this order, and add() already
    // uses ics.
    InputControlSystem ics{"", nullptr, 100};
    // Steps of 0.1 at 30 per second make 3 units per second, so the way from 0.5 to a limit takes
    // 1/6 s.
    Control* steer = add(0.5f, 0.1f, 30.f, 0);
    Control* button = add(0.f, MAX_STEP, MAX_STEP, 1);

    Control* add(float initial, float step, float steps, int channel)
    {
        Control* c =
            ics.addControl(std::make_unique<Control>("c", false, true, initial, step, steps, true, false));
        // The channel is updated right after attaching, so value() can be read before the first
        // frame.
        c->attachToChannel(ics.getChannel(channel), DIRECT, 1.f);
        ics.getChannel(channel)->update();
        return c;
    }
    float value(int channel) { return ics.getChannel(channel)->getValue(); }
    void key(SDL_Keycode k, bool down)
    {
        down ? ics.onKeyDown(keyEvent(k, true)) : ics.onKeyUp(keyEvent(k, false));
    }
};
} // namespace

TEST(InputEvents, HeldKeyRampsTheChannelAndReleaseReturnsIt)
{
    Rig r;
    r.ics.addKeyBinder(r.steer, SDLK_RIGHT, INCREASE);
    r.key(SDLK_RIGHT, true);
    for (int i = 0; i < 5; ++i) r.ics.update(0.02f); // 0.1 s at 3 per second
    EXPECT_NEAR(r.value(0), 0.8f, 1e-4);
    // 0.8 + 0.3 would be 1.1; the value stops at the limit, exactly 1.
    r.ics.update(0.1f);
    EXPECT_EQ(r.value(0), 1.f);
    r.key(SDLK_RIGHT, false);
    r.ics.update(0.1f);
    EXPECT_NEAR(r.value(0), 0.7f, 1e-4);
    // A whole second would cover 3 units, yet the return ends at the initial value instead of
    // running past it.
    r.ics.update(1.f);
    EXPECT_FLOAT_EQ(r.value(0), 0.5f);
}

TEST(InputEvents, BothSteeringKeysHeldKeepTheWheelStill)
{
    Rig r;
    r.ics.addKeyBinder(r.steer, SDLK_RIGHT, INCREASE);
    r.ics.addKeyBinder(r.steer, SDLK_LEFT, DECREASE);
    r.key(SDLK_LEFT, true);
    r.key(SDLK_RIGHT, true);
    r.ics.update(0.02f); // both pressed in one frame: half the frame each
    EXPECT_NEAR(r.value(0), 0.5f, 1e-4);
    r.ics.update(0.5f); // both held
    EXPECT_NEAR(r.value(0), 0.5f, 1e-4);
    r.key(SDLK_LEFT, false);
    // RIGHT alone now gets the full frame: 0.5 + 0.05 * 3 = 0.65.
    r.ics.update(0.05f);
    EXPECT_NEAR(r.value(0), 0.65f, 1e-4);
    r.key(SDLK_LEFT, true); // pressed while the other is held: this frame is its own
    // LEFT takes the full frame although RIGHT is still down: 0.65 - 0.15 = 0.5. From the next
    // frame on the two cancel out again.
    r.ics.update(0.05f);
    EXPECT_NEAR(r.value(0), 0.5f, 1e-4);
    r.ics.update(0.5f);
    EXPECT_NEAR(r.value(0), 0.5f, 1e-4);
}

TEST(InputEvents, MaxSpeedButtonJumpsOnPressAndBackAfterRelease)
{
    Rig r;
    r.ics.addKeyBinder(r.button, SDLK_a, INCREASE);
    r.key(SDLK_a, true);
    r.ics.update(0.016f);
    EXPECT_EQ(r.value(1), 1.f);
    r.key(SDLK_a, false);
    r.ics.update(0.016f);
    EXPECT_EQ(r.value(1), 0.f);
}

TEST(InputEvents, OneKeyDrivesOnlyItsLatestControl)
{
    Rig r;
    r.ics.addKeyBinder(r.steer, SDLK_x, INCREASE);
    // Binding the same key again takes it away from steer, which therefore stays at its 0.5 below.
    r.ics.addKeyBinder(r.button, SDLK_x, INCREASE);
    r.key(SDLK_x, true);
    r.ics.update(0.1f);
    EXPECT_FLOAT_EQ(r.value(0), 0.5f);
    EXPECT_EQ(r.value(1), 1.f);
}

TEST(InputEvents, AutoChangeDirectionPicksItFromTheLimit)
{
    struct Case
    {
        float start;
        // One 0.1 s update moves 0.3: up from the lower limit, down from the upper one. From 0.4,
        // which is no limit, the value stays.
        float after;
    } cases[] = {{0.4f, 0.4f}, {0.f, 0.3f}, {1.f, 0.7f}};
    for (const Case& c : cases)
    {
        InputControlSystem ics("", nullptr, 1);
        // Auto-reverse is off here, or the value would head back to 0 after the release.
        Control* t =
            ics.addControl(std::make_unique<Control>("t", true, false, 0.f, 0.1f, 30.f, true, false));
        ics.addKeyBinder(t, SDLK_t, INCREASE);
        t->setValue(c.start);
        ics.onKeyDown(keyEvent(SDLK_t, true));
        // The key is already up when update() runs, so the movement checked below goes on after
        // the release.
        ics.onKeyUp(keyEvent(SDLK_t, false));
        ics.update(0.1f);
        EXPECT_NEAR(t->getValue(), c.after, 1e-5) << "from " << c.start;
    }
}

TEST(InputEvents, JoystickAxisSetsTheValueAndHoldsIt)
{
    Rig r;
    r.ics.addJoystick(0);
    r.ics.addJoystickAxisBinder(r.steer, 0, 1, INCREASE);
    r.ics.onJoyAxis(joyAxis(0, 1, 0), 1);
    // The range -32768..32767 is mapped by (value + 32768) / 65535, so a centred axis lands a hair
    // above 0.5.
    EXPECT_FLOAT_EQ(r.steer->getValue(), 32768.f / 65535.f);
    r.ics.onJoyAxis(joyAxis(0, 1, -32768), 1);
    EXPECT_EQ(r.value(0), 0.f);
    r.ics.update(1.f); // no auto-reverse while the axis holds it
    EXPECT_EQ(r.value(0), 0.f);
    r.ics.onJoyAxis(joyAxis(0, 2, 32767), 2); // placeholder axis: nothing
    r.ics.onJoyAxis(joyAxis(7, 1, 32767), 1); // unknown joystick: nothing
    EXPECT_EQ(r.value(0), 0.f);

    // The last constructor argument is true here and false in Rig: it inverts the axis, so full
    // deflection, otherwise 1, gives 0.
    Control* inv = r.ics.addControl(std::make_unique<Control>("i", false, true, 0.f, 0.1f, 30.f, true, true));
    r.ics.addJoystickAxisBinder(inv, 0, 3, INCREASE);
    r.ics.onJoyAxis(joyAxis(0, 3, 32767), 3);
    EXPECT_EQ(inv->getValue(), 0.f);
}

TEST(InputEvents, MouseAndJoystickButtonsActLikeKeys)
{
    Rig r;
    r.ics.addJoystick(0);
    r.ics.addMouseButtonBinder(r.steer, SDL_BUTTON_LEFT, INCREASE);
    r.ics.addJoystickButtonBinder(r.button, 0, 4, INCREASE);
    r.ics.onMouseButtonDown(mouseButton(SDL_BUTTON_LEFT, true), SDL_BUTTON_LEFT);
    r.ics.onJoyButtonDown(joyButton(0, 4, true), 4);
    // Both act in one update: steer ramps by 0.3 to 0.8, while the button jumps to 1.
    r.ics.update(0.1f);
    EXPECT_NEAR(r.value(0), 0.8f, 1e-4);
    EXPECT_EQ(r.value(1), 1.f);
    r.ics.onMouseButtonUp(mouseButton(SDL_BUTTON_LEFT, false), SDL_BUTTON_LEFT);
    r.ics.onJoyButtonUp(joyButton(0, 4, false), 4);
    r.ics.update(0.1f);
    EXPECT_NEAR(r.value(0), 0.5f, 1e-4);
    EXPECT_EQ(r.value(1), 0.f);
}

TEST(InputEvents, MouseAxisFollowsThePointerOnceTheRegionIsKnown)
{
    Rig r;
    r.ics.addMouseAxisBinder(r.steer, MOUSE_AXIS_X, INCREASE);
    r.ics.addMouseAxisBinder(r.button, MOUSE_AXIS_Y, DECREASE);
    r.ics.onMouseMove(mouseMotion(200, 150, 5, 5));
    EXPECT_FLOAT_EQ(r.value(0), 0.5f); // no window size yet
    r.ics.setMouseRegion(800, 600);
    // x is 200 / 800 = 0.25. y is 150 / 600 = 0.25 too, but DECREASE turns it round to 0.75.
    r.ics.onMouseMove(mouseMotion(200, 150, 5, 5));
    EXPECT_FLOAT_EQ(r.steer->getValue(), 0.25f);
    EXPECT_FLOAT_EQ(r.button->getValue(), 0.75f);
    // An axis is applied only if its relative motion is not 0; otherwise x = 600 would have set
    // 0.75. y = 0 under DECREASE gives 1.
    r.ics.onMouseMove(mouseMotion(600, 0, 0, 3)); // x did not move
    EXPECT_FLOAT_EQ(r.steer->getValue(), 0.25f);
    EXPECT_FLOAT_EQ(r.button->getValue(), 1.f);
}

TEST(InputEvents, ResponseCurveShapesWhatReadersSee)
{
    Rig r;
    // The curve belongs to the channel, so the control keeps its raw 0.5 and just the channel's
    // readers get the bent value.
    r.ics.getChannel(1)->addFilterInterval(0.f, 0.f, 0.5f, 0.f, 1.f, 1.f, 0.1f);
    r.ics.addKeyBinder(r.steer, SDLK_UP, INCREASE);
    r.button->setValue(0.5f);
    EXPECT_LT(r.value(1), 0.3f); // bent well below the raw 0.5
    EXPECT_GT(r.value(1), 0.2f);
}

TEST(JoystickIdMap, ARepluggedJoystickKeepsItsIdentifierAndBindings)
{
    // Declared before the Rig, whose system keeps a pointer to it, so it is destroyed after that
    // system.
    JoystickIdMap map;
    EXPECT_EQ(map.add(0, "wheel"), 0);
    EXPECT_EQ(map.add(1, "pad"), 1);
    EXPECT_EQ(map.add(1, "pad"), 1); // told twice
    // Frees SDL's instance 0, but identifier 0 stays reserved for a device named "wheel".
    map.remove(0);
    EXPECT_EQ(map.idOf(0), -1);
    EXPECT_EQ(map.add(2, "stick"), 2); // a new device does not take the wheel's place
    EXPECT_EQ(map.add(3, "wheel"), 0); // SDL numbers it anew; the identifier stays
    EXPECT_EQ(map.idOf(3), 0);

    Rig r;
    r.ics.addJoystick(0);
    r.ics.setJoystickIdMap(&map);
    r.ics.addJoystickAxisBinder(r.steer, 0, 0, INCREASE);
    // Instance 3 is translated to identifier 0, the one the binding was made with.
    r.ics.onJoyAxis(joyAxis(3, 0, 32767), 0);
    EXPECT_EQ(r.value(0), 1.f);
    // The number equals the bound identifier, but instance 0 has no entry in the map any more, so
    // the event is dropped.
    r.ics.onJoyAxis(joyAxis(0, 0, -32768), 0); // the unplugged instance
    EXPECT_EQ(r.value(0), 1.f);
}

TEST(JoystickIdMap, TwoEqualDevicesComeBackInTheirOwnSlotsWhenOnlyOneLeft)
{
    JoystickIdMap map;
    map.add(10, "pad");
    map.add(11, "pad");
    map.remove(11);
    // Names alone cannot tell the pads apart. Instance 10 still holds identifier 0, so the
    // newcomer gets the free 1.
    EXPECT_EQ(map.add(12, "pad"), 1);
    EXPECT_EQ(map.idOf(10), 0);
}

TEST(InputEvents, WithoutARegionTheMouseFollowsTheEventsWindow)
{
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 400, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    InputControlSystem ics("", nullptr, 1);
    Control* c = ics.addControl(std::make_unique<Control>("c", false, true, 0.f, 0.1f, 30.f, true, false));
    ics.addMouseAxisBinder(c, MOUSE_AXIS_X, INCREASE);
    SDL_MouseMotionEvent e = mouseMotion(100, 0, 1, 0);
    // With no setMouseRegion() call, the width comes from the window named in the event: 100 / 400
    // = 0.25.
    e.windowID = SDL_GetWindowID(window);
    ics.onMouseMove(e);
    EXPECT_FLOAT_EQ(c->getValue(), 0.25f);
    SDL_DestroyWindow(window);
}
