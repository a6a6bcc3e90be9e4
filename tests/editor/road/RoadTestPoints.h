#pragma once
// A road point as the tests add them: 8 m wide, off the terrain, after the last point.
#include "common/road/SplineRoad.h"

inline void AddPoint(SplineRoad& r, const Ogre::Vector3& p)
{
    r.templatePoint = SplinePoint{};
    r.templatePoint.pos = p;
    r.templatePoint.onTer = false;
    r.templatePoint.width = 8.f;
    r.Insert(3);
}
