#pragma once

namespace ICS
{
// Directions are bits: holding both gives 5, which moves nothing.
enum ChangeDirection
{
    STOP = 0,
    DECREASE = 1,
    INCREASE = 4
};

enum ChannelDirection
{
    INVERSE = -1,
    DIRECT = 1
};

// +1 for exactly INCREASE, -1 for exactly DECREASE, else 0.
inline float directionFactor(int direction)
{
    return direction == INCREASE ? 1.f : direction == DECREASE ? -1.f : 0.f;
}

// Mouse axes share one table with negative keys.
enum MouseAxis
{
    MOUSE_AXIS_X = -1,
    MOUSE_AXIS_Y = -2,
    MOUSE_AXIS_Z = -3
};

// Answers of the binding queries when nothing is bound.
const int UNASSIGNED_KEY = 0;
const int UNASSIGNED_AXIS = -4; // mouse axes, joystick axes and buttons
const int UNASSIGNED_MOUSE_BUTTON = 30;
const int UNASSIGNED_POV = -1;

// Hat axes of a joystick POV binder.
enum PovAxis
{
    NorthSouth = 0,
    EastWest = 1
};

// Written as "MAX" in controller files: an unbounded speed.
const float MAX_STEP = 3.4028235e38f;
} // namespace ICS
