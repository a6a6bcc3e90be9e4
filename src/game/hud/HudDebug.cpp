/*
 * Turns one wheel's tire forces into 2 axis lines, bundles of 9 and 25 parallel lines for the two
 * force vectors and a 32-segment ellipse.
 */
#include "game/hud/HudDebug.h"
#include <cmath>

std::vector<HudLine> TireVisLines(const TireVisInput& t, float r, float x)
{
    std::vector<HudLine> v;
    v.reserve(68);
    // An r of 3000 gives f 2 and halves the drawing; zero or less falls back to f 1.
    const float f = 6000.f / (r > 0.f ? r : 6000.f), lim = 2.f * f;
    // Without contact the forces read as zero, yet the line count stays the same.
    const TireVisInput in = t.contact ? t : TireVisInput();
    const Ogre::ColourValue grey(0.8f, 0.8f, 0.8f, 1), orange(0.9f, 0.4f, 0, 1), green(0.2f, 1, 0.2f, 1),
        yellow(1, 1, 0, 1);
    v.push_back({-1, 0, 1, 0, grey});
    v.push_back({0, -1, 0, 1, grey});
    const auto thick = [&v](float fx, float fy, int n, const Ogre::ColourValue& c)
    {
        for (int k = -n; k <= n; ++k)
            for (int l = -n; l <= n; ++l)
                v.push_back({0.02f * l, 0.02f * k, 0.02f * l + fx, 0.02f * k + fy, c});
    };
    thick(-in.forceA / f * x, in.forceB / f, 1, orange);
    thick(-in.forceC / f * x, in.forceD / f, 2, green);
    const float ex = in.limitX > lim ? 0.f : in.limitX / f, ey = in.limitY > lim ? 0.f : in.limitY / f;
    for (int i = 0; i < 32; ++i)
    {
        const float a0 = float(M_PI) / 16.f * float(i), a1 = float(M_PI) / 16.f * float(i + 1);
        v.push_back({std::cos(a0) * ex * x, -std::sin(a0) * ey, std::cos(a1) * ex * x, -std::sin(a1) * ey, yellow});
    }
    return v;
}
