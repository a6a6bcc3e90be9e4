#pragma once
#include <array>
#include <cstdint>

// Up, Down, Page Up and Page Down (and their keypad keys) held while the GUI is shown
// step the open list: at once, then every 0.15 s while held. Steps are 1 and 8 rows,
// 4 and 32 with Ctrl, 16 and 64 with Alt. Only one key counts: Down, Page Down, Up,
// Page Up, in that order.
class ListStepKeys
{
public:
    // The step of this frame, 0 for none; keys by SDL scancode.
    int Update(const std::array<uint8_t, 512>& keys, bool alt, bool ctrl, float dt);

private:
    std::array<float, 4> timers{}; // per key: above 0 the step fires
};
