#pragma once
#include <OgreColourValue.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>
#include <mutex>
#include <string>

namespace Ogre
{
class SceneManager;
class SceneNode;
class Entity;
class Camera;
} // namespace Ogre

// A 3D marker of the HUD: a player's checkpoint arrow in front of the camera,
// a collectible arrow over the car, or a trophy cup. The checkpoint direction
// is worked out on the simulation thread and only handed over: the renderer
// (node, material colour) is touched on the main thread alone.
class HudArrow
{
public:
    HudArrow() = default;
    HudArrow(const HudArrow&) = delete;
    HudArrow& operator=(const HudArrow&) = delete;

    // Empty mesh: "arrow.mesh" with material "Arrow" + index. cupSize > 0: a hidden cup.
    void Create(Ogre::SceneManager* mgr, float sizeArrow, bool showArrow, int index, float cupSize,
                const std::string& mesh = "", const std::string& material = "",
                Ogre::SceneNode* parentNode = nullptr);
    void Destroy(Ogre::SceneManager* mgr);
    void Show();
    void Hide();
    void Unhide(); // visible again, without a cup's fly-in
    void SetVisible(bool visible); // with its children, no fly-in
    void SetScale(const Ogre::Vector3& scale);
    bool Exists() const { return node != nullptr; }

    // Simulation thread, each step: toward the next checkpoint (or the lap's end).
    void UpdateChkDir(const Ogre::Vector3& checkpoint, const Ogre::Vector3& carPos, bool lapStart,
                      const Ogre::Quaternion& cameraOrientation);
    // Main thread, each frame.
    void UpdateChkArrow(const Ogre::Camera* cam, bool carWasReset, float dt);
    // carRot and inCar: the car's orientation and whether its camera is the in-car view.
    void UpdateCollectArrow(const Ogre::Vector3& carPos, const Ogre::Quaternion& carRot, bool inCar,
                            const Ogre::Vector3& target, float scale);
    void UpdateCup(const Ogre::Camera* cam, float dt);

    float FlyIn() const { return flyIn; }
    Ogre::Quaternion TargetRot() const;

private:
    int index = 0;
    std::mutex lock; // guards the three rotations and the colour
    Ogre::Quaternion startRot, targetRot, shownRot;
    Ogre::ColourValue diffuse{0, 0.8f, 0, 1}, specular{0, 0.3f, 0, 1};
    bool colourChanged = false;
    float flyIn = 0, spinAngle = 0;
    std::string materialName;
    Ogre::Entity* item = nullptr;
    Ogre::SceneNode* parent = nullptr;
    Ogre::SceneNode* node = nullptr;
    bool ownParent = false;
};
