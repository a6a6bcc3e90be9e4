#pragma once
#include <OgreVector.h>
#include <string>
#include <vector>

namespace Ogre
{
class SceneNode;
class Entity;
} // namespace Ogre

// What one mesh of a segment put into the scene. Empty in headless builds.
struct RoadSegSlot
{
    Ogre::SceneNode* node = nullptr; // static child of the root
    Ogre::Entity* it = nullptr;      // the item shown
    Ogre::Entity* it2 = nullptr;     // second item of glass pipes
    std::string mesh;                // base name, e.g. "road.0_0"
    std::string meshV2;              // the mesh the items show (may carry a uniqueness suffix)
};

// The built objects of the segment from one point to the next.
struct RoadSeg
{
    static constexpr int LODs = 4;
    RoadSegSlot road[LODs], wall[LODs], blend[LODs];  // per LOD
    RoadSegSlot preview;                              // editor preview, unused by the game
    std::string sMtrRd, sMtrWall, sMtrB;              // surface, wall and blend materials
    std::vector<Ogre::Vector3> lpos;                  // LOD points of the merge group
    int nTri[LODs] = {0, 0, 0, 0};                    // triangles per LOD
    int mrgLod = 0;                                   // merge-group colour index, 1 or 3
    bool empty = true;                                // no built objects
    bool lodVis[LODs] = {false, false, false, false}; // LODs shown by the last LOD update
    std::vector<size_t> collis;                       // the group's collision objects (RoadCollision ids)
};
