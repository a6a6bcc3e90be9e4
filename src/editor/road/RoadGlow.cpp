/*
 * Carries the road's selection into the renderer by setting the flag of each filled segment, on or
 * off, on the first sub-entity of its visible levels. Writing the off state too is what takes the
 * glow from a deselected segment.
 */
#include "road/RoadGlow.h"
#include "common/road/SplineRoad.h"
#include "render/SelectionGlow.h"
#include <OgreEntity.h>
#include <OgreSubEntity.h>

void UpdateRoadGlow(SplineRoad& road, bool firstLevelOnly)
{
    for (size_t i = 0; i < road.vSegs.size(); ++i)
    {
        RoadSeg& rs = road.vSegs[i];
        if (rs.empty) continue;
        const int seg = int(i);
        const bool selected = !firstLevelOnly && (road.selection.count(seg) > 0 ||
                                                  (road.selection.empty() && seg == road.activePoint));
        // a hidden level keeps its glow until it is shown again
        for (int j = 0; j < RoadSeg::LODs; ++j)
            if (rs.lodVis[j] && rs.road[j].it && rs.road[j].it->getNumSubEntities() > 0)
                vl::render::SetRenderableSelected(rs.road[j].it->getSubEntity(0), selected);
    }
}
