#pragma once
#include <vector>

class CarTire;

// The in-race edit of one Pacejka coefficient while keypad / or * is held.
namespace tireedit
{
constexpr int Sets = 3; // 0 lateral a, 1 longitudinal b, 2 aligning c

// +1 while only the increase key is held, -1 only the decrease key, else 0.
int Direction(bool increaseHeld, bool decreaseHeld);
// The coefficient after one frame: v + (|v| + 1) * step, step = 0.005 * dir,
// times 0.2 with Shift, else times 4 with Ctrl.
double Step(double v, int dir, bool shift, bool ctrl);
// The list of a set; the set is taken within 0..2.
std::vector<double>& Coefficients(CarTire& tire, int set);
} // namespace tireedit
