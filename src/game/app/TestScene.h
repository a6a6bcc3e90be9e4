#pragma once

namespace Ogre
{
class SceneManager;
class SceneNode;
class RenderWindow;
class Camera;
class Viewport;
}  // namespace Ogre

// The menu's backdrop until tracks load: a lit, textured ground with a few
// turning shapes, drawn by the game's own material systems.
class TestScene
{
public:
    // Makes the camera and the full-window viewport under the GUI.
    void Create(Ogre::SceneManager* sm, Ogre::RenderWindow* window);
    void Update(float dt);
    void Destroy();
    Ogre::Camera* GetCamera() const { return camera; }

private:
    Ogre::SceneManager* sm = nullptr;
    Ogre::Camera* camera = nullptr;
    Ogre::Viewport* viewport = nullptr;
    Ogre::RenderWindow* window = nullptr;
    Ogre::SceneNode* spin = nullptr;  // the turning shapes
};
