#pragma once

namespace Ogre
{
class SceneManager;
class SceneNode;
class Camera;
class Viewport;
}  // namespace Ogre
namespace vl::render
{
struct CameraRec;
}

// The menu's backdrop until tracks load: a lit, textured ground with a few
// turning shapes, drawn by the game's own material systems.
class TestScene
{
public:
    // Shown through the first race view: its camera is placed over the ground.
    void Create(Ogre::SceneManager* sm, const vl::render::CameraRec& view, Ogre::Viewport* viewport);
    void Update(float dt);
    // Clears the scene; the view's camera stays for the races.
    void Destroy();
    Ogre::Camera* GetCamera() const { return camera; }

private:
    Ogre::SceneManager* sm = nullptr;
    Ogre::Camera* camera = nullptr;
    Ogre::SceneNode* spin = nullptr;  // the turning shapes
};
