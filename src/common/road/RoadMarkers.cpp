/*
 * Keeps an editor's spheres in the scene: a list with one marker per road point, and five special
 * ones made hidden at construction. Hovering or choosing a point hides its own marker and puts a
 * special one in its place with the same position and scale. The index of the replaced marker is
 * remembered in lastHover or lastChosen, and nothing here shows that marker again. Markers are
 * plain pointer pairs that can be copied freely, so the scene objects are released only through
 * Free.
 */
#include "common/road/RoadMarkers.h"
#include "common/road/RoadOgre.h"
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <cassert>

void RoadMarker::SetPos(const Ogre::Vector3& p)
{
    if (node) node->setPosition(p), node->_updateBounds();
}

RoadMarkers::RoadMarkers(Ogre::SceneManager* m, const std::string& meshName, float s)
    : mgr(m), mesh(meshName), scale(s)
{
    assert(mgr && !mesh.empty());
    sel = Make("sphere_sel", false), chosen = Make("sphere_chosen", false);
    rot = Make("sphere_rot", false), hit = Make("sphere_hit", false), check = Make("sphere_check", false);
    hit.node->setScale(Ogre::Vector3(0.8f * scale));
    rot.node->setScale(Ogre::Vector3(1.8f * scale));
    check.it->setRenderQueueGroup(RenderQueueFor(220));
}

RoadMarkers::~RoadMarkers()
{
    DestroyPoints();
    for (RoadMarker* m : {&sel, &chosen, &rot, &hit, &check}) Free(*m);
}

// A missing material is no error: the entity then keeps the one its mesh brings. Point markers
// start visible, special ones hidden.
RoadMarker RoadMarkers::Make(const std::string& datablock, bool point)
{
    RoadMarker m;
    m.it = mgr->createEntity(UniqueEntityName("marker"), mesh);
    if (RoadMaterialExists(datablock)) m.it->setMaterialName(datablock);
    m.it->setCastShadows(false);
    m.it->setVisibilityFlags(4096);
    m.node = mgr->getRootSceneNode()->createChildSceneNode();
    m.node->attachObject(m.it);
    if (!point) m.node->setVisible(false);
    return m;
}

void RoadMarkers::Free(RoadMarker& m)
{
    if (m.it) mgr->destroyEntity(m.it);
    if (m.node) mgr->destroySceneNode(m.node);
    // Clearing the pointers makes a second Free of the same marker do nothing.
    m = RoadMarker{};
}

void RoadMarkers::AddPoint(size_t at, const Ogre::Vector3& pos)
{
    assert(at <= points.size());
    RoadMarker m = Make("sphere_norm", true);
    m.node->setPosition(pos);
    m.node->setScale(Ogre::Vector3(scale));
    // Markers from this index on move up by one, so the caller must insert the road point at the
    // same index. An index equal to the count appends.
    points.insert(points.begin() + at, m);
}

void RoadMarkers::MovePoint(size_t i, const Ogre::Vector3& pos)
{
    if (i < points.size()) points[i].SetPos(pos);
}

void RoadMarkers::DestroyPoints()
{
    for (auto& m : points) Free(m);
    points.clear();
}

void RoadMarker::SetVisible(bool visible)
{
    if (node) node->setVisible(visible, true);
}

void RoadMarkers::RemoveLast()
{
    if (points.empty()) return;
    const int last = int(points.size()) - 1;
    // Forget the index before the marker goes, as it would otherwise name a point that no longer
    // exists. -2 matches no point.
    if (lastChosen == last) lastChosen = -2;
    if (lastHover == last) lastHover = -2;
    Free(points.back());
    points.pop_back();
}

Ogre::Vector3 RoadMarkers::PointPos(size_t i) const
{
    return i < points.size() && points[i].node ? points[i].node->getPosition() : Ogre::Vector3::ZERO;
}

void RoadMarkers::SetPointVisible(size_t i, bool visible)
{
    if (i < points.size()) points[i].SetVisible(visible);
}

void RoadMarkers::SetPointsVisible(bool visible)
{
    for (auto& m : points) m.SetVisible(visible);
}

void RoadMarkers::ShowNear(const Ogre::Vector3& from, float maxDistSq, bool show)
{
    // Compares squared distances, so the limit must be squared too: 100 shows markers nearer than
    // 10. With show false every marker is hidden.
    for (auto& m : points)
        if (m.node) m.SetVisible(show && from.squaredDistance(m.node->getPosition()) < maxDistSq);
}

void RoadMarkers::ShowHover(int i)
{
    if (i < 0 || i >= int(points.size()))
    {
        // lastHover is kept here, so the owner can still find the marker that was hidden.
        sel.SetVisible(false);
        return;
    }
    points[size_t(i)].SetVisible(false);
    sel.node->setPosition(points[size_t(i)].node->getPosition());
    sel.node->setScale(points[size_t(i)].node->getScale());
    sel.SetVisible(true);
    lastHover = i;
}

void RoadMarkers::ShowChosen(int i)
{
    if (i < 0 || i >= int(points.size()))
    {
        for (RoadMarker* m : {&chosen, &rot, &check}) m->SetVisible(false);
        return;
    }
    points[size_t(i)].SetVisible(false);
    chosen.node->setPosition(points[size_t(i)].node->getPosition());
    chosen.node->setScale(points[size_t(i)].node->getScale());
    chosen.SetVisible(true);
    // The direction marker appears where PlaceRot last put it. The checkpoint sphere is not shown
    // here, only by PlaceCheck.
    rot.SetVisible(true);
    lastChosen = i;
}

void RoadMarkers::PlaceCheck(const Ogre::Vector3& pos, float diameter)
{
    check.node->setPosition(pos);
    check.node->setScale(Ogre::Vector3(diameter));
    check.SetVisible(true);
}

void RoadMarkers::ShowHit(bool visible) { hit.SetVisible(visible); }

void RoadMarkers::PlaceHit(const Ogre::Vector3& pos) { hit.node->setPosition(pos); }

void RoadMarkers::HideSpecial()
{
    for (RoadMarker* m : {&sel, &chosen, &rot, &hit, &check}) m->SetVisible(false);
}

void RoadMarkers::PlaceRot(const Ogre::Vector3& pos)
{
    rot.node->setPosition(pos);
    rot.node->setScale(Ogre::Vector3(1.8f * scale));
}
