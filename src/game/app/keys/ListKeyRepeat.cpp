/*
 * Turns held list keys into signed row counts: Update runs one timer per key and asks Step for the
 * size of a move when a timer rises above zero.
 */
#include "game/app/keys/ListKeyRepeat.h"
#include <cassert>

int ListKeyRepeat::Step(Key k, bool ctrl, bool alt)
{
    assert(k >= 0 && k < KeyCount);
    const bool page = k == PageDown || k == PageUp;
    const int rows = alt ? (page ? 64 : 16) : ctrl ? (page ? 32 : 4) : (page ? 8 : 1);
    return k == Up || k == PageUp ? -rows : rows;
}

std::vector<int> ListKeyRepeat::Update(const bool held[KeyCount], bool ctrl, bool alt, float frameTime)
{
    bool any = false;
    for (int k = 0; k < KeyCount && !any; ++k)
        if (held[k])
        {
            timer[k] += frameTime;
            any = true;
        }
    // Clearing on full release lets the next press move at once instead of waiting out the old
    // delay.
    if (!any)
        for (float& t : timer) t = 0.f;

    std::vector<int> steps;
    for (int k = 0; k < KeyCount; ++k)
        if (timer[k] > 0.f)
        {
            steps.push_back(Step(Key(k), ctrl, alt));
            // With frames of 0.06 s the next move comes three frames later: -0.09, -0.03, 0.03.
            timer[k] = -Delay;
        }
    return steps;
}
