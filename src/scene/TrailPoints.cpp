/*
 * Turns a recorded lap into spline points in one pass over its frames. Each frame may advance the
 * checkpoint counter, but a point comes only once the car is over 5 m from the last accepted
 * position; speed and acceleration between those positions give its colour and width.
 */
#include "TrailPoints.h"
#include "common/AxisConvert.h"
#include "common/ghost/TrackGhost.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <OgreMath.h>
#include <algorithm>

namespace
{
const float kMinDist2 = 25.f;  // 5 m between points
const float kMaxSpeed = 600.f; // km/h, faster frames are glitches
} // namespace

std::vector<SplinePoint> TrailPoints(const vl::TrackGhost& ghost, const vl::Scene& scene,
                                     const SplineRoad* road, bool reversed)
{
    std::vector<SplinePoint> out;
    const bool hasChks = road && !road->mChks.empty();
    const int nChk = hasChks ? static_cast<int>(road->mChks.size()) : 0;
    int iChk = 0, dir = 1, k = 1;
    if (hasChks)
    {
        iChk = std::clamp(reversed ? road->iChkId1Rev : road->iChkId1, 0, nChk - 1);
        dir = reversed ? -road->iDir : road->iDir;
    }
    Ogre::Vector3 last;
    float tLast = 0.f, vLast = 0.f;
    for (int i = 0; i < ghost.GetNumFrames(); ++i)
    {
        const vl::TrackGhostFrame& f = ghost.GetFrameAt(i);
        Ogre::Vector3 p;
        axes::ToOgreVec3(f.pos, p);
        p.y -= 0.5f;
        if (i == 0) last = p;

        if (hasChks)
        {
            // Tested on every frame, before the distance filter, so a check passed between two
            // points still counts. The double modulo wraps backwards too: check 0 of 5 with dir -1
            // goes to 4.
            const CheckSphere& c = road->mChks[static_cast<size_t>(iChk)];
            if (p.squaredDistance(c.pos) < c.r2)
            {
                ++k;
                iChk = ((iChk + dir) % nChk + nChk) % nChk;
            }
        }
        if (last.squaredDistance(p) <= kMinDist2) continue;

        const float d = last.distance(p);
        const float depth = scene.GetDepthInFluids(p);
        if (depth > 0.f) p.y += depth + 0.2f;
        const float dt = f.time - tLast;
        const float v = d / dt * 3.6f; // km/h
        const float acc = (v - vLast) / dt;
        // Gaining 15 km/h a second gives a1 0.5 and a2 0.33: colour (0.5, 1, 0), width 0.25.
        // Losing 45 gives width 0.45 and no green.
        const float a1 = std::clamp(acc / 30.f, -1.f, 1.f), a2 = std::clamp(acc / 45.f, -1.f, 1.f);

        SplinePoint pt;
        pt.width = 0.3f - 0.15f * a2;
        pt.pos = p;
        pt.nCk = k;
        pt.aRoll = f.steer / 127.f * 10.f;
        pt.aType = AngleType::Both;
        pt.onTer = false;
        pt.clr = a1 > 0.f ? Ogre::ColourValue(1.f - a1, 1.f, 0.f, 0.6f)
                          : Ogre::ColourValue(1.f + 0.5f * a2 * a2, 1.f + a1, 0.f, 0.6f);
        // A glitch adds no point, yet its position, time and speed still become the base for the
        // next one.
        if (v < kMaxSpeed) out.push_back(pt);
        last = p;
        tLast = f.time;
        vLast = v;
    }
    return out;
}
