#pragma once
#include <OgreQuaternion.h>
#include <OgreVector.h>
#include <array>

namespace Ogre
{
class Entity;
class SceneManager;
class SceneNode;
} // namespace Ogre

// The boxes that mark what the track author edits: the picked object, emitter, gem,
// field or fluid box, the two start places, a car on the edited start place and on a
// teleport field's target. Made once per scene manager; each frame
// every one is placed or hidden. They carry the editor-marker visibility bit, which
// the preview renders leave out.
class EditCursors
{
public:
    enum Kind
    {
        Object,
        Emitter,
        Collect,
        Field,
        Fluid,
        Start,
        End,
        StartCar,    // on the start place the keys and the mouse edit
        TeleportCar, // on a teleport field's target while it is edited
        Kinds
    };
    static constexpr unsigned MarkerFlag = 4096;

    void Create(Ogre::SceneManager* sm); // "box_obj.mesh", "box_fluids.mesh", "cube.mesh", "car_marker.mesh"
    void Hide(Kind k);
    void Place(Kind k, const Ogre::Vector3& pos, const Ogre::Quaternion& rot, const Ogre::Vector3& scale);
    Ogre::SceneNode* Node(Kind k) const { return nodes[size_t(k)]; }

private:
    std::array<Ogre::SceneNode*, Kinds> nodes{};
};
