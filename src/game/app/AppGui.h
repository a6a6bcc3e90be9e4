#pragma once
#include "game/hud/FpsColours.h"
#include "common/gui/GuiInput.h"

namespace Ogre
{
class Root;
class SceneManager;
class RenderWindow;
class Camera;
}  // namespace Ogre
namespace MyGUI
{
class Gui;
class OgrePlatform;
class ImageBox;
class TextBox;
}  // namespace MyGUI
class Settings;
class GraphicsSystem;

// Base of the game GUI classes as the application sees them.
class BGui
{
public:
    virtual ~BGui() = default;
};

// The graphics part of the application object: renderer and GUI handles.
class AppGui
{
public:
    AppGui();
    virtual ~AppGui();

    void InitMyGui();     // starts MyGUI once, picks the GUI language
    void DestroyMyGui();  // stops it; any number of times
    GraphicsSystem* Quit();  // the main loop ends after this frame
    // Before a race on another track: unloads the textures and meshes the last one
    // left that nothing uses any more, and logs what it freed.
    void MinimizeMemory();

    Settings* pSet = nullptr;  // owned by the application, see LoadSettings
    Ogre::Root* mRoot = nullptr;
    Ogre::SceneManager* mSceneMgr = nullptr;
    Ogre::RenderWindow* mWindow = nullptr;
    Ogre::Camera* mCamera = nullptr;
    GraphicsSystem* mGraphicsSystem = nullptr;
    BGui* pGui = nullptr;

    MyGUI::Gui* mGui = nullptr;               // owned; null while MyGUI is stopped
    MyGUI::OgrePlatform* mPlatform = nullptr;  // owned; set means started

    // Frame-rate box (AppFps.cpp): made once with the scene, refreshed at most five times a second.
    void CreateFpsText();
    void UpdateFpsText(float dt);
    void DestroyFpsText();
    FpsStats GatherFpsStats() const;
    MyGUI::ImageBox* bckFps = nullptr; // "back_fps.png"
    MyGUI::TextBox* txFps = nullptr;
    FpsTimer fpsTimer;
    int fpsVegetation = 0; // vegetation models placed for the track, kept by the application
    SdlKeyMap SdlKeyToMyGui;
};
