#include "SkyMath.h"
#include <OgreMath.h>
#include <algorithm>
#include <cmath>

namespace sky
{
DomeMesh BuildDome()
{
    DomeMesh m;
    const float PI = Ogre::Math::PI, dA = PI / 2.f / 24.f, dB = 2.f * PI / 64.f;
    uint32_t v = 0;
    // 50 rows to just below the bottom pole, 65 columns (the seam twice for its uv)
    for (int k = 0; k < 50; ++k)
    {
        const float a = k * dA;
        for (int j = 0; j <= 64; ++j)
        {
            const float b = j * dB;
            const float sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b);
            m.pos.emplace_back(cb * sa, ca, sb * sa);
            m.nrm.emplace_back(-cb * sa, 0.f, -sb * sa);
            m.uv.emplace_back(b / (2.f * PI), a / (PI / 2.f));
            if (a > 0.f && b > 0.f)
            {
                m.idx.insert(m.idx.end(), {v - 1, v, v - 65});
                m.idx.insert(m.idx.end(), {v - 1, v - 65, v - 66});
            }
            ++v;
        }
    }
    return m;
}

Ogre::Vector3 WeatherEmitPos(const Ogre::Vector3& pos, const Ogre::Vector3& dir, const Ogre::Vector3& prevPos,
                             const Ogre::Vector3& prevDir, float k)
{
    return (dir + (dir - prevDir) * k * 0.6f) * 12.f + pos + (pos - prevPos) * k * 0.2f;
}

Ogre::Vector3 WeatherFallDir(float windTime, float windOfs, float windAmp, float windFreq, float windYawDeg)
{
    const float t = windTime * windFreq;
    const float D =
        std::min(1.f, windOfs * 0.4f - std::sin(3.21f * t) * std::sin(3.63f * t) * 0.08f * windAmp);
    const float y = Ogre::Math::DegreesToRadians(windYawDeg);
    return {std::cos(y) * D, D - 1.f, -std::sin(y) * D};
}

FogValues FogFor(bool on, float fogEnd, float fogHeight, float fogHDensity, float fogHEnd, float fogHStart)
{
    if (!on) return {0.000001f, {-10000.f, 0.001f, 0.000001f, 0.f}};
    return {4000.f / fogEnd * 0.0001f,
            {fogHeight - fogHDensity, 1.f / fogHDensity, 2000.f / fogHEnd * 0.0004f, fogHStart}};
}

bool LightGridFor(bool carLights, bool collectLights, int quality, LightGrid& g)
{
    if (!carLights && !collectLights)
    {
        g = {false, 0, 0, 0, 0, 0, 0, 0.f, 0.f};
        return true;
    }
    switch (quality)
    {
    case 0:
        g = {true, 16, 8, 24, 4, 0, 2, 2.f, 50.f};
        return true;
    case 1:
        g = {true, 24, 12, 24, 8, 0, 2, 2.f, 100.f};
        return true;
    case 2:
        g = {true, 32, 16, 24, 8, 0, 2, 2.f, 100.f};
        return true;
    case 3:
        g = {true, 32, 16, 24, 16, 0, 2, 2.f, 150.f};
        return true;
    default:
        return false;
    }
}
} // namespace sky
