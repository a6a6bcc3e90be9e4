#pragma once
// A race-like window for HUD tests: a small scene seen by one camera per
// player view, and the full-window viewport on top with the HUD and the GUI.
#include "game/hud/HudShowHost.h"
#include <OgreColourValue.h>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Root;
class RenderWindow;
class SceneManager;
class Camera;
class Viewport;
class LogManager;
} // namespace Ogre
namespace MyGUI
{
class Gui;
class OgrePlatform;
} // namespace MyGUI
struct HudViewRect;

class HudScene
{
public:
    HudScene(const std::string& dir, int width, int height); // throws when OGRE cannot start
    ~HudScene();

    // One camera and viewport per player view, under the HUD's viewport.
    void SetViews(const std::vector<HudViewRect>& views);
    void Render(int frames = 2);
    void Resize(int width, int height); // the window and the GUI's view of it
    void Save(const std::string& path);

    std::unique_ptr<Ogre::LogManager> logs;
    Ogre::Root* root = nullptr;
    Ogre::RenderWindow* window = nullptr;
    Ogre::SceneManager* scene = nullptr;
    MyGUI::Gui* gui = nullptr;
    MyGUI::OgrePlatform* platform = nullptr;
    std::string dir;
    int width, height;
    std::vector<Ogre::Camera*> cams; // one per player view

private:
    void BuildScene();
    void SolidMaterial(const std::string& name, const Ogre::ColourValue& c);
    Ogre::Camera* hudCam = nullptr;
};

// The game around the HUD, stood in: what it answers is set by the test, what the HUD asks is counted.
class HudHostStandIn final : public HudShowHost
{
public:
    void HideMouse() override { ++hideMouse; }
    void UpdateMouseCapture() override { ++mouseCapture; }
    bool GuiShown() const override { return guiShown; }
    bool CamTextBlocked() const override { return camBlocked; }
    HudReplayWindows ReplayWindows() const override { return windows; }

    bool guiShown = false, camBlocked = false;
    HudReplayWindows windows;
    int hideMouse = 0, mouseCapture = 0;
};
