/*
 * Binds a newly detected key, joystick axis or joystick button to a control. Each handler first
 * frees the detected input, then drops what the control had for that direction, adds the new
 * binding and ends the detection.
 */
#include "DetectingBindingListener.h"
#include "InputControlSystem.h"
#include <cassert>

namespace ICS
{
void DetectingBindingListener::onKeyBindingDetected(InputControlSystem* ics, Control* control, int key,
                                                    ChangeDirection direction)
{
    assert(ics && control);
    ics->removeKeyBinder(key);
    // Looked up after the removal above: if the key was already this control's own for this
    // direction, there should be no old binding left to remove.
    const int old = ics->getKeyBinding(control, direction);
    if (old != UNASSIGNED_KEY) ics->removeKeyBinder(old);
    ics->addKeyBinder(control, key, direction);
    ics->endBindingDetection();
}

void DetectingBindingListener::onJoystickAxisBindingDetected(InputControlSystem* ics, Control* control,
                                                             int joystick, int axis,
                                                             ChangeDirection direction)
{
    assert(ics && control);
    ics->removeJoystickAxisBinder(joystick, axis);
    // Asks about this joystick only, so the control's axis on another device stays bound.
    const int old = ics->getJoystickAxisBinding(control, joystick, direction);
    if (old != UNASSIGNED_AXIS) ics->removeJoystickAxisBinder(joystick, old);
    ics->addJoystickAxisBinder(control, joystick, axis, direction);
    ics->endBindingDetection();
}

void DetectingBindingListener::onJoystickButtonBindingDetected(InputControlSystem* ics, Control* control,
                                                               int joystick, unsigned int button,
                                                               ChangeDirection direction)
{
    assert(ics && control);
    ics->removeJoystickButtonBinder(joystick, button);
    const int old = ics->getJoystickButtonBinding(control, joystick, direction);
    if (old != UNASSIGNED_AXIS) ics->removeJoystickButtonBinder(joystick, old);
    ics->addJoystickButtonBinder(control, joystick, button, direction);
    // Comes last, once the new binding is in place.
    ics->endBindingDetection();
}
} // namespace ICS
