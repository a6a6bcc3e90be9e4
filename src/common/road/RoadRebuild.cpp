// Turning points into segment geometry, per LOD, in merge groups.
#include "common/road/RoadBuildState.h"
#include "common/road/RoadTerrain.h"
#include "common/road/SplineMath.h"
#include "common/road/SplineRoad.h"
#include "common/log/Log.h"
#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979f;

double NowMs()
{
    using namespace std::chrono;
    // A steady clock, so changes to the system time cannot spoil the measured durations.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

float SafeDiv(float a, float b, float whenZero)
{
    // Protects the statistics of a road with no counted length.
    return b != 0.f ? a / b : whenZero;
}
} // namespace

// Manual points take their stored angles as they are. The others look along the road, using the
// last tenth of the incoming segment plus the first tenth of the outgoing one, so a bend gets a
// direction between both. Both adds the stored yaw to that and takes the stored roll.
void SplineRoad::ComputeAngles()
{
    for (int i = 0; i < getNumPoints(); ++i)
    {
        SplinePoint& p = mP[i];
        if (p.aType == AngleType::Manual)
        {
            p.mYaw = p.aYaw, p.mRoll = p.aRoll;
            continue;
        }
        const Ogre::Vector3 d = GetSegDelta(i, 0.f, 0.1f) + GetSegDelta(GetPrev(i), 0.9f, 1.f);
        p.mYaw = GetAngle(d.z, -d.x) * 180.f / kPi;
        p.mRoll = 0.f;
        if (p.aType == AngleType::Both) p.mYaw += p.aYaw, p.mRoll = p.aRoll;
    }
}

// Returns true only after a full rebuild; false means a partial one or nothing to do. Points are
// put on the terrain first, then angles are computed, then each LOD is prepared and built, as
// every step reads the results of the one before.
bool SplineRoad::RebuildRoad(bool widen, bool force, bool collideAll)
{
    force = force || collideAll;
    if (!rebuild && !widen && !force) return false;
    rebuild = false;
    UpdateMaterialFlags();
    UpdatePointsOnTerrain(); // places the rotation marker, only with markers
    const double t0 = NowMs();

    BuildState b;
    b.n = getNumPoints(), b.widen = widen, b.collideAll = collideAll;
    const int n = b.n;
    b.from = 0, b.to = n;
    if (n > 1)
    {
        if (n != static_cast<int>(vSegs.size()) || widen || force)
            rebuildFrom = -1;
        else if (rebuildFrom != -1 && n >= 4)
        {
            const int g = rebuildFrom;
            // A change at point 5 rebuilds segments 3 to 6. A loop is not clamped, so point 1
            // gives -1 to 2 and BuildSeg receives indices outside the list.
            b.from = isLooped ? g - 2 : std::max(g - 2, 0);
            b.to = g + 2;
        }
        // An open road of n points has only n - 1 segments.
        if (!isLooped) b.to = std::min(b.to, n - 1);
    }
    // Repeated for roads of one point or none, which skip the block above.
    if (n != static_cast<int>(vSegs.size())) rebuildFrom = -1;
    b.full = rebuildFrom == -1;
    if (b.full)
    {
        // Old segments must be freed before the resize, which then fills the list with fresh
        // entries.
        DestroySegs();
        vSegs.resize(n);
    }
    // An open road's last point starts no segment: the stretch to a deleted last point goes.
    else if (!isLooped && n > 0 && n <= static_cast<int>(vSegs.size()) && !vSegs[n - 1].empty)
        DestroySeg(n - 1);
    if (n > 2) ComputeAngles();
    // PrepareLod appends to these lists at LOD 0, so old values would shift every index.
    lod0Il.clear(), lod0Len.clear(), lod0Nrm.clear(), lod0Loop.clear();

    for (int lod = 0; lod < LODs && n > 0; ++lod)
    {
        LodLists L;
        // Each LOD doubles the divisor: a lenDim of 2 gives row lengths 2, 4, 8. A lenDim of zero
        // or less counts as 1.
        L.lod = lod, L.c = 1 << lod, L.lenDiv = (lenDim > 0.f ? lenDim : 1.f) * L.c, L.lod0 = lod == 0;
        b.ResetStats();
        PrepareLod(b, L);
        b.grp.Clear();
        for (int bi = b.from; bi < b.to; ++bi) BuildSeg(b, L, bi, b.from, b.to);
        if (b.valid)
        {
            st.height = std::max(b.hiY - b.loY, 0.f);
            st.bnkAvg = b.bankSum / n;
            st.bnkMax = b.bankMax;
        }
    }
    // New meshes are created hidden, so without this call they would not appear until the next
    // visibility update.
    UpdateLodVisibility(lodBias, false);
    if (b.full) LogO(":::* Time Road Rebuild: " + std::to_string(static_cast<int>(NowMs() - t0)) + " ms");
    return b.full;
}

void SplineRoad::RebuildRoadPace()
{
    const double t0 = NowMs();
    vPace.clear();
    BuildState b;
    b.n = getNumPoints();
    b.to = b.n;
    if (b.n > 1)
    {
        rebuildFrom = -1;
        if (!isLooped) b.to = b.n - 1;
    }
    if (b.n > 0)
    {
        LodLists L;
        // The LOD is one past the last real one, so it must not index the per-LOD arrays of a
        // segment. The pace flag also keeps PrepareLod from overwriting the road's statistics.
        L.lod = LODs, L.c = 4, L.lenDiv = 12.f, L.pace = true;
        PrepareLod(b, L);
        b.grp.Clear();
        for (int bi = b.from; bi < b.to; ++bi) BuildSeg(b, L, bi, b.from, b.to);
    }
    LogO(":::* Time Road Pace Rebuild: " + std::to_string(static_cast<int>(NowMs() - t0)) + " ms");
}

// Fills the per-segment lists that BuildSeg works from: rows along, steps across, merge starts and
// lengths. At LOD 0 it also appends the lists kept in the road itself. All segments are covered
// even in a partial rebuild, as running lengths and group starts depend on those before.
void SplineRoad::PrepareLod(BuildState& b, LodLists& L)
{
    const int n = b.n;
    L.il.assign(n, 1), L.iwW.assign(n, 1), L.newMrg.assign(n, 0), L.equal.assign(n, 1);
    L.cumLen.assign(n, 0.f), L.segLen.assign(n, 0.f), L.rows.assign(n, {});
    SplineRoad& self = *this;
    // Rows bounded per segment and per road: a far point (an editing slip) must not
    // make millions of rows, which width steps and LODs would multiply further.
    constexpr float kMaxRows = 2000.f, kMaxRoadRows = 10000.f;
    float allRows = 0.f;
    for (int i = 0; i < n; ++i)
        if (const float rows = GetSegLen(i) / L.lenDiv; rows > 0.f) allRows += std::min(rows, kMaxRows);
    // A sum of 20000 rows gives a scale of 0.5, so a segment already capped at 2000 gets 1000.
    const float rowScale = allRows > kMaxRoadRows ? kMaxRoadRows / allRows : 1.f;
    int prevNck = -1, loopEff = 0;
    for (int i = 0; i < n; ++i)
    {
        const SplinePoint &p = mP[i], &pn = mP[GetNext(i)], &pv = mP[GetPrev(i)];
        const float p0 = p.pipe, p1 = pn.pipe, pp = pv.pipe;
        // width and length steps
        const float m = wsPm * p0 < 0.f ? 1.f : 1.f + wsPm * p0;
        // With 8 steps and m 2, LOD 0 gets 16 across and LOD 1 gets 8, but never less than 1.
        L.iwW[i] = L.pace ? 2 : std::max(1, static_cast<int>(widthSteps * m / L.c));
        const float len = GetSegLen(i);
        const float rows = len / L.lenDiv;
        int il = rows > 0.f ? static_cast<int>(std::min(rows, kMaxRows) * rowScale) : 0; // NaN too
        const float m2b = wsPm * std::max(p0, p1) * 0.25f;
        const float m2 = m2b < 0.f ? 1.f : 1.f + m2b;
        const int k = std::max(1, static_cast<int>(widthSteps * m2 / L.c));
        // Always goes up to the next multiple of k: with k 4, 10 becomes 12, 8 also 12 and 0
        // becomes 4. So il is at least 1, and the divisions by it below cannot hit zero.
        il = il + k - il % k;
        L.il[i] = il, L.segLen[i] = len;
        if (!p.notReal)
        {
            b.total += len;
            if (p0 > 0.f || p1 > 0.f)
            {
                b.pipeLen += len;
                if (p.onPipe != 0) b.onPipeLen += len;
            }
        }
        // merge groups
        L.acc += len;
        if (type == RoadType::RacingLine)
        {
            L.newMrg[i] = p.nCk != prevNck;
            prevNck = p.nCk;
            L.acc = 0.f, ++L.mrgGroups;
        }
        else
        {
            // A change of pipe, material or ground contact starts a new group and restarts the
            // length. Otherwise the length alone splits, keeping the remainder: at 95 with a
            // mergeLen of 80, 15 carries over.
            if (p0 != p1 || p0 != pp || p.idMtr != pn.idMtr || p.idMtr != pv.idMtr || p.onTer != pn.onTer ||
                p.onTer != pv.onTer)
                L.newMrg[i] = 1, L.acc = 0.f;
            else if (L.acc >= mergeLen)
                L.newMrg[i] = 1, L.acc -= mergeLen;
            if (L.newMrg[i]) ++L.mrgGroups;
        }
        // start direction and normal
        const Ogre::Vector3 d = GetSegDelta(i, 0.f, 1.f / il).normalisedCopy();
        // On the ground the side vector is kept level: direction (0, 0, 1) gives (1, 0, 0), and
        // their cross product below points up.
        const Ogre::Vector3 w = p.onTer && pn.onTer ? Ogre::Vector3(d.z, 0.f, -d.x).normalisedCopy()
                                                    : DirFromAngles(p.mYaw, p.mRoll);
        if (L.lod0)
        {
            // A point with a loop value opens a stretch and the next such point closes it: 0, 2,
            // 0, 2, 0 becomes 0, 2, 2, 0, 0.
            if (p.loop > 0) loopEff = loopEff == 0 ? p.loop : 0;
            self.lod0Il.push_back(il), self.lod0Loop.push_back(loopEff);
            Ogre::Vector3 nrm = d.crossProduct(w).normalisedCopy();
            self.lod0Nrm.push_back(p.onPipe == 2 ? -nrm : nrm);
        }
        b.sumLW += len * p.width;
        if (!p.onTer || !pn.onTer) b.notTer += len;
        // Measures along the rows, so cumLen holds the road length up to the end of each segment.
        for (int s = 0; s < il; ++s) L.runLen += GetSegDelta(i, float(s) / il, float(s + 1) / il).length();
        L.cumLen[i] = L.runLen;
        if (L.lod0) self.lod0Len.push_back(L.runLen);
    }
    // A second pass, because each segment needs the width steps of the next one.
    for (int i = 0; i < n; ++i)
    {
        const int a = L.iwW[i], c = L.iwW[GetNext(i)], il = L.il[i];
        // One extra row at each end repeats the border value, so row r is at index r + 1. From 4
        // to 8 steps over 4 rows gives 4, 4, 5, 6, 7, 8, 8.
        for (int r = -1; r <= il + 1; ++r)
            L.rows[i].push_back(a + static_cast<int>(float(std::clamp(r, 0, il)) / il * (c - a)));
        L.equal[i] = a == c;
    }
    // Only a full rebuild refreshes these totals; a partial one keeps the earlier values.
    if (L.lod0 && rebuildFrom == -1 && !L.pace)
    {
        b.valid = true;
        self.st.length = b.total;
        self.st.width = SafeDiv(b.sumLW, b.total, 0.f);
        // Holds the percentage of length with an end off the terrain: 25 of 100 gives 25.
        self.st.onTer = SafeDiv(b.notTer, b.total, 0.f) * 100.f;
        self.st.pipes = SafeDiv(b.pipeLen, b.total, 0.f) * 100.f;
        self.st.onPipe = SafeDiv(b.onPipeLen, b.total, 0.f) * 100.f;
        self.st.segsMrg = L.mrgGroups;
    }
}
