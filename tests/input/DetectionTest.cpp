/*
 * Checks how a control is rebound by waiting for the next key, button or axis. After
 * beginBindingDetection, incoming events go to the detecting listener instead of moving controls;
 * its default handling for keys and joysticks replaces the old binding and ends detection. Each
 * test sends made-up SDL events straight to the system, then looks at what the listener heard,
 * which binding resulted and whether detection is still on. Mouse input is reported but has no
 * rebinding here, so detection stays on after it.
 */
#include "Events.h"
#include "input/InputControlSystem.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ICS;

namespace
{
// Records what was detected, then lets the default handling rebind.
struct Listener : DetectingBindingListener
{
    std::vector<std::string> heard;
    void onKeyBindingDetected(InputControlSystem* ics, Control* c, int key, ChangeDirection d) override
    {
        heard.push_back("key " + std::to_string(key));
        DetectingBindingListener::onKeyBindingDetected(ics, c, key, d);
    }
    // Does not call the base handler, so detection goes on and the same axis can be reported
    // again.
    void onMouseAxisBindingDetected(InputControlSystem*, Control*, int axis, ChangeDirection) override
    {
        heard.push_back("mouse axis " + std::to_string(axis));
    }
    void onMouseButtonBindingDetected(InputControlSystem*, Control*, unsigned button,
                                      ChangeDirection) override
    {
        heard.push_back("mouse button " + std::to_string(button));
    }
    void onJoystickAxisBindingDetected(InputControlSystem* ics, Control* c, int j, int axis,
                                       ChangeDirection d) override
    {
        heard.push_back("joystick axis " + std::to_string(axis));
        DetectingBindingListener::onJoystickAxisBindingDetected(ics, c, j, axis, d);
    }
    void onJoystickButtonBindingDetected(InputControlSystem* ics, Control* c, int j, unsigned b,
                                         ChangeDirection d) override
    {
        heard.push_back("joystick button " + std::to_string(b));
        DetectingBindingListener::onJoystickButtonBindingDetected(ics, c, j, b, d);
    }
};

// The order of the members matters. The listener comes first because the system is given its
// address and must be destroyed before it; the controls come last because their initialisers call
// add, which needs a finished system.
struct Rig
{
    Listener listener;
    InputControlSystem ics{"", &listener, 10};
    Control* throttle = add("throttle", true);
    Control* shift = add("shift", false);

    // The system takes ownership of the control, and the returned pointer is valid as long as the
    // Rig is. Step and rate give 3 units per second.
    Control* add(const char* name, bool axisBindable)
    {
        return ics.addControl(
            std::make_unique<Control>(name, false, true, 0.f, 0.1f, 30.f, axisBindable, false));
    }
};
} // namespace

TEST(Detection, AKeyMovesToTheDetectedControlAndReplacesItsOldKey)
{
    Rig r;
    // Both controls have a key already, so the test can see the old key of one and the taken key
    // of the other disappear.
    r.ics.addKeyBinder(r.throttle, SDLK_UP, INCREASE);
    r.ics.addKeyBinder(r.shift, SDLK_w, INCREASE);
    r.ics.beginBindingDetection(r.throttle, INCREASE);
    EXPECT_FALSE(r.ics.onKeyDown(keyEvent(SDLK_w, true))); // taken: no later receiver sees it
    EXPECT_EQ(r.ics.getDetectingControl(), nullptr);
    EXPECT_EQ(r.ics.getKeyBinding(r.throttle, INCREASE), SDLK_w);
    // A key belongs to one control at a time, so shift loses W when throttle gets it.
    EXPECT_EQ(r.ics.getKeyBinding(r.shift, INCREASE), 0);
    // Taking W away would uncover the Up binding if it had been hidden rather than removed.
    r.ics.removeKeyBinder(SDLK_w);
    EXPECT_EQ(r.ics.getKeyBinding(r.throttle, INCREASE), 0); // the Up key is gone for good
    // Had the press counted as input, 0.1 s would have moved the throttle by 0.3.
    r.ics.update(0.1f);
    EXPECT_EQ(r.throttle->getValue(), 0.f); // the detected press moved nothing
    // Nothing is bound to Up now, and the event is passed on to later receivers.
    EXPECT_TRUE(r.ics.onKeyDown(keyEvent(SDLK_UP, true)));
}

TEST(Detection, WithoutAListenerKeysPassOnAndNothingMoves)
{
    InputControlSystem ics("", nullptr, 2);
    Control* c = ics.addControl(std::make_unique<Control>("c", false, true, 0.f, 0.1f, 30.f, true, false));
    ics.addKeyBinder(c, SDLK_UP, INCREASE);
    ics.beginBindingDetection(c, INCREASE);
    // Detection still holds back the bound key, so the control does not move, but with nobody to
    // report to the event is not taken and detection stays on.
    EXPECT_TRUE(ics.onKeyDown(keyEvent(SDLK_UP, true)));
    ics.update(0.1f);
    EXPECT_EQ(c->getValue(), 0.f);
    EXPECT_EQ(ics.getDetectingControl(), c);
}

TEST(Detection, JoystickAxisIsCapturedOnlyPastTheDeadZone)
{
    Rig r;
    r.ics.addJoystick(0);
    // Axis 5 serves as the old binding that the detected axis has to replace.
    r.ics.addJoystickAxisBinder(r.throttle, 0, 5, INCREASE);
    r.ics.beginBindingDetection(r.throttle, INCREASE);
    // The limit is exclusive and works in both directions: 10000 and -10000 are ignored, -10001 is
    // captured.
    r.ics.onJoyAxis(joyAxis(0, 2, 10000), 2);
    r.ics.onJoyAxis(joyAxis(0, 2, -10000), 2);
    EXPECT_TRUE(r.listener.heard.empty());
    EXPECT_EQ(r.throttle->getValue(), 0.f);
    r.ics.onJoyAxis(joyAxis(0, 2, -10001), 2);
    EXPECT_EQ(r.listener.heard, std::vector<std::string>{"joystick axis 2"});
    EXPECT_EQ(r.ics.getJoystickAxisBinding(r.throttle, 0, INCREASE), 2); // axis 5 was replaced
    // The replaced axis must have no effect even at full deflection, while the new one takes the
    // throttle to 1.
    r.ics.onJoyAxis(joyAxis(0, 5, 32767), 5);
    EXPECT_EQ(r.throttle->getValue(), 0.f);
    r.ics.onJoyAxis(joyAxis(0, 2, 32767), 2);
    EXPECT_EQ(r.throttle->getValue(), 1.f);
}

TEST(Detection, JoystickButtonRebinds)
{
    Rig r;
    r.ics.addJoystick(0);
    r.ics.addJoystickButtonBinder(r.shift, 0, 1, INCREASE);
    r.ics.beginBindingDetection(r.shift, INCREASE);
    // Button 3 replaces button 1 for the same device and direction, and the default handling ends
    // detection.
    r.ics.onJoyButtonDown(joyButton(0, 3, true), 3);
    EXPECT_EQ(r.ics.getJoystickButtonBinding(r.shift, 0, INCREASE), 3);
    EXPECT_EQ(r.ics.getDetectingControl(), nullptr);
}

TEST(Detection, MouseAxisIsReportedOnceItMovedFarEnough)
{
    Rig r;
    r.ics.beginBindingDetection(r.throttle, INCREASE);
    // Movement adds up over events and must exceed 30: 20 and 10 reach 30 and stay silent, the
    // next 5 makes 35 and is reported.
    r.ics.onMouseMove(mouseMotion(0, 0, 20, 0));
    EXPECT_TRUE(r.listener.heard.empty());
    r.ics.onMouseMove(mouseMotion(0, 0, 10, 0)); // 30 in all
    EXPECT_TRUE(r.listener.heard.empty());
    r.ics.onMouseMove(mouseMotion(0, 0, 5, 0));
    // The sideways total is still 35, so even a step of 1 the other way reports the X axis, -1,
    // again.
    r.ics.onMouseMove(mouseMotion(0, 0, 0, 1)); // reports again until detection ends
    EXPECT_EQ(r.listener.heard, (std::vector<std::string>{"mouse axis -1", "mouse axis -1"}));

    // A second Rig starts with empty totals. Here -40 passes the limit by size, whatever its sign,
    // and 3 does not, so the Y axis, -2, is reported.
    Rig up;
    up.ics.beginBindingDetection(up.throttle, DECREASE);
    up.ics.onMouseMove(mouseMotion(0, 0, 3, -40));
    EXPECT_EQ(up.listener.heard, std::vector<std::string>{"mouse axis -2"});
}

TEST(Detection, ControlsThatAreNoAxisWaitForAKeyOrButton)
{
    Rig r;
    r.ics.addJoystick(0);
    r.ics.beginBindingDetection(r.shift, INCREASE);
    // Full joystick deflection and a mouse movement of 100 are both ignored, because shift was
    // made as not bindable to an axis.
    r.ics.onJoyAxis(joyAxis(0, 0, 32767), 0);
    r.ics.onMouseMove(mouseMotion(0, 0, 100, 100));
    EXPECT_TRUE(r.listener.heard.empty());
    // The detection begun above is still waiting, and a button is something this control accepts.
    r.ics.onMouseButtonDown(mouseButton(SDL_BUTTON_RIGHT, true), SDL_BUTTON_RIGHT);
    EXPECT_EQ(r.listener.heard, std::vector<std::string>{"mouse button 3"});
    EXPECT_EQ(r.ics.getDetectingControl(), r.shift); // mouse buttons have no default handling
}

TEST(Detection, ASecondDetectionFromInsideTheHandlerCapturesTheNextKey)
{
    struct TwoKeys : DetectingBindingListener
    {
        bool first = true;
        void onKeyBindingDetected(InputControlSystem* ics, Control* c, int key, ChangeDirection d) override
        {
            // The default handling has to run first: it binds the key and ends the current
            // detection. Called after beginBindingDetection, it would end the new one instead.
            DetectingBindingListener::onKeyBindingDetected(ics, c, key, d);
            if (first) ics->beginBindingDetection(c, INCREASE);
            // Without this flag each key would begin another detection and the chain would not
            // stop.
            first = false;
        }
    } listener;
    InputControlSystem ics("", &listener, 3);
    Control* steer =
        ics.addControl(std::make_unique<Control>("2", false, true, 0.5f, 0.1f, 30.f, true, false));
    ics.beginBindingDetection(steer, DECREASE);
    // H completes DECREASE and its handler begins INCREASE, which K then completes. This works
    // only if the system leaves the detection state alone once the handler has returned.
    ics.onKeyDown(keyEvent(SDLK_h, true));
    ics.onKeyDown(keyEvent(SDLK_k, true));
    EXPECT_EQ(ics.getKeyBinding(steer, DECREASE), SDLK_h);
    EXPECT_EQ(ics.getKeyBinding(steer, INCREASE), SDLK_k);
    EXPECT_EQ(ics.getDetectingControl(), nullptr);
}
