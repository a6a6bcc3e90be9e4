#pragma once
#include <string>

namespace ICS
{
class Control;
class InputControlSystem;
} // namespace ICS

enum InputActionType
{
    ActionButton = 0,     // pressed or not
    ActionAxis = 1,       // two-way, rests at the middle
    ActionOneWayAxis = 17 // one-way, rests at 0
};

// One action of one input control system; its id is its channel number.
struct InputAction
{
    int id = 0;
    std::string name;
    int keyIncrease = 0; // default SDL key code, 0 = none
    int keyDecrease = 0;
    int type = ActionButton;
    ICS::InputControlSystem* system = nullptr; // not owned
    ICS::Control* control = nullptr;           // not owned, belongs to the system
};
