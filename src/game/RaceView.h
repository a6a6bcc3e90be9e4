#pragma once
#include "render/Views.h"

namespace Ogre
{
class RenderWindow;
class SceneManager;
class Viewport;
}  // namespace Ogre

// The race's one camera and its full-window viewport under the GUI, until the
// split-screen views take over; the first car's follow camera moves it.
class RaceView
{
public:
    void Create(Ogre::SceneManager* sm, Ogre::RenderWindow* window);
    void Destroy();  // before the scene manager is cleared
    void UpdateAspect();
    vl::render::CameraRec* Camera() { return rec.cam ? &rec : nullptr; }

private:
    Ogre::SceneManager* sm = nullptr;
    Ogre::RenderWindow* window = nullptr;
    Ogre::Viewport* viewport = nullptr;
    vl::render::CameraRec rec;
};
