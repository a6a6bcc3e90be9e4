#pragma once
#include "InputTypes.h"

namespace ICS
{
class Control;
class InputControlSystem;

// Told about the input captured while a system detects a binding. The default
// handlers of keys and joystick axes and buttons replace the old binding.
class DetectingBindingListener
{
public:
    virtual ~DetectingBindingListener() = default;

    virtual void onKeyBindingDetected(InputControlSystem* ics, Control* control, int key,
                                      ChangeDirection direction);
    virtual void onMouseAxisBindingDetected(InputControlSystem*, Control*, int /*axis*/, ChangeDirection) {}
    virtual void onMouseButtonBindingDetected(InputControlSystem*, Control*, unsigned int /*button*/,
                                              ChangeDirection)
    {
    }
    virtual void onJoystickAxisBindingDetected(InputControlSystem* ics, Control* control, int joystick,
                                               int axis, ChangeDirection direction);
    virtual void onJoystickButtonBindingDetected(InputControlSystem* ics, Control* control, int joystick,
                                                 unsigned int button, ChangeDirection direction);
    virtual void onJoystickPovBindingDetected(InputControlSystem*, Control*, int /*joystick*/, int /*pov*/,
                                              PovAxis, ChangeDirection)
    {
    }
};
} // namespace ICS
