/*
 * Stateless arithmetic behind edits by held keys and the mouse wheel: a frame-scaled step, a value
 * multiplied by it, and a wrapped list index.
 */
#include "keys/KeyEditStep.h"
#include <algorithm>
#include <cmath>

float KeyEditStep(float frameDt, bool shift, bool ctrl)
{
    if (!(frameDt > 0.f)) return 0.f; // also NaN
    const float dt = std::min(frameDt, 0.1f);
    const float k = shift ? 0.05f : ctrl ? 4.f : 1.f;
    return 20.f * dt * k;
}

float ScaleByStep(float value, float step, float rate, int dir, float least)
{
    const float f = std::max(0.01f, 1.f + float(dir) * step * rate);
    return std::max(least, value * f);
}

int WheelPicked(int picked, int count, int wheel, int step)
{
    if (count <= 0 || wheel == 0) return picked;
    // Picked -1, count 5, wheel -1, step 1 gives p = 5, so index 0.
    const long long p = (long long)picked + count - (long long)wheel * step;
    return int(((p % count) + count) % count);
}
