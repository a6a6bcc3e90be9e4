#pragma once
#include <OgreColourValue.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

// The arithmetic of the HUD's 3D markers, apart from the renderer.
namespace HudArrowMath
{
// Turn of the unit z axis to the horizontal direction away from the target
// (the arrow mesh points along -z of it); false when the direction is degenerate.
bool CheckpointRotation(const Ogre::Vector3& checkpoint, const Ogre::Vector3& carPos, Ogre::Quaternion& out);
// Agreement of the arrow with the view, 0 opposite .. 1 the same way.
float ViewAgreement(const Ogre::Quaternion& arrow, const Ogre::Quaternion& camera);
// Red when the checkpoint is behind, green ahead.
Ogre::ColourValue ArrowDiffuse(float agreement);
Ogre::ColourValue ArrowSpecular(float agreement);

// A cup flying in: its distance in front of the camera this frame, and the next fly-in.
float CupDistance(float flyIn);
float CupFlyIn(float flyIn, float dt);

// Node scale of a collectible arrow by its distance (bigger when near).
Ogre::Vector3 CollectArrowScale(float distance, float scale);
// Node scale of a checkpoint arrow from "hud_size.arrow".
Ogre::Vector3 CheckArrowScale(float sizeArrow);
// Where a collectible arrow points from: 1 m over the car, or in the in-car view
// back 0.3 along the car node's y axis and 9 along its x axis, which is up and ahead
// of the windscreen (the node's -x is the car's nose, its -y its roof). away: from
// the gem to the car, taken before the in-car shift.
struct CollectFrom
{
    Ogre::Vector3 pos, away;
};
CollectFrom CollectArrowFrom(const Ogre::Vector3& carPos, const Ogre::Quaternion& carRot, bool inCar,
                             const Ogre::Vector3& target);
} // namespace HudArrowMath
