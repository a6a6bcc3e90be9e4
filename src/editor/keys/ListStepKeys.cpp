/*
 * Turns held list keys into row steps, with one repeat timer per key pair that lasts between calls
 * and is cleared once none of the keys is held.
 */
#include "keys/ListStepKeys.h"
#include <SDL_scancode.h>

int ListStepKeys::Update(const std::array<uint8_t, 512>& keys, bool alt, bool ctrl, float dt)
{
    const int small = alt ? 16 : ctrl ? 4 : 1, big = alt ? 64 : ctrl ? 32 : 8;
    struct Key
    {
        SDL_Scancode a, b;
        int step;
    };
    const Key order[4] = {{SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, small},
                          {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, big},
                          {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, -small},
                          {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, -big}};
    for (size_t i = 0; i < 4; ++i)
    {
        if (!keys[size_t(order[i].a)] && !keys[size_t(order[i].b)]) continue;
        timers[i] += dt > 0.f ? dt : 0.f;
        // A cleared timer passes 0 on the first frame with dt above 0, so a press steps at once;
        // after firing it must climb back from -0.15.
        if (timers[i] <= 0.f) return 0; // waiting for the repeat
        timers[i] = -0.15f;
        return order[i].step;
    }
    timers.fill(0.f);
    return 0;
}
