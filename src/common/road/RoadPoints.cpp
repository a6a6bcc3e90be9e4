// Point insertion and moves, rebuild requests and the checkpoint list.
#include "common/road/RoadMarkers.h"
#include "common/road/SplineMath.h"
#include "common/road/SplineRoad.h"
#include <cassert>

// Points and segments grow together: segment i starts at point i, and the old segments move up
// along with their points. An index equal to the size appends.
void SplineRoad::InsertAt(size_t at, const SplinePoint& p)
{
    assert(at <= mP.size() && mP.size() == vSegs.size());
    mP.insert(mP.begin() + at, p);
    vSegs.insert(vSegs.begin() + at, RoadSeg{});
}

// Kind 0 inserts at the front, 1 after the active point, 2 halfway to the next point and 3 at the
// end. With no active point, kinds 1 and 2 put the template at the front.
void SplineRoad::Insert(int kind)
{
    assert(kind >= 0 && kind <= 3);
    // Segments left from a road whose points were removed are rebuilt in full.
    if (vSegs.size() != mP.size()) vSegs.resize(mP.size());
    SplinePoint p = templatePoint;
    // UpdateChecks takes the last point with this flag as the first checkpoint, so a copied flag
    // could move the start.
    p.chk1st = false;
    if (p.onTer) p.pos.y = TerrainHeightAt(p.pos) + heightOfs;

    const int n = getNumPoints();
    const bool chosen = activePoint >= 0 && activePoint < n;
    size_t at = 0;
    switch (kind)
    {
    case 0:
        // An active point of -1 also makes the rebuild requested below a full one.
        at = 0, activePoint = -1;
        break;
    case 1:
        at = chosen ? activePoint + 1 : 0;
        if (chosen) activePoint = activePoint + 1;
        break;
    case 2:
        if (chosen)
        {
            const int c = activePoint, nx = GetNext(c);
            const SplinePoint &pc = mP[c], &pn = mP[nx];
            SplinePoint m = pc;
            // Computed before the insertion, while c and nx still index the old neighbours. Yaws
            // of 10 and 30 give 20.
            m.pos = Interpolate(c, 0.5f);
            m.width = InterpWidth(c, 0.5f);
            m.mYaw = (pc.mYaw + pn.mYaw) * 0.5f, m.mRoll = (pc.mRoll + pn.mRoll) * 0.5f;
            m.pipe = (pc.pipe + pn.pipe) * 0.5f;
            m.chk1st = false;
            p = m;
            at = c + 1;
        }
        break;
    default:
        at = n, activePoint = n;
        break;
    }
    InsertAt(at, p);
    RecalcTangents();
    // Same index as the point, which keeps markers and points paired.
    if (markers) markers->AddPoint(at, p.pos);
    if (kind <= 2) UpdatePointsOnTerrain();
    rebuild = true;
    rebuildFrom = activePoint;
}

void SplineRoad::MovePoint(int i, const Ogre::Vector3& ofs)
{
    assert(i >= 0 && i < getNumPoints());
    Ogre::Vector3 p = mP[i].pos + ofs;
    // The ground height replaces any vertical offset, so a zero offset just puts the point back on
    // the terrain.
    if (mP[i].onTer) p.y = TerrainHeightAt(p) + heightOfs;
    SetPos(i, p);
    if (markers) markers->MovePoint(i, p);
}

void SplineRoad::RequestRebuild(bool all)
{
    rebuild = true;
    // -1 stands for the whole road; any other value limits RebuildRoad to the segments around that
    // point.
    rebuildFrom = all ? -1 : activePoint;
}

void SplineRoad::UpdatePointsOnTerrain()
{
    if (!markers) return;
    for (int i = 0; i < getNumPoints(); ++i) MovePoint(i, Ogre::Vector3::ZERO); // moves the markers too
    UpdateRotMarker();
}

void SplineRoad::UpdateRotMarker()
{
    if (!markers || activePoint < 0 || activePoint >= getNumPoints()) return;
    const SplinePoint& p = mP[activePoint];
    // Slightly past the road edge: a width of 10 puts the marker 5.4 from the point.
    markers->PlaceRot(p.pos + DirFromAngles(p.mYaw, p.mRoll) * p.width * 0.54f);
}

size_t SplineRoad::MarkerCount() const
{
    return markers ? markers->PointCount() : 0;
}

void SplineRoad::UpdateChecks()
{
    mChks.clear();
    iChkId1 = 0;
    // The normals come from the last rebuild. If points were added since, the sizes differ and
    // pipes are treated like flat road.
    const bool haveNormals = lod0Nrm.size() == mP.size();
    for (int j = 0; j < getNumPoints(); ++j)
    {
        const SplinePoint& p = mP[j];
        if (p.chkR <= 0.f) continue;
        CheckSphere cs;
        cs.pos = p.pos;
        cs.r = p.chkR * p.width;
        if (haveNormals && p.pipe > 0.f && p.onPipe == 0)
        {
            // With chkR 0.5 and width 10 the radius 5 becomes 2.5, and the centre moves 5 along
            // the normal.
            cs.r *= 0.5f;
            cs.pos += lod0Nrm[j] * p.width * 0.5f; // centre of the pipe
        }
        cs.r2 = cs.r * cs.r;
        cs.loop = p.loop > 0;
        // An index into the checkpoint list, not the points, so it must be taken before the push.
        if (p.chk1st) iChkId1 = static_cast<int>(mChks.size());
        mChks.push_back(cs);
    }
    const int m = static_cast<int>(mChks.size());
    if (m == 0) return;
    // The second modulo is needed as % keeps the sign in C++: for 5 checkpoints, first 0 and
    // direction 1, -1 becomes 4.
    iChkId1Rev = ((iChkId1 - iDir) % m + m) % m;
    if (m == 1)
    {
        mChks[0].dist[0] = mChks[0].dist[1] = 10.f;
        chksRoadLen = 0.f;
        return;
    }
    // Adds up distances over m steps from the start, wrapping around. Entries are stored by step,
    // not by checkpoint, and the last step adds nothing: with three checkpoints, entries 1 and 2
    // are equal.
    auto table = [&](int start, int step, int col)
    {
        int a = start;
        float sum = 0.f;
        for (int k = 0; k < m; ++k)
        {
            const int b = ((a + step) % m + m) % m;
            sum += k == m - 1 ? 0.f : mChks[a].pos.distance(mChks[b].pos) + mChks[k].r;
            mChks[k].dist[col] = sum;
            a = b;
        }
        return sum;
    };
    chksRoadLen = table(iChkId1, iDir, 0);
    table(iChkId1Rev, -iDir, 1);
}
