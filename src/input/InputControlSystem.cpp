/*
 * Stores the channels, controls and binder tables of one input mapping. Each kind of input has a
 * map from input number to BinderItem: the adders write it, the binding queries search it
 * backwards from control and direction to input, and the event handlers look up the input that
 * arrived. Joystick tables have one more level, keyed by joystick. Controls and channels sit
 * behind unique_ptr, so the raw pointers handed out stay valid while the vectors grow.
 */
#include "InputControlSystem.h"
#include "ControllerFile.h"
#include "common/log/Log.h"
#include <SDL_keyboard.h>
#include <cassert>

namespace ICS
{
namespace
{
const int JOYSTICK_AXES = 16;
}

InputControlSystem::InputControlSystem(const std::string& file, DetectingBindingListener* listener,
                                       int channelCount)
    : filePath(file), detectingListener(listener)
{
    LogO(" - Creating InputControlSystem - ");
    // The channels must exist before the loader is handed this system. With a channelCount of 4,
    // getChannel(3) is valid and getChannel(4) is null.
    growChannels(channelCount);
    if (!file.empty()) loadControllerFile(*this, file);
}

InputControlSystem::~InputControlSystem()
{
    LogO(" - InputControlSystem deleted - ");
}

bool InputControlSystem::save(const std::string& path)
{
    // Stored before the write, so the new path stays in force for later saves even when this one
    // fails.
    if (!path.empty()) filePath = path;
    return saveControllerFile(*this, filePath);
}

void InputControlSystem::addJoystick(int joystick)
{
    LogO("Adding joystick (device id: " + std::to_string(joystick) + ")");
    Binders& axes = joystickAxisBinders[joystick];
    // emplace leaves an axis that already has a binder alone, so bindings made before the joystick
    // was registered survive. The missing ones among 0 to 15 get an item with a null control,
    // which find() reports as unbound.
    for (int axis = 0; axis < JOYSTICK_AXES; ++axis) axes.emplace(axis, BinderItem{});
    for (int id : joystickIds)
        if (id == joystick) return; // registered twice would be saved twice
    joystickIds.push_back(joystick);
}

void InputControlSystem::update(float dt)
{
    for (auto& c : controls) c->update(dt);
}

Channel* InputControlSystem::getChannel(int number) const
{
    if (number < 0 || number >= int(channels.size())) return nullptr;
    return channels[number].get();
}

// Only adds: a count at or below the present size changes nothing. Each new channel is numbered
// with the size before it, which keeps index and number equal; growing from 3 to 5 makes channels
// 3 and 4.
void InputControlSystem::growChannels(int count)
{
    while (int(channels.size()) < count) channels.push_back(std::make_unique<Channel>(int(channels.size())));
}

Control* InputControlSystem::addControl(std::unique_ptr<Control> control)
{
    // update() dereferences every stored control, so null must not get in; the assert checks this
    // only in builds without NDEBUG.
    assert(control);
    controls.push_back(std::move(control));
    return controls.back().get();
}

void InputControlSystem::addKeyBinder(Control* control, int key, ChangeDirection direction)
{
    keyBinders[key] = {direction, control};
}

void InputControlSystem::addMouseAxisBinder(Control* control, int axis, ChangeDirection direction)
{
    // These flags let onMouseMove skip motion early while neither axis is bound. They are set here
    // and not cleared again; the lookup in mouseAxis still decides whether a control moves.
    if (axis == MOUSE_AXIS_X) xMouseAxisBound = true;
    if (axis == MOUSE_AXIS_Y) yMouseAxisBound = true;
    mouseAxisBinders[axis] = {direction, control};
}

void InputControlSystem::addMouseButtonBinder(Control* control, unsigned int button,
                                              ChangeDirection direction)
{
    mouseButtonBinders[int(button)] = {direction, control};
}

void InputControlSystem::addJoystickAxisBinder(Control* control, int joystick, int axis,
                                               ChangeDirection direction)
{
    // Creates the joystick's table when needed, but does not register the joystick for saving;
    // that takes addJoystick.
    joystickAxisBinders[joystick][axis] = {direction, control};
}

void InputControlSystem::addJoystickButtonBinder(Control* control, int joystick, unsigned int button,
                                                 ChangeDirection direction)
{
    joystickButtonBinders[joystick][int(button)] = {direction, control};
}

void InputControlSystem::addJoystickPOVBinder(Control* control, int joystick, int pov, PovAxis axis,
                                              ChangeDirection direction)
{
    joystickPovBinders[joystick][pov][axis] = {direction, control};
}

void InputControlSystem::removeKeyBinder(int key)
{
    keyBinders.erase(key);
}

void InputControlSystem::removeJoystickAxisBinder(int joystick, int axis)
{
    // find instead of operator[], so that a removal for an unknown joystick does not leave an
    // empty table behind.
    auto j = joystickAxisBinders.find(joystick);
    if (j != joystickAxisBinders.end()) j->second.erase(axis);
}

void InputControlSystem::removeJoystickButtonBinder(int joystick, unsigned int button)
{
    auto j = joystickButtonBinders.find(joystick);
    if (j != joystickButtonBinders.end()) j->second.erase(int(button));
}

// Map order is ascending, so the lowest matching input wins: with keys 97 and 100 bound to the
// same control and direction, the answer is 97. Inputs below minInput are passed over, and none is
// returned when nothing matches.
int InputControlSystem::firstInput(const Binders& binders, const Control* control, ChangeDirection direction,
                                   int minInput, int none)
{
    for (const auto& [input, b] : binders)
        if (input >= minInput && b.control == control && b.direction == direction) return input;
    return none;
}

int InputControlSystem::getKeyBinding(const Control* control, ChangeDirection direction) const
{
    // INT32_MIN switches the lower bound off.
    return firstInput(keyBinders, control, direction, INT32_MIN, UNASSIGNED_KEY);
}

int InputControlSystem::getMouseAxisBinding(const Control* control, ChangeDirection direction) const
{
    const int axis = firstInput(mouseAxisBinders, control, direction, INT32_MIN, UNASSIGNED_AXIS);
    // Mouse axes are negative, so a result of 0 or more is not one and counts as unassigned.
    // UNASSIGNED_AXIS is -4 and passes through unchanged. A control bound to both X (-1) and Y
    // (-2) in one direction answers Y.
    return axis < 0 ? axis : UNASSIGNED_AXIS;
}

unsigned int InputControlSystem::getMouseButtonBinding(const Control* control,
                                                       ChangeDirection direction) const
{
    return unsigned(firstInput(mouseButtonBinders, control, direction, INT32_MIN, UNASSIGNED_MOUSE_BUTTON));
}

int InputControlSystem::getJoystickAxisBinding(const Control* control, int joystick,
                                               ChangeDirection direction) const
{
    auto j = joystickAxisBinders.find(joystick);
    if (j == joystickAxisBinders.end()) return UNASSIGNED_AXIS;
    // The lower bound of 0 keeps negative axis numbers out of the answer.
    return firstInput(j->second, control, direction, 0, UNASSIGNED_AXIS);
}

int InputControlSystem::getJoystickButtonBinding(const Control* control, int joystick,
                                                 ChangeDirection direction) const
{
    auto j = joystickButtonBinders.find(joystick);
    if (j == joystickButtonBinders.end()) return UNASSIGNED_AXIS;
    return firstInput(j->second, control, direction, INT32_MIN, UNASSIGNED_AXIS);
}

std::pair<int, PovAxis> InputControlSystem::getJoystickPOVBinding(const Control* control, int joystick,
                                                                  ChangeDirection direction) const
{
    auto j = joystickPovBinders.find(joystick);
    // The lowest hat wins, and within one hat NorthSouth comes before EastWest.
    if (j != joystickPovBinders.end())
        for (const auto& [pov, axes] : j->second)
            for (const auto& [axis, b] : axes)
                if (b.control == control && b.direction == direction) return {pov, PovAxis(axis)};
    // Test the hat number for "unbound"; the axis is only a filler here.
    return {UNASSIGNED_POV, NorthSouth};
}

std::string InputControlSystem::keyName(int key)
{
    // SDL may reuse its name buffer on a later call, so the text is copied into the returned
    // string.
    return SDL_GetKeyName(SDL_Keycode(key));
}

int InputControlSystem::keyFromName(const std::string& name)
{
    // SDL answers SDLK_UNKNOWN, which is 0 and so equals UNASSIGNED_KEY, for a name it does not
    // know.
    return SDL_GetKeyFromName(name.c_str());
}

void InputControlSystem::setMouseRegion(std::uint16_t width, std::uint16_t height)
{
    mouseRegionWidth = width;
    mouseRegionHeight = height;
}

void InputControlSystem::beginBindingDetection(Control* control, ChangeDirection direction)
{
    // A non-null control is what switches the event handlers to detection, and it stays on until
    // endBindingDetection.
    detectingControl = control;
    detectingDirection = direction;
    // Makes detectMouseMotion zero its sums at the next motion, so movement left from an earlier
    // detection does not count.
    mouseDetectX = 2147483647;
}
} // namespace ICS
