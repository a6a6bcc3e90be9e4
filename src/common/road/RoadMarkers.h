#pragma once
#include <OgreVector.h>
#include <string>
#include <vector>

namespace Ogre
{
class SceneManager;
class SceneNode;
class Entity;
} // namespace Ogre

// A marker sphere in the scene.
struct RoadMarker
{
    Ogre::SceneNode* node = nullptr;
    Ogre::Entity* it = nullptr;
    void SetPos(const Ogre::Vector3& p);
    void SetVisible(bool visible);
};

// The editor's marker spheres of one road: one per point plus five special ones.
class RoadMarkers
{
public:
    RoadMarkers(Ogre::SceneManager* mgr, const std::string& mesh, float scale);
    ~RoadMarkers(); // destroys all markers
    RoadMarkers(const RoadMarkers&) = delete;
    RoadMarkers& operator=(const RoadMarkers&) = delete;

    void AddPoint(size_t at, const Ogre::Vector3& pos);
    void MovePoint(size_t i, const Ogre::Vector3& pos);
    void DestroyPoints();
    void RemoveLast();
    void PlaceRot(const Ogre::Vector3& pos);
    size_t PointCount() const { return points.size(); }
    Ogre::Vector3 PointPos(size_t i) const;
    void SetPointVisible(size_t i, bool visible);
    void SetPointsVisible(bool visible);
    void ShowNear(const Ogre::Vector3& from, float maxDistSq, bool show);

    // The special markers: the point under the mouse, the active point, its checkpoint, the hit.
    void ShowHover(int i);                  // -1 hides it
    void ShowChosen(int i);                 // -1 hides it with its direction and checkpoint
    void PlaceCheck(const Ogre::Vector3& pos, float diameter);
    void ShowHit(bool visible);
    void PlaceHit(const Ogre::Vector3& pos);
    void HideSpecial();
    int lastHover = -2, lastChosen = -2; // point markers the special ones stand in for

private:
    RoadMarker Make(const std::string& datablock, bool point);
    void Free(RoadMarker& m);
    Ogre::SceneManager* mgr;
    std::string mesh;
    float scale;
    std::vector<RoadMarker> points;
    RoadMarker sel, chosen, rot, hit, check; // special markers
};
