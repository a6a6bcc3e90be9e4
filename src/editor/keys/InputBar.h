#pragma once
#include <array>
#include <cstdint>
#include <string>

// The input bar's line: the modifiers, mouse buttons and keys held or just released,
// and the last wheel notch. A released key stays listed for 0.2 s, a notch for 30 frames.
class InputBarHints
{
public:
    struct Mouse
    {
        bool left = false, right = false, middle = false;
        int wheel = 0; // this frame's notches: > 0 up, < 0 down
    };
    static constexpr int LastScancode = 282;

    // Once per frame while the bar is on; keys by SDL scancode.
    std::string Update(const std::array<uint8_t, 512>& keys, const Mouse& mouse, float dt);

private:
    std::array<float, LastScancode + 1> times{}; // seconds a key stays listed, by scancode
    int wheelFrames = 0;                          // frames a notch stays listed, its sign the direction
};
