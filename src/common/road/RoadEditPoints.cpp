// The editor's edits of point positions: moves, turns, spreads, reversal, copy, paste
// and deletion, and the checkpoint radius.
#include "common/road/RoadMarkers.h"
#include "common/road/SplineRoad.h"
#include <OgreMatrix3.h>
#include <OgreQuaternion.h>
#include <algorithm>
#include <cassert>

std::vector<SplinePoint>& SplineRoad::CopiedPoints()
{
    static std::vector<SplinePoint> copied; // lives for the run: copies go from road to road
    return copied;
}

// A point on the terrain ignores the given height, so turning or scaling it through PlaceSnapped
// can't lift it off the ground; other points keep at.y.
float SplineRoad::SnappedY(const SplinePoint& p, const Ogre::Vector3& at) const
{
    return p.onTer ? TerrainHeightAt(at) + heightOfs : at.y;
}

void SplineRoad::PlaceSnapped(int i, const Ogre::Vector3& p)
{
    assert(i >= 0 && i < getNumPoints());
    Ogre::Vector3 q = p;
    q.y = SnappedY(mP[size_t(i)], p);
    SetPos(i, q);
    if (markers) markers->MovePoint(size_t(i), q);
}

// The selection comes first, then the chosen point, and with neither the template, which only
// moves in height. A selection edit sets selectionEdited instead of asking for a rebuild here.
void SplineRoad::MoveSelected(const Ogre::Vector3& v)
{
    const int n = getNumPoints();
    if (!selection.empty())
    {
        for (int i : selection)
            if (i >= 0 && i < n) MovePoint(i, v);
        selectionEdited = true;
    }
    else if (activePoint >= 0 && activePoint < n)
    {
        MovePoint(activePoint, v);
        RequestRebuild(false);
    }
    else if (activePoint < 0)
        templatePoint.pos.y += v.y;
}

void SplineRoad::RotateSelected(float angle, const Ogre::Vector3& axis, int kind)
{
    const int n = getNumPoints();
    if (selection.empty()) return;
    Ogre::Vector3 pivot = Ogre::Vector3::ZERO;
    if (activePoint >= 0 && activePoint < n) pivot = mP[size_t(activePoint)].pos;
    else
    {
        int k = 0;
        for (int i : selection)
            if (i < n) pivot += mP[size_t(i)].pos, ++k;
        if (k == 0) return;
        pivot /= float(k);
    }
    Ogre::Matrix3 R;
    Ogre::Quaternion(Ogre::Degree(angle), axis).ToRotationMatrix(R);
    for (int i : selection)
    {
        if (i >= n) continue;
        SplinePoint& p = mP[size_t(i)];
        // The argument is worked out from the old p.pos before PlaceSnapped writes the new one.
        // Points on the terrain turn in x and z and then take the ground's height there.
        PlaceSnapped(i, pivot + R * (p.pos - pivot));
        if (kind == 1) p.aYaw -= angle;
        else if (kind == 2) p.aRoll -= angle;
    }
    selectionEdited = true;
}

void SplineRoad::ScaleSelected(float step)
{
    const int n = getNumPoints();
    const Ogre::Vector3 pivot =
        activePoint >= 0 && activePoint < n ? mP[size_t(activePoint)].pos : Ogre::Vector3::ZERO;
    for (int i : selection)
        if (i < n) PlaceSnapped(i, pivot + (mP[size_t(i)].pos - pivot) * (1.f + step));
}

void SplineRoad::ScalePoint(int i, float kxz, float ky)
{
    if (i < 0 || i >= getNumPoints()) return;
    Ogre::Vector3 p = mP[size_t(i)].pos;
    // A factor of 0 means leave this axis alone, not collapse it.
    if (kxz != 0.f) p.x *= kxz, p.z *= kxz;
    if (ky != 0.f) p.y *= ky;
    PlaceSnapped(i, p);
}

void SplineRoad::ReverseSelected()
{
    const int n = getNumPoints();
    std::vector<int> idx;
    for (int i : selection)
        if (i < n) idx.push_back(i);
    if (idx.empty()) return;
    std::vector<SplinePoint> copy;
    // Sources are copied before the first write, as the same slots are read and written. Indices
    // 2, 3, 5 get the old points 5, 3, 2, with all their properties going along.
    for (int i : idx) copy.push_back(mP[size_t(i)]);
    const size_t k = idx.size();
    for (size_t j = 0; j < k; ++j)
    {
        SplinePoint& p = mP[size_t(idx[j])];
        p = copy[k - 1 - j];
        // The road now runs through the point the other way, so its roll changes sign, and a
        // manual yaw turns half round: 270 becomes 450, then 90.
        p.aRoll = -p.aRoll;
        if (p.aType == AngleType::Manual)
        {
            p.aYaw += 180.f;
            if (p.aYaw > 360.f) p.aYaw -= 360.f;
        }
    }
    RecalcTangents();
    RequestRebuild(true);
}

void SplineRoad::SnapToTerrain()
{
    for (int i = 0; i < getNumPoints(); ++i)
        if (mP[size_t(i)].onTer) PlaceSnapped(i, mP[size_t(i)].pos);
        else if (markers) markers->MovePoint(size_t(i), mP[size_t(i)].pos);
}

bool SplineRoad::CopySelected()
{
    const int n = getNumPoints();
    if (selection.empty()) return false;
    auto& copied = CopiedPoints();
    copied.clear();
    for (int i : selection)
        if (i < n) copied.push_back(mP[size_t(i)]);
    return true;
}

void SplineRoad::Paste(bool turn)
{
    const auto copied = CopiedPoints(); // a copy: pasting may not change what it reads
    if (!hitValid || activePoint < 0 || activePoint >= getNumPoints() || copied.empty()) return;
    float cx = 0.f, cz = 0.f;
    for (const SplinePoint& p : copied) cx += p.pos.x, cz += p.pos.z;
    cx /= float(copied.size()), cz /= float(copied.size());
    selection.clear();
    for (const SplinePoint& c : copied)
    {
        templatePoint = c;
        // The centre of the copies in x and z lands on hitPos: x of 10 and 20 has centre 15, so a
        // hit at 100 gives 95 and 105. Heights aren't centred; the hit's height is added to each.
        templatePoint.pos += Ogre::Vector3(hitPos.x - cx, hitPos.y, hitPos.z - cz);
        Insert(1);
        selection.insert(activePoint);
    }
    if (turn) RotateSelected(180.f, Ogre::Vector3::UNIT_Y, 1);
    RequestRebuild(true);
}

// Removes one point with its segment and its place in the selection. Tangents,
// UpdatePointsOnTerrain, the rebuild and the range of activePoint are left to the caller, so
// DeleteSelected handles them once for all its points.
void SplineRoad::EraseAt(int a)
{
    assert(a >= 0 && a < getNumPoints());
    if (a < int(vSegs.size()))
    {
        DestroySeg(a);
        vSegs.erase(vSegs.begin() + a);
    }
    if (markers)
    {
        markers->RemoveLast();
        markers->lastChosen = 0;
    }
    mP.erase(mP.begin() + a);
    // Later selected points move down one: the selection keeps naming the same points.
    std::set<int> kept;
    for (int i : selection)
        if (i < a) kept.insert(i);
        else if (i > a) kept.insert(i - 1);
    selection.swap(kept);
    if (hoverPoint == a) hoverPoint = -1;
    else if (hoverPoint > a) --hoverPoint;
}

void SplineRoad::DeleteChosen()
{
    if (activePoint < 0 || activePoint >= getNumPoints()) return;
    EraseAt(activePoint);
    // Deleting the last point chooses the one before it; deleting the only point gives -1, no
    // choice.
    activePoint = std::min(activePoint, getNumPoints() - 1);
    RecalcTangents();
    UpdatePointsOnTerrain();
    RequestRebuild(false);
}

void SplineRoad::DeleteSelected()
{
    if (selection.empty()) return;
    // A copy, as EraseAt changes the selection while this runs. Highest first keeps the indices
    // still to come valid: with 2 and 5, erasing 2 first would turn 5 into 4.
    const std::vector<int> del(selection.rbegin(), selection.rend()); // highest first
    for (int i : del)
        if (i >= 0 && i < getNumPoints())
        {
            activePoint = i;
            EraseAt(i);
        }
    activePoint = std::min(activePoint, getNumPoints() - 1);
    selection.clear();
    RecalcTangents();
    UpdatePointsOnTerrain();
    RequestRebuild(true);
}

void SplineRoad::AddCheckRadius(float d, bool free)
{
    const int n = getNumPoints();
    if (activePoint < 0 || activePoint >= n) return;
    SplinePoint& p = mP[size_t(activePoint)];
    p.chkR = std::max(p.chkR + d, 0.f);
    if (free) return;
    // Radii between 0 and 1 are skipped: a step of 0.1 from 0 lands on 1, and a step of -0.1 from
    // 1 lands on 0.
    if (d < 0.f && p.chkR < 1.f) p.chkR = 0.f;
    else if (d > 0.f && p.chkR < 1.f) p.chkR = 1.f;
    if (n < 2) return;
    const SplinePoint& nx = mP[size_t((activePoint + 1) % n)];
    const SplinePoint& pv = mP[size_t((activePoint + n - 1) % n)];
    // In a pipe, or with this point or a neighbour off the terrain, a step leads to either 0 or 1;
    // elsewhere growth stops at 2.5.
    const bool restricted = p.pipe > 0.5f || !p.onTer || !nx.onTer || !pv.onTer;
    if (restricted)
    {
        if (d > 0.f) p.chkR = 1.f;
        else if (d < 0.f) p.chkR = 0.f;
    }
    else if (d > 0.f && p.chkR > 2.5f)
        p.chkR = 2.5f;
}

void SplineRoad::SetFirstCheckpoint()
{
    // Only a point with a checkpoint radius can be first. Clearing the flag everywhere keeps it on
    // a single point, since SaveText writes one index.
    if (activePoint < 0 || activePoint >= getNumPoints() || mP[size_t(activePoint)].chkR < 0.5f) return;
    for (SplinePoint& p : mP) p.chk1st = false;
    mP[size_t(activePoint)].chk1st = true;
}
