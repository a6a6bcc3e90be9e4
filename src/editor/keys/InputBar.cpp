/*
 * Lists recent input as one coloured line, rebuilt each frame. Held keys refill a countdown per
 * scancode, and both the modifier labels and the key names are drawn from those countdowns. Mouse
 * buttons have none and show only while held.
 */
#include "keys/InputBar.h"
#include <SDL_keyboard.h>

namespace
{
bool IsModifier(int k) { return (k >= 224 && k <= 226) || (k >= 228 && k <= 230); }

std::string KeyName(int scancode)
{
    std::string name = SDL_GetKeyName(SDL_GetKeyFromScancode(SDL_Scancode(scancode)));
    const std::string keypad = "Keypad", num = "#FFFFC0Num ";
    // The search resumes behind the inserted text, so it is not scanned again.
    for (size_t at = name.find(keypad); at != std::string::npos; at = name.find(keypad, at + num.size()))
        name.replace(at, keypad.size(), num);
    return name;
}
} // namespace

std::string InputBarHints::Update(const std::array<uint8_t, 512>& keys, const Mouse& mouse, float dt)
{
    // Starts at 1, since scancode 0 is SDL's unknown key.
    for (int k = 1; k <= LastScancode; ++k)
        if (keys[size_t(k)]) times[size_t(k)] = 0.2f;
    auto listed = [&](int a, int b) { return times[size_t(a)] > 0.f || times[size_t(b)] > 0.f; };

    std::string line = "   ";
    if (listed(224, 228)) line += "#D0F0D0Ctrl  ";
    if (listed(226, 230)) line += "#D0F0D0Alt  ";
    if (listed(225, 229)) line += "#D0F0D0Shift  ";
    if (mouse.left) line += "#C0FFFFLMB  ";
    if (mouse.right) line += "#C0FFFFRMB  ";
    if (mouse.middle) line += "#C0FFFFMMB  ";
    for (int k = LastScancode; k >= 1; --k) // higher scancodes first
    {
        float& t = times[size_t(k)];
        if (t <= 0.f) continue;
        t -= dt;
        // Modifiers are already named above but still pass through this loop, or their countdowns
        // would never run out.
        if (!IsModifier(k)) line += "#FFFFFF" + KeyName(k) + "  ";
    }
    // A new notch restarts the count and an opposite one flips its sign at once; both branches
    // below move it towards 0.
    if (mouse.wheel > 0) wheelFrames = 30;
    else if (mouse.wheel < 0) wheelFrames = -30;
    if (wheelFrames > 0) line += "#D0D8FFWheel up", --wheelFrames;
    else if (wheelFrames < 0) line += "#D0D8FFWheel down", ++wheelFrames;
    return line;
}
