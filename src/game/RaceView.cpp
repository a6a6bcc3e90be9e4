/*
 * Owns the race's views from Create to Destroy. A second Create keeps the existing views; without
 * views, Camera gives null and ViewCount 0.
 */
#include "RaceView.h"
#include "GameViews.h"
#include <MyGUI_OgrePlatform.h>
#include <cassert>

void RaceView::Create(Ogre::SceneManager* sm, Ogre::RenderWindow* window, const Settings& s, MyGUI::OgrePlatform* gui)
{
    assert(sm && window);
    if (views) return;
    views = std::make_unique<vl::render::Views>(sm, window);
    CreateGameWorkspaces(*views, s, false, gui);
}

void RaceView::Destroy(MyGUI::OgrePlatform* gui)
{
    if (!views) return;
    views.reset();
    // Comes after the reset because the GUI's top viewport belonged to the views.
    if (gui) gui->getRenderManagerPtr()->setActiveViewport(0);
}

vl::render::CameraRec* RaceView::Camera(int player) { return views ? views->ViewCamera(player) : nullptr; }

int RaceView::ViewCount() const { return views ? int(views->ViewCameras().size()) : 0; }
