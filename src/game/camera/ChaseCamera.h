#pragma once
#include "game/camera/CameraView.h"
#include <OgreQuaternion.h>
#include <array>
#include <mutex>
#include <string>
#include <vector>

class Settings;
class PhysicsWorld;
class btCollisionObject;
namespace vl::render
{
struct CameraRec;
}
namespace vl
{
struct CarPose;
}

// The follow camera of one player's car. Update runs on the simulation
// thread once per tick; Apply, the view changes and the mouse on the main
// thread. The view state is guarded by `viewMutex`.
class ChaseCamera
{
public:
    ChaseCamera(vl::render::CameraRec* rec, Settings* settings);

    bool LoadCameras();                         // the game data's "cars/cameras.xml"
    bool LoadCameras(const std::string& path);  // always true; no views: the fallback
    void SetViewIndex(int i);
    void Next(bool back, bool mainOnly);
    void ApplyView();
    void SetFirstUpdate();
    void Update(float dt, const vl::CarPose& pose, vl::CarPose* out, const PhysicsWorld* world, bool bounceOn,
                bool sphere, bool lightBounce);
    void Apply(const vl::CarPose& pose) const;

    // Mouse edits of the current view and the help text.
    void MouseMove(bool left, bool right, bool middle, bool shift, float xrel, float yrel, float wheel);
    void BuildInfoFormats();                             // from "#{CamInfoStrings}"
    void BuildInfoFormats(const std::string& translated); // comma-separated labels
    static std::string InfoLabels(const std::string& replaced); // the labels a tag lookup gave; English when none
    bool UpdateInfoText(float dt);

    // Copies the title and clears its flag (the HUD); false when unchanged.
    bool TakeTitle(std::string& out);
    int GetViewIndex() const;
    int GetViewType() const;
    CameraView GetCurView() const;

    Settings* settings;
    vl::render::CameraRec* cameraRec;
    const btCollisionObject* ignoreBody = nullptr; // the car's own body, skipped by every ray

    Ogre::Vector3 lookAt = Ogre::Vector3::ZERO;
    Ogre::Quaternion yawRot = Ogre::Quaternion::IDENTITY;
    float arenaPitch = 0.f, arenaYaw = 0.f, tilt = 0.f;
    Ogre::Vector3 lastPos = Ogre::Vector3::ZERO;
    Ogre::Quaternion lastRot = Ogre::Quaternion::IDENTITY;
    float pullIn = 0.f;
    float infoTimer = 0.f;
    char infoText[512] = {};
    std::string title;
    bool titleChanged = false;
    std::array<std::string, CAM_ALL> infoFormats;
    CameraView curView, previewView;
    int viewCount = 0, viewIndex = 0;
    std::vector<CameraView> views;
    bool firstUpdate = true;
    int updateCount = 0;

    mutable std::recursive_mutex viewMutex;

private:
    float GroundTilt(const vl::CarPose& pose, float heading, const PhysicsWorld* world) const;
    void LogPlacedAfresh(const vl::CarPose& out) const;
    float PullInRay(const Ogre::Vector3& from, const Ogre::Vector3& dir, float len, const PhysicsWorld* world) const;
};
