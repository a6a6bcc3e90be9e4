// Track warnings of the roads: start, checkpoints, lengths and totals.
#include "checks/TerrainHeights.h"
#include "checks/TrackWarnings.h"
#include "checks/WarnLevels.h"
#include "checks/WarningsLog.h"
#include "common/AxisConvert.h"
#include "common/gui/TextFormat.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <cmath>

namespace warnsteps
{
namespace
{
using std::to_string;
using vl::FloatToStr;

// The start as the car stands there: position and facing, render axes.
struct StartFrame
{
    // dir is the start rotation's own axis, so Along gives a true distance as long as that
    // rotation is normalised.
    Ogre::Vector3 p0, dir;
    // Positive in front of the start, negative behind it; an offset straight to the side adds
    // nothing.
    float Along(const Ogre::Vector3& p) const { return (p - p0).dotProduct(dir); }
};

// Reads start slot 0, so the scene must hold at least one start position and rotation. The car
// faces along the negated local x axis of the converted rotation.
StartFrame StartOf(const vl::Scene& sc)
{
    StartFrame f;
    f.p0 = axes::ToOgreVec(sc.startPos[0].ptr());
    Ogre::Vector3 x, y, z;
    axes::ToOgreQuat180(sc.startRot[0].ptr()).ToAxes(x, y, z);
    f.dir = -x;
    return f;
}

// Gives -1 when no point is flagged, so StartAndChecks tests the result before indexing with it.
int FirstCheckIndex(const SplineRoad& r)
{
    int j1 = -1;
    for (int j = 0; j < r.getNumPoints(); ++j)
        if (r.mP[size_t(j)].chk1st) j1 = j; // the last of several
    return j1;
}

// Needs a valid j1 and a road with points. Both distances are measured along the start's facing,
// not along the road's curve.
void StartToFirstCheck(WarningsLog& log, const SplineRoad& r, const StartFrame& f, int j1)
{
    const int n = r.getNumPoints();
    const float d = f.Along(r.mP[size_t(j1)].pos);
    log.Add(warn::Txt, "Start to 1st check distance: " + FloatToStr(d, 2, 4));
    if (d < 0.f)
        log.Add(warn::Warn, "Start isn't facing first checkpoint\n (wrong direction or first checkpoint), distance: " +
                                FloatToStr(d, 2, 4));
    // The point before the check in driving order, wrapped round the road's ends. C++ keeps the
    // sign in %, hence the added n: with n = 10, j1 = 0 and iDir = 1, -1 becomes 9.
    const int prev = ((j1 - r.iDir) % n + n) % n;
    // How much farther ahead the check lies than its previous point. With the check at 20, a
    // previous point at 12 gives 8; one at 25 gives -5 and the direction warning.
    const float e = d - f.Along(r.mP[size_t(prev)].pos);
    log.Add(warn::Txt, "Distance between 1st check and its prev point: " + FloatToStr(e, 2, 4));
    if (e < 0.f) log.Add(warn::Warn, "Road dir check wrong, road dir is likely opposite");
}

// The area test needs only the scene's data, so it also works in a batch run; the height tests
// need built terrain.
void StartOnTerrain(WarningsLog& log, const WarningsInput& in, const StartFrame& f)
{
    const vl::Scene& sc = in.scene;
    if (!sc.tds.empty()) // no terrain: nothing to stand outside of
    {
        // The area spans half the size either way from the origin: size 1000 allows -500 to 500,
        // edges included.
        const float h = sc.tds[0].fTerWorldSize * 0.5f;
        if (f.p0.x < -h || f.p0.x > h || f.p0.z < -h || f.p0.z > h)
            log.Add(warn::Err, "Start is outside Terrain 1 area - Whoa :o");
    }
    // Without this return, heights of 0 would be taken for ground and the start's altitude
    // reported as a gap.
    if (!in.heights.AnyLoaded()) return;
    // Half a unit above the ground is the expected height. A start at 10.7 over ground at 10 gives
    // 0.2, which is within the silent range of 0 to 0.3.
    const float a = f.p0.y - in.heights.Height(f.p0.x, f.p0.z) - 0.5f;
    if (a < 0.f) log.Add(warn::Err, "Start below terrain - Whoa :o");
    if (a > 0.3f)
        log.Add(warn::Info, "Start far above terrain\n (skip this if on bridge or in pipe), distance: " +
                                FloatToStr(a, 1, 4));
    // Probes points 6, 12, 18, 24 and 30 units along the facing. Their height follows the slope of
    // dir, so a tilted start can trigger these lines over flat ground.
    for (int c = 1; c <= 5; ++c)
    {
        const Ogre::Vector3 q = f.p0 + f.dir * (6.f * float(c));
        if (q.y - in.heights.Height(q.x, q.z) - 0.5f > 0.3f)
            log.Add(warn::Info, "Car " + to_string(c) + " start far above terrain");
    }
}

// One pass counts the points with a radius of 1 or more and finds the one nearest to the start;
// the later tests use both results. Radii between 0 and 1 are warned about and not counted.
void Checkpoints(WarningsLog& log, const SplineRoad& r, const StartFrame& f)
{
    const int n = r.getNumPoints();
    int k = 0, nearest = -1;
    float best = 0.f;
    for (int j = 0; j < n; ++j)
    {
        const SplinePoint& p = r.mP[size_t(j)];
        if (p.chkR > 0.f && p.chkR < 1.f)
            log.Add(warn::Warn,
                    "Too small checkpoint at road point " + to_string(j + 1) + ", chkR = " + FloatToStr(p.chkR, 1, 3));
        if (p.chkR < 1.f) continue;
        ++k;
        const float d2 = p.pos.squaredDistance(f.p0);
        // The nearest < 0 test lets the first checkpoint in whatever best holds; on equal
        // distances the earlier point stays.
        if (nearest < 0 || d2 < best) nearest = j, best = d2;
    }
    if (k == 0) log.Add(warn::Err, "No checkpoints set  (use K,L on some road points)");
    if (k < 3) log.Add(warn::Info, "Too few checkpoints, count " + to_string(k) + " - add more");
    // With no checkpoint the width falls back to 100, so the test below warns for a start box
    // narrower than 140.
    const float w = nearest >= 0 ? r.mP[size_t(nearest)].width : 100.f;
    if (nearest >= 0)
        log.Add(warn::Txt, "Closest road point  width: " + FloatToStr(w, 1, 4) + ",  distance " +
                               FloatToStr(std::sqrt(best), 0, 3));

    const float bz = r.stBox.z, by = r.stBox.y;
    // The box must be at least 8 wide and 1.4 times the road's width: a road 10 wide needs 14.
    if (bz < 8.f || w * 1.4f > bz) log.Add(warn::Warn, "Start  width small " + FloatToStr(bz, 0, 2));
    if (by < 4.5f) log.Add(warn::Warn, "Start  height small " + FloatToStr(by, 0, 2));

    // Roads passes on only roads with 2 or more points, so n is not zero. 6 checkpoints on 40
    // points give 0.15, the "very few" line; 0.2 to 0.4 adds no warning.
    const float ratio = float(k) / float(n);
    log.Add(warn::Txt, "Road points to checkpoints ratio: " + FloatToStr(ratio, 2, 4) + "  = " + to_string(k) + "/" +
                           to_string(n));
    if (ratio < 0.1f) log.Add(warn::Warn, "Extremely low checkpoints ratio (< 0.1), add more");
    else if (ratio < 0.2f) log.Add(warn::Warn, "Very few checkpoints ratio (< 0.2), add more");
    else if (ratio > 0.4f) log.Add(warn::Warn, "High checkpoints ratio (> 0.4), remove not needed");
}

void StartAndChecks(WarningsLog& log, const WarningsInput& in, const SplineRoad& r)
{
    const StartFrame f = StartOf(in.scene);
    const int j1 = FirstCheckIndex(r);
    // Guards the index: the tests that read mP[j1] are reached only when this holds.
    const bool firstSet = j1 >= 0 && j1 < r.getNumPoints();
    if (firstSet && r.mP[size_t(j1)].chkR >= 1.f) StartToFirstCheck(log, r, f, j1);
    StartOnTerrain(log, in, f);
    // A radius from 0.1 up to 1 passes here yet skips the distance lines above; such a point gets
    // the "too small" warning from Checkpoints instead.
    if (!firstSet || r.mP[size_t(j1)].chkR < 0.1f) log.Add(warn::Err, "First checkpoint not set  (use ctrl-0)");
    Checkpoints(log, r, f);
}

// Needs at least one point, since the length is divided by the count: 9000 over 100 points gives
// 90, which is above 85 and warns.
void Lengths(WarningsLog& log, const SplineRoad& r)
{
    const int n = r.getNumPoints();
    const float len = r.st.length, a = len / float(n);
    log.Add(warn::Txt, "Road length: " + FloatToStr(len, 0, 4) + " points to length ratio: " + FloatToStr(a, 2, 4));
    if (a > 85.f)
        log.Add(warn::Warn, "Road points (on average) are very far (ratio > 85)\n (corners could behave sharp and "
                            "straights become not straight).");
    else if (a > 60.f) log.Add(warn::Info, "Road points are far.");
    // Highest count first, so at most one line appears: 250 points with a merge length of 400 are
    // told 600, not 300.
    if (n > 200 && r.mergeLen < 600.f)
        log.Add(warn::Info, "Road has over 200 points, use recommended merge length 600 or more.");
    else if (n > 120 && r.mergeLen < 300.f)
        log.Add(warn::Info, "Road has over 120 points, use recommended merge length 300 or more.");
    else if (n > 50 && r.mergeLen < 80.f)
        log.Add(warn::Info, "Road has over 50 points, use recommended merge length 80 or more.");
}

// Material slots of the road's points, road and pipe apart.
void Materials(const SplineRoad& r, int& roadMtrs, int& pipeMtrs)
{
    // Flags make a slot count once per road however many points use it. The sums add to the
    // caller's totals, so the same slot in two roads counts twice.
    bool road[SplineRoad::MTRs] = {}, pipe[SplineRoad::MTRs] = {};
    // The range test keeps idMtr inside the arrays; points with other values are left out.
    for (const SplinePoint& p : r.mP)
        if (p.idMtr >= 0 && p.idMtr < SplineRoad::MTRs) (p.pipe > 0.f ? pipe : road)[p.idMtr] = true;
    for (int m = 0; m < SplineRoad::MTRs; ++m) roadMtrs += road[m], pipeMtrs += pipe[m];
}
} // namespace

// Skipped roads still use up an index, so the number in a line is the road's position in in.roads.
void Roads(WarningsLog& log, const WarningsInput& in, Points& pts)
{
    int counted = 0, roadMtrs = 0, pipeMtrs = 0;
    for (size_t i = 0; i < in.roads.size(); ++i)
    {
        const SplineRoad& r = *in.roads[i];
        // The later steps divide by the point count and wrap indices with it, so short roads must
        // not reach them.
        if (r.getNumPoints() < 2)
        {
            log.Add(warn::Err, "---- Road: " + to_string(i) + " empty, has < 2 points");
            continue;
        }
        ++counted;
        if (r.type == RoadType::River)
        {
            pts.river = true;
            log.Add(warn::Info, "== River: " + to_string(i));
        }
        else
            log.Add(warn::Info, "~~ Road: " + to_string(i));
        Materials(r, roadMtrs, pipeMtrs);
        // Only the road at index 0 is measured against the start. If it was skipped as too short,
        // no other road takes its place.
        if (i == 0) StartAndChecks(log, in, r);
        Lengths(log, r);
    }
    if (pts.river) log.Add(warn::Info, "HQ, River present :)");
    log.Add(warn::Info, "Roads - count: " + to_string(counted));
    // Rivers are part of this count, roads with fewer than 2 points are not.
    if (counted > 6) log.Add(warn::Warn, "High roads count: " + to_string(counted) + " - not recommended");
    log.Add(warn::Info, "Road materials used: " + to_string(roadMtrs) + " Pipe materials: " + to_string(pipeMtrs));
    if (roadMtrs + pipeMtrs > 8)
        log.Add(warn::Warn, "High Road+Pipe materials used: " + to_string(roadMtrs + pipeMtrs) + " - not recommended");
}
} // namespace warnsteps
