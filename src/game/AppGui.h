#pragma once
#include "GuiInput.h"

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

    Settings* pSet = nullptr;  // owned by the application, see LoadSettings
    Ogre::Root* mRoot = nullptr;
    Ogre::SceneManager* mSceneMgr = nullptr;
    Ogre::RenderWindow* mWindow = nullptr;
    Ogre::Camera* mCamera = nullptr;
    GraphicsSystem* mGraphicsSystem = nullptr;
    BGui* pGui = nullptr;

    MyGUI::Gui* mGui = nullptr;               // owned; null while MyGUI is stopped
    MyGUI::OgrePlatform* mPlatform = nullptr;  // owned; set means started
    SdlKeyMap SdlKeyToMyGui;
};
