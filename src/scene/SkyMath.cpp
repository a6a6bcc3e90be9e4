#include "SkyMath.h"
#include <OgreMath.h>
#include <algorithm>
#include <cmath>

namespace sky
{
DomeMesh BuildDome()
{
    DomeMesh m;
    const float PI = Ogre::Math::PI, dB = 2.f * PI / float(DomeColumns);
    // Rows every 7.5 degrees from the top pole to the horizon, where the texture ends; below
    // it the texture's clamped edge, one colour, so two rows to just below the bottom pole.
    std::vector<float> rows;
    for (int k = 0; k <= DomeRowsToHorizon; ++k) rows.push_back(PI / 2.f * float(k) / float(DomeRowsToHorizon));
    rows.push_back(PI * 0.75f);
    rows.push_back(PI * 49.f / 48.f);
    const uint32_t W = uint32_t(DomeColumns) + 1; // the seam twice for its uv
    uint32_t v = 0;
    for (size_t k = 0; k < rows.size(); ++k)
    {
        const float a = rows[k];
        for (int j = 0; j <= DomeColumns; ++j)
        {
            const float b = float(j) * dB;
            const float sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b);
            m.pos.emplace_back(cb * sa, ca, sb * sa);
            m.nrm.emplace_back(-cb * sa, 0.f, -sb * sa);
            m.uv.emplace_back(b / (2.f * PI), a / (PI / 2.f));
            if (k > 0 && j > 0)
            {
                m.idx.insert(m.idx.end(), {v - 1, v, v - W});
                m.idx.insert(m.idx.end(), {v - 1, v - W, v - W - 1});
            }
            ++v;
        }
    }
    return m;
}

Ogre::Vector3 WeatherEmitPos(const Ogre::Vector3& pos, const Ogre::Vector3& dir, const Ogre::Vector3& prevPos,
                             const Ogre::Vector3& prevDir, float k)
{
    // A camera cut (a car reset, a view change) is no motion to lead: the lead stays
    // what a fast car or a quick turn gives, so the rain does not jump away for a frame.
    const float maxTurn = 2.f, maxMove = 25.f;  // dir lengths; metres (a car at 125 m/s)
    Ogre::Vector3 turn = (dir - prevDir) * k * 0.6f, move = (pos - prevPos) * k * 0.2f;
    if (turn.length() > maxTurn) turn *= maxTurn / turn.length();
    if (move.length() > maxMove) move *= maxMove / move.length();
    return (dir + turn) * 12.f + pos + move;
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
