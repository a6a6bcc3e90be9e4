#pragma once
#include "app/PreviewStats.h"
#include <OgreVector3.h>
#include <string>

namespace Ogre
{
class Camera;
class Entity;
class Light;
class Root;
class SceneManager;
class SceneNode;
} // namespace Ogre

// The editor's mesh preview: a scene of its own with one light, one camera and
// at most one model, which turns slowly. A map view renders its camera.
class PreviewScene
{
public:
    PreviewScene() = default;
    ~PreviewScene() { Destroy(); }
    PreviewScene(const PreviewScene&) = delete;
    PreviewScene& operator=(const PreviewScene&) = delete;

    bool Create(Ogre::Root* root, const float* rotSpeed); // rotSpeed: set.prv_rot_speed, outlives this
    void Destroy();
    // Shows one mesh (material: empty keeps the mesh's own), fills the texts and
    // fits the camera. False when nothing could be shown or framed.
    bool Load(const std::string& mesh, const std::string& material);
    void Unload();
    void Update(float dt);

    Ogre::SceneManager* SceneMgr() const { return sceneMgr; }
    Ogre::Camera* Camera() const { return camera; }
    const Ogre::Vector3& MeshSize() const { return meshSize; }
    const PreviewTexts& Texts() const { return texts; }
    bool Shown() const { return item != nullptr; }
    float yaw = 0.f; // radians

private:
    void FitCamera();

    Ogre::Root* root = nullptr;
    const float* rotSpeed = nullptr;
    Ogre::Vector3 meshSize{1, 1, 1};
    PreviewTexts texts;
    Ogre::SceneManager* sceneMgr = nullptr;
    Ogre::Camera* camera = nullptr;
    Ogre::SceneNode* cameraNode = nullptr;
    Ogre::Light* light = nullptr;
    Ogre::SceneNode* lightNode = nullptr;
    Ogre::SceneNode* itemNode = nullptr;
    Ogre::Entity* item = nullptr;
    unsigned made = 0; // item names are never reused
};
