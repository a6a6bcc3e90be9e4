/*
 * Finds where a ray first reaches the ground by stepping along it until a sample lies at or under
 * the surface, then bisecting between that sample and the one before. Points off the terrain count
 * as above ground, so a ray may start outside the map.
 */
#include "terrain/TerrainPick.h"
#include <cmath>

bool PickTerrain(const TerrainRay& r, float maxDistance, float step, const TerrainHeightAt& heightAt, float hit[3])
{
    // Written as negated tests so that NaN is rejected too.
    if (!(step > 0.f) || !(maxDistance > 0.f)) return false;
    auto below = [&](float t, bool& on) {
        float y;
        on = heightAt(r.ox + r.dx * t, r.oz + r.dz * t, y);
        return on && r.oy + r.dy * t <= y;
    };
    float prev = 0.f;
    bool on = false;
    if (below(0.f, on)) return false; // the eye is under the ground
    for (float t = step; t <= maxDistance; t += step)
    {
        if (!below(t, on))
        {
            prev = t;
            continue;
        }
        float a = prev, b = t; // a above, b below
        // For a step of 1 this takes four halvings, ending with a bracket of 0.0625.
        while (b - a > step * 0.1f)
        {
            const float m = (a + b) * 0.5f;
            (below(m, on) ? b : a) = m;
        }
        hit[0] = r.ox + r.dx * b, hit[2] = r.oz + r.dz * b;
        float y = r.oy + r.dy * b;
        heightAt(hit[0], hit[2], y);
        hit[1] = y;
        return true;
    }
    return false;
}
