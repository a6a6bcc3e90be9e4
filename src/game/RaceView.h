#pragma once
#include "render/Views.h"
#include <memory>

class Settings;
namespace Ogre
{
class RenderWindow;
class SceneManager;
}  // namespace Ogre
namespace MyGUI
{
class OgrePlatform;
}

// The race's player views: one viewport and camera per local player, placed
// by the split-screen rectangles, and the full-window viewport on top where
// the GUI and the HUD draw. Each car's follow camera moves its player's camera.
class RaceView
{
public:
    // gui may be null (before MyGUI starts); it is pointed at the top viewport.
    void Create(Ogre::SceneManager* sm, Ogre::RenderWindow* window, const Settings& s, MyGUI::OgrePlatform* gui);
    // Before the scene manager is cleared; the GUI goes back to the first viewport.
    void Destroy(MyGUI::OgrePlatform* gui = nullptr);
    void UpdateAspect() {}  // the cameras follow their viewports' aspect
    // The camera of a local player's view; null for a player without a view.
    vl::render::CameraRec* Camera(int player = 0);
    int ViewCount() const;
    vl::render::Views* GetViews() { return views.get(); }

private:
    std::unique_ptr<vl::render::Views> views;
};
