// The point and terrain spot under the mouse, the editor's markers and the names the
// road window shows.
#include "common/road/RoadMarkers.h"
#include "common/road/RoadTerrain.h"
#include "common/road/SplineRoad.h"
#include <limits>

// Works in three steps: the nearest point close to the ray becomes hoverPoint, the markers follow
// it, then the ray is marched over the terrain to find hitPos. Without testTerrain or a terrain
// the last step is left out, and hitValid, hitPos and hitDistance keep the values of an earlier
// call.
void SplineRoad::Pick(const PickRay& ray, bool testTerrain, bool keepTemplateHeight, bool hideMarkers,
                      float rayLength, bool showHit)
{
    hoverPoint = -1;
    const Ogre::Vector3& C = ray.origin;
    const Ogre::Vector3& d = ray.dir;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < getNumPoints(); ++i)
    {
        const Ogre::Vector3& p = mP[size_t(i)].pos;
        const Ogre::Vector3 v = C - p;
        // The cross product divided by the length of d is the point's distance from the ray's
        // line, so d need not be a unit vector: v = (0, 3, 0) and d = (0, 0, 2) give 6 / 2 = 3,
        // too far.
        if (v.crossProduct(d).length() / d.length() >= 2.4f) continue; // not near the ray
        // Signed distance from the near plane: the line also runs backwards, so points behind the
        // plane are dropped here.
        const float dist = ray.nearNormal.dotProduct(p) + ray.nearD;
        if (dist > 0.f && dist < best) hoverPoint = i, best = dist;
    }
    UpdateMarkers(hideMarkers);
    if (int(hideMarkers) != markersHiddenLast)
    {
        markersHiddenLast = int(hideMarkers);
        if (markers) markers->SetPointsVisible(!hideMarkers);
    }
    if (!testTerrain || !terrain) return;

    hitValid = false;
    // t stays at the last sample not found under the ground. A sample under it cuts the step
    // tenfold while t waits, so the next samples close in on the crossing. With rayLength 2000 the
    // steps are 2, 0.2, 0.02 and 0.002, and 0.0002 ends the loop.
    float s = rayLength * 0.001f, t = 0.f;
    while (rayLength * 1.5f > t && s > 0.001f)
    {
        const Ogre::Vector3 q = C + d * (t + s);
        float h = 0.f;
        // Off the terrain no hit here, but the ray may still reach it: a camera outside
        // the terrain's square looking in.
        if (terrain->SampleHeight(q.x, q.z, h) && h > q.y)
        {
            hitPos = Ogre::Vector3(q.x, h, q.z);
            hitValid = true;
            hitDistance = C.distance(hitPos);
            s *= 0.1f;
        }
        else
            t += s;
    }
    if (!markers) return;
    markers->ShowHit(hitValid && showHit);
    if (hitValid)
    {
        Ogre::Vector3 at = hitPos;
        // Only the marker takes the template's height; hitPos stays on the ground for Paste.
        if (keepTemplateHeight && !templatePoint.onTer) at.y = templatePoint.pos.y;
        markers->PlaceHit(at);
    }
}

void SplineRoad::UpdateMarkers(bool hide)
{
    if (!markers) return;
    RoadMarkers& m = *markers;
    if (m.PointCount() == 0)
    {
        m.ShowChosen(-1), m.ShowHover(-1);
        return;
    }
    if (m.lastHover >= 0) m.SetPointVisible(size_t(m.lastHover), true);
    if (m.lastChosen >= 0) m.SetPointVisible(size_t(m.lastChosen), true);
    const int n = getNumPoints();
    if (activePoint < 0 || activePoint >= n || hide) m.ShowChosen(-1);
    else
    {
        m.ShowChosen(activePoint);
        const SplinePoint& p = mP[size_t(activePoint)];
        Ogre::Vector3 c = m.PointPos(size_t(activePoint));
        // A pipe of width 6 moves the centre by 3 along the normal; the size check leaves a point
        // without a normal at its marker's place.
        if (p.pipe > 0.f && p.onPipe == 0 && size_t(activePoint) < lod0Nrm.size())
            c += lod0Nrm[size_t(activePoint)] * p.width * 0.5f; // the middle of the pipe
        m.PlaceCheck(c, 2.f * p.chkR * p.width);
    }
    m.ShowHover(hoverPoint < n && !hide ? hoverPoint : -1);
    UpdateRotMarker();
}

void SplineRoad::HideMarkers()
{
    if (markers) markers->HideSpecial();
}

void SplineRoad::ShowMarkersNear(const Ogre::Vector3& from, float maxDistSq, bool show)
{
    if (markers) markers->ShowNear(from, maxDistSq, show);
}

// The segment from point i uses the pipe material when it or its next point is a pipe.
std::string SplineRoad::GetMaterialName(int i) const
{
    const int n = getNumPoints();
    // An index outside the road, such as -1, asks about the template, which has no next point. For
    // the last point the next one is point 0.
    const SplinePoint& p = i < 0 || i >= n ? templatePoint : mP[size_t(i)];
    if (p.idMtr < 0 || p.idMtr >= MTRs) return "#{Hidden}";
    const bool pipe = i < 0 || i >= n ? p.pipe != 0.f : p.pipe > 0.f || mP[size_t((i + 1) % n)].pipe > 0.f;
    return pipe ? sMtrPipe[size_t(p.idMtr)] : sMtrRoad[size_t(p.idMtr)];
}

std::string SplineRoad::GetWallName(int i) const
{
    const int n = getNumPoints();
    const SplinePoint& p = i < 0 || i >= n ? templatePoint : mP[size_t(i)];
    if (p.idWall < 0) return "#{Hidden}";
    const bool pipe = i < 0 || i >= n ? p.pipe != 0.f : p.pipe > 0.f || mP[size_t((i + 1) % n)].pipe > 0.f;
    return pipe ? sMtrWallPipe : sMtrWall;
}
