#pragma once
#include <vector>

// Up, Down, Page Up and Page Down held on the game window's lists: a held key
// moves its list at once and then every `Delay` seconds while it stays held.
class ListKeyRepeat
{
public:
    enum Key
    {
        Down,
        PageDown,
        Up,
        PageUp,
        KeyCount
    };
    static constexpr float Delay = 0.15f;

    // Rows the current list moves this frame (negative: up); empty when none.
    // Of the held keys only the first in the order of `Key` advances its timer.
    std::vector<int> Update(const bool held[KeyCount], bool ctrl, bool alt, float frameTime);
    static int Step(Key k, bool ctrl, bool alt); // Alt is tested before Ctrl

private:
    float timer[KeyCount] = {}; // above 0: move now
};
