// The editor's edits of point fields, and choosing and selecting points.
#include "common/road/RoadMarkers.h"
#include "common/road/SplineRoad.h"
#include <algorithm>
#include <cassert>
#include <cmath>

namespace
{
// What EditTarget does after changing the active point; edits of the selection or the template
// ignore it.
enum FollowUp
{
    None,    // the active point needs nothing more
    Request, // a rebuild from it
    Touch    // re-snapped, its marker moved, a rebuild from it
};

// The next multiple of snap in the direction of d, or a free turn by d.
float SnapAngle(float a, float d, float snap)
{
    // Without a snap step the turn is free, and the division below is avoided. An angle already on
    // a multiple moves one whole step: 10 with snap 5 gives trunc(2 + 1) * 5 = 15.
    if (snap == 0.f) return a + d;
    return std::trunc(a / snap + (d > 0.f ? 1.f : -1.f)) * snap;
}
} // namespace

// The selection, else the template with no point active, else the active point.
template <class F> void SplineRoad::EditTarget(F change, int followUp)
{
    const int n = getNumPoints();
    if (!selection.empty())
    {
        // Indices outside the current points are skipped.
        for (int i : selection)
            if (i >= 0 && i < n) change(mP[size_t(i)]);
        // A selection edit is just flagged here; no rebuild is requested.
        selectionEdited = true;
        return;
    }
    if (activePoint < 0)
    {
        change(templatePoint);
        return;
    }
    if (activePoint >= n) return;
    change(mP[size_t(activePoint)]);
    // A move by zero leaves the point where it is but runs the re-snap, marker and rebuild steps.
    if (followUp == Request) RequestRebuild(false);
    else if (followUp == Touch) MoveSelected(Ogre::Vector3::ZERO);
}

void SplineRoad::AddPipe(float d)
{
    EditTarget([d](SplinePoint& p) { p.pipe = std::clamp(p.pipe + d, 0.f, 1.f); }, Request);
}

void SplineRoad::AddWidth(float d)
{
    EditTarget([d](SplinePoint& p) { p.width += d; }, Request);
}

// A selection is turned as a group about one axis, instead of changing its points' own yaw. With a
// snap step, just the sign of d counts there. The template takes d without snapping.
void SplineRoad::AddYaw(float d, float snap, bool aroundZ)
{
    if (!selection.empty())
    {
        const float a = snap != 0.f ? (d > 0.f ? snap : -snap) : d;
        RotateSelected(a, aroundZ ? Ogre::Vector3::UNIT_Z : Ogre::Vector3::UNIT_Y, aroundZ ? 2 : 1);
        return;
    }
    if (activePoint < 0)
    {
        templatePoint.aYaw += d;
        return;
    }
    EditTarget([&](SplinePoint& p) { p.aYaw = SnapAngle(p.aYaw, d, snap); }, Request);
}

void SplineRoad::AddRoll(float d, float snap)
{
    // With a selection the same control scales the group: d = 5 passes 0.1.
    if (!selection.empty())
    {
        ScaleSelected(d * 0.02f);
        selectionEdited = true;
        return;
    }
    if (activePoint < 0)
    {
        templatePoint.aRoll += d;
        return;
    }
    EditTarget([&](SplinePoint& p) { p.aRoll = SnapAngle(p.aRoll, d, snap); }, Request);
}

void SplineRoad::ResetAngles()
{
    EditTarget([](SplinePoint& p) { p.aYaw = p.aRoll = 0.f; }, Touch);
}

void SplineRoad::AddAngleType(int d)
{
    // Stops at both ends of the range, unlike the loop kind, which wraps.
    EditTarget([d](SplinePoint& p) { p.aType = AngleType(std::clamp(int(p.aType) + d, 0, 2)); }, Touch);
}

void SplineRoad::AddLoopKind(int d)
{
    // EditTarget sets the flag for any selection edit, so its old value is kept and put back.
    const bool edited = selectionEdited;
    // Wraps within 0 to 8 in both directions: 0 with d = -1 gives -1, then 8.
    EditTarget([d](SplinePoint& p) { p.loop = ((p.loop + d) % 9 + 9) % 9; }, None);
    selectionEdited = edited; // loop kinds change no geometry
}

void SplineRoad::AddMaterial(int d)
{
    // The lowest value is -1, one below the first material slot.
    EditTarget([d](SplinePoint& p) { p.idMtr = std::clamp(p.idMtr + d, -1, MTRs - 1); }, Touch);
}

void SplineRoad::AddWall(int d)
{
    EditTarget([d](SplinePoint& p) { p.idWall = std::clamp(p.idWall + d, -1, MTRs - 1); }, Touch);
}

void SplineRoad::ToggleColumns()
{
    EditTarget([](SplinePoint& p) { p.cols = p.cols > 0 ? 0 : 1; }, Touch);
}

void SplineRoad::ToggleOnPipe(bool small)
{
    // small matters just when switching on; any nonzero value switches back to 0.
    EditTarget([small](SplinePoint& p) { p.onPipe = p.onPipe == 0 ? (small ? 1 : 2) : 0; }, Touch);
}

void SplineRoad::ToggleOnTer()
{
    // Noted first because EditTarget is told to do nothing more: the re-snap is needed just when
    // the active point has been switched onto the terrain.
    const bool onActive = selection.empty() && activePoint >= 0 && activePoint < getNumPoints();
    EditTarget([](SplinePoint& p) { p.onTer = !p.onTer; }, None);
    if (onActive && mP[size_t(activePoint)].onTer) MoveSelected(Ogre::Vector3::ZERO);
}

void SplineRoad::ToggleNot()
{
    const bool edited = selectionEdited;
    EditTarget([](SplinePoint& p) { p.notReal = !p.notReal; }, None);
    selectionEdited = edited; // only the statistics read it
}

void SplineRoad::ToggleMerge()
{
    merge = !merge;
    RequestRebuild(true);
}

// With nothing hovered this can also leave no point active.
void SplineRoad::ChooseHovered() { activePoint = hoverPoint; }

void SplineRoad::ChooseFirst()
{
    if (!mP.empty()) activePoint = 0;
}

void SplineRoad::ChooseLast()
{
    if (!mP.empty()) activePoint = getNumPoints() - 1;
}

void SplineRoad::ChooseNext()
{
    const int n = getNumPoints();
    // From no active point (-1) this goes to 0, and from the last point back to 0.
    if (n > 0) activePoint = ((activePoint + 1) % n + n) % n;
}

void SplineRoad::ChoosePrev()
{
    const int n = getNumPoints();
    if (n > 0) activePoint = ((activePoint + n - 1) % n + n) % n;
}

void SplineRoad::SelectToggle()
{
    // The active point goes before the hovered one.
    const int i = activePoint >= 0 ? activePoint : hoverPoint;
    if (i < 0 || i >= getNumPoints()) return;
    // erase returns 0 when the point wasn't selected, and it is then added.
    if (!selection.erase(i)) selection.insert(i);
}

void SplineRoad::SelectAll()
{
    selection.clear();
    for (int i = 0; i < getNumPoints(); ++i) selection.insert(i);
}

void SplineRoad::SelectClear() { selection.clear(); }

void SplineRoad::CopyToTemplate()
{
    // Copies the whole point, so later edits of the template don't touch the road.
    if (activePoint >= 0 && activePoint < getNumPoints()) templatePoint = mP[size_t(activePoint)];
}
