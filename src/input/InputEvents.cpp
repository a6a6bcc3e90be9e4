// The event handlers of InputControlSystem: binders drive controls, or, while
// a binding is detected, the input goes to the detecting listener.
#include "InputControlSystem.h"
#include "JoystickIdMap.h"
#include <SDL_video.h>
#include <algorithm>
#include <cstdlib>

namespace ICS
{
namespace
{
// About 31% of the way from the centre to either end, so drift near the rest position does not
// bind an axis.
const int JOYSTICK_DETECT_DEAD_ZONE = 10000; // of the signed 16-bit axis range
const int MOUSE_DETECT_DISTANCE = 31;        // pixels

// Long detections must not overflow, nor reach the "not started" mark.
int accumulate(int sum, int delta)
{
    // Summed in 64 bits and only then clamped: 1000000000 plus 5 stays 1000000000.
    const long long s = (long long)sum + delta;
    return int(std::max(-1000000000LL, std::min(s, 1000000000LL)));
}
} // namespace

// An axis placeholder has a null control and is treated as not found, so callers may use the
// control of a returned binder without testing it. The pointer leads into the map and is good only
// until that entry is erased.
const BinderItem* InputControlSystem::find(const Binders& binders, int input)
{
    auto it = binders.find(input);
    return it == binders.end() || !it->second.control ? nullptr : &it->second;
}

const BinderItem* InputControlSystem::find(const std::map<int, Binders>& binders, int joystick, int input)
{
    auto j = binders.find(joystick);
    return j == binders.end() ? nullptr : find(j->second, input);
}

int InputControlSystem::joystickOf(SDL_JoystickID which) const
{
    // Without a map the SDL instance id serves as the joystick number. With one, an unknown device
    // gives -1 and the callers ignore its event.
    return joystickIdMap ? joystickIdMap->idOf(which) : int(which);
}

void InputControlSystem::press(const BinderItem* binder)
{
    if (!binder) return;
    Control* c = binder->control;
    // Takes back the true that axis motion sets in onJoyAxis and mouseAxis.
    c->setIgnoreAutoReverse(false);
    // With this option one button works both ways: a press at 1 starts the control down, a press
    // at 0 starts it up, and the binder's direction is not used. At a value in between, such as
    // 0.5, the press leaves the changing direction as it was.
    if (c->getAutoChangeDirectionOnLimitsAfterStop())
    {
        if (c->getValue() == 1.f)
            c->setChangingDirection(DECREASE);
        else if (c->getValue() == 0.f)
            c->setChangingDirection(INCREASE);
    }
    else
        c->setChangingDirection(binder->direction);
}

void InputControlSystem::release(const BinderItem* binder)
{
    // The binder's own direction is passed on, so the control knows which of two held inputs was
    // let go.
    if (binder) binder->control->clearChangingDirection(binder->direction);
}

bool InputControlSystem::onKeyDown(const SDL_KeyboardEvent& evt)
{
    const int key = evt.keysym.sym;
    if (detectingControl)
    {
        // With no listener the key goes on to the next receiver, but it drives no control while
        // detection lasts.
        if (!detectingListener) return true;
        detectingListener->onKeyBindingDetected(this, detectingControl, key, detectingDirection);
        return false; // the key was taken: no later receiver sees it
    }
    press(find(keyBinders, key));
    return true;
}

bool InputControlSystem::onKeyUp(const SDL_KeyboardEvent& evt)
{
    // Not held back during detection: a key pressed before it began must still release its
    // control, which would otherwise be left changing.
    release(find(keyBinders, evt.keysym.sym));
    return true;
}

bool InputControlSystem::onMouseButtonDown(const SDL_MouseButtonEvent&, std::uint8_t button)
{
    if (detectingControl)
    {
        if (detectingListener)
            detectingListener->onMouseButtonBindingDetected(this, detectingControl, button,
                                                            detectingDirection);
        // Unlike a detected key, a detected mouse button still goes on to the next receiver.
        return true;
    }
    press(find(mouseButtonBinders, button));
    return true;
}

bool InputControlSystem::onMouseButtonUp(const SDL_MouseButtonEvent&, std::uint8_t button)
{
    release(find(mouseButtonBinders, button));
    return true;
}

bool InputControlSystem::onJoyButtonDown(const SDL_JoyButtonEvent& evt, std::uint8_t button)
{
    const int joystick = joystickOf(evt.which);
    if (joystick < 0) return true;
    if (detectingControl)
    {
        if (detectingListener)
            detectingListener->onJoystickButtonBindingDetected(this, detectingControl, joystick, button,
                                                               detectingDirection);
        return true;
    }
    press(find(joystickButtonBinders, joystick, button));
    return true;
}

bool InputControlSystem::onJoyButtonUp(const SDL_JoyButtonEvent& evt, std::uint8_t button)
{
    const int joystick = joystickOf(evt.which);
    if (joystick >= 0) release(find(joystickButtonBinders, joystick, button));
    return true;
}

bool InputControlSystem::onJoyAxis(const SDL_JoyAxisEvent& evt, std::uint8_t axis)
{
    const int joystick = joystickOf(evt.which);
    if (joystick < 0) return true;
    if (detectingControl)
    {
        // Controls that take no axis are not reported, nor is a deflection of exactly 10000, since
        // the test is strict.
        if (detectingListener && detectingControl->isAxisBindable() &&
            std::abs(int(evt.value)) > JOYSTICK_DETECT_DEAD_ZONE)
            detectingListener->onJoystickAxisBindingDetected(this, detectingControl, joystick, axis,
                                                             detectingDirection);
        return true;
    }
    const BinderItem* b = find(joystickAxisBinders, joystick, axis);
    if (!b) return true;
    Control* c = b->control;
    c->setIgnoreAutoReverse(true);
    // Maps the signed range onto 0 to 1: -32768 gives 0, 32767 gives 1, and a centred 0 gives just
    // over 0.5. An inverted control gets the mirror value. The binder's direction plays no part
    // here, unlike in mouseAxis.
    const float x = (float(evt.value) + 32768.f) / 65535.f;
    c->setValue(c->getInverted() ? 1.f - x : x);
    return true;
}

bool InputControlSystem::onMouseMove(const SDL_MouseMotionEvent& evt)
{
    if (detectingControl) return detectMouseMotion(evt.xrel, evt.yrel);
    if (!xMouseAxisBound && !yMouseAxisBound) return true;
    int width = mouseRegionWidth, height = mouseRegionHeight;
    // If either size is missing, both are taken from the window. When the window is not found
    // either, a size of 0 remains and mouseAxis ignores that axis.
    if (width == 0 || height == 0) // no region given: the window's client size
        if (SDL_Window* window = SDL_GetWindowFromID(evt.windowID))
            SDL_GetWindowSize(window, &width, &height);
    // Only an axis that moved writes its value, so purely vertical motion does not overwrite what
    // another input gave the X control.
    if (xMouseAxisBound && evt.xrel != 0) mouseAxis(MOUSE_AXIS_X, evt.x, width);
    if (yMouseAxisBound && evt.yrel != 0) mouseAxis(MOUSE_AXIS_Y, evt.y, height);
    return true;
}

void InputControlSystem::mouseAxis(int axis, int position, int region)
{
    const BinderItem* b = find(mouseAxisBinders, axis);
    if (!b || region <= 0) return; // no size known yet
    b->control->setIgnoreAutoReverse(true);
    // The cast comes before the division, as whole numbers would give 0 almost everywhere.
    // Position 200 in a region of 800 gives 0.25 for INCREASE and 0.75 for DECREASE; another
    // direction sets nothing.
    const float x = float(position) / region;
    if (b->direction == INCREASE)
        b->control->setValue(x);
    else if (b->direction == DECREASE)
        b->control->setValue(1.f - x);
}

bool InputControlSystem::detectMouseMotion(int dx, int dy)
{
    if (!detectingListener || !detectingControl->isAxisBindable()) return true;
    // Only X carries the "not started" mark, but all three sums are reset together.
    if (mouseDetectX == 2147483647) mouseDetectX = mouseDetectY = mouseDetectZ = 0;
    mouseDetectX = accumulate(mouseDetectX, dx);
    mouseDetectY = accumulate(mouseDetectY, dy);
    int axis;
    // The sums are signed, so 20 pixels right and 20 back cancel out, and small shaking does not
    // bind an axis. X is tested first and wins when both pass: sums of 40 and 50 report X.
    if (std::abs(mouseDetectX) >= MOUSE_DETECT_DISTANCE)
        axis = MOUSE_AXIS_X;
    else if (std::abs(mouseDetectY) >= MOUSE_DETECT_DISTANCE)
        axis = MOUSE_AXIS_Y;
    else if (std::abs(mouseDetectZ) >= MOUSE_DETECT_DISTANCE)
        axis = MOUSE_AXIS_Z;
    else
        return true;
    detectingListener->onMouseAxisBindingDetected(this, detectingControl, axis, detectingDirection);
    return true;
}
} // namespace ICS
