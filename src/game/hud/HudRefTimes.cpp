/*
 * Turns a track's ghost lap into the times it reaches each checkpoint, and looks up a car's pace
 * factor.
 */
#include "game/hud/HudRefTimes.h"
#include "common/data/CarsXml.h"
#include "common/ghost/TrackGhost.h"
#include "common/road/CheckSphere.h"
#include <algorithm>

RefTimes TrackGhostChkTimes(const vl::TrackGhost& ghost, const std::vector<CheckSphere>& chks)
{
    RefTimes r;
    if (chks.empty() || ghost.GetTimeLength() < 1.f) return r;
    r.chk.assign(chks.size(), 0.f);
    for (int i = 0; i < ghost.GetNumFrames(); ++i)
    {
        const vl::TrackGhostFrame& f = ghost.GetFrameAt(i);
        // The total starts at 1, so it never drops below that.
        r.total = std::max(r.total, f.time);
        const Ogre::Vector3 p(f.pos[0], f.pos[2], -f.pos[1]); // simulation to render axes
        // Zero means not entered yet, so the first later time found inside a sphere stays and
        // passing through again changes nothing.
        for (size_t j = 0; j < chks.size(); ++j)
            if (r.chk[j] == 0.f && chks[j].pos.squaredDistance(p) < chks[j].r2) r.chk[j] = f.time;
    }
    return r;
}

float CarTimeFactor(const vl::CarsXml* cars, const std::string& car, const std::string& simMode)
{
    const vl::CarInfo* c = cars ? cars->Find(car) : nullptr;
    if (!c) return 1.f;
    return simMode == "easy" ? c->e : c->n;
}
