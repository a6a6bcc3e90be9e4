#pragma once
#include <OgreColourValue.h>
#include <OgreVector.h>
#include <cstdint>
#include <string>
#include <vector>

// Vertex lists of one part of a merge group, in renderer axes.
struct RoadVerts
{
    std::vector<Ogre::Vector3> pos, norm; //
    std::vector<Ogre::Vector2> tc;        //
    std::vector<Ogre::ColourValue> clr;   // empty for walls and columns
    // The editor's data of a level 0 surface vertex, the map views' colours: height over
    // the ground (x), pipe (y), flatness (z), closeness to the ground (w).
    std::vector<Ogre::ColourValue> ed;
    void Clear() { pos.clear(), norm.clear(), tc.clear(), clr.clear(), ed.clear(); }
};

// Flags of the segment being built (the last one of a group when it ends).
struct RoadSegFlags
{
    int seg = 0, next = 0, prev = 0; // point indices
    int mtrSlot = 0;                 // max(idMtr, 0)
    int wallSel = 0;                 // idWall, -1 for rivers
    bool onTer = false;              // both points on the terrain
    bool isPipe = false;             //
    bool hasBlend = false;           // material changes at the next point
    bool hasRoad = false;            // idMtr >= 0
    bool equalSteps = true;          // both points have the same width steps
    bool wallStartClosed = false, wallEndClosed = false, prevWallStartClosed = false;
    std::string mtrRoad, mtrBlend; // materials
};

// Merge buffers: the geometry of one merge group at one LOD.
struct RoadGroup
{
    RoadVerts surf, blend, wall, col;  //
    std::vector<Ogre::Vector3> lodPts; // LOD 0 only
    std::vector<int> rowSteps;         // width steps of each surface row
    int surfRows = 0, wallRows = 0, colCount = 0, blendRows = 0;
    void Clear()
    {
        surf.Clear(), blend.Clear(), wall.Clear(), col.Clear();
        lodPts.clear(), rowSteps.clear();
        surfRows = wallRows = colCount = blendRows = 0;
    }
};

// Triangle lists of a finished group; collision triangles are positions (renderer axes).
struct RoadGroupTris
{
    std::vector<uint32_t> surf, blend, wall, col; //
    std::vector<Ogre::Vector3> collis;            // surface and columns, skirts left out
    std::vector<Ogre::Vector3> wallCollis;        // walls
    int nTri = 0;                                 // drawn triangles of this LOD
};

// Triangles of a group. colN: column sides; wallAll: all wall faces collide, not only the inner two;
// columns get triangles at LOD 0 only; collision: fill the collision lists.
void MakeGroupTris(const RoadGroup& g, const RoadSegFlags& f, int colN, bool wallAll, bool lod0,
                   bool collision, RoadGroupTris& out);
