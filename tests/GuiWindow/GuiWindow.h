#pragma once
// OGRE 1.12 window with MyGUI on the game's theme (data/gui), for GUI tests under Xvfb.
#include <MyGUI_MouseButton.h>
#include <string>

namespace Ogre
{
class Root;
class RenderWindow;
class SceneManager;
} // namespace Ogre
namespace MyGUI
{
class Gui;
class OgrePlatform;
class Widget;
} // namespace MyGUI

struct Rgb
{
    int r = 0, g = 0, b = 0;
};

class GuiWindow
{
public:
    GuiWindow(int width = 800, int height = 600); // throws when OGRE cannot start
    ~GuiWindow();

    void Render(int frames = 2);
    // Saves the last frame as name (PNG) into $VL_SHOT_DIR when set, else the test's temp folder.
    std::string SaveShot(const std::string& name);
    Rgb Pixel(int x, int y); // of the last rendered frame

    // Injected input at window coordinates.
    void Move(int x, int y);
    void Click(int x, int y, MyGUI::MouseButton b = MyGUI::MouseButton::Left);
    void Drag(int x0, int y0, int x1, int y1);
    void ClickWidget(MyGUI::Widget* w, MyGUI::MouseButton b = MyGUI::MouseButton::Left);
    void Wheel(int x, int y, int rel);
    void Type(const std::string& ascii);

    int Errors() const;  // error lines in the GUI's log so far
    std::string logPath; // the GUI's log file

    Ogre::Root* root = nullptr;
    Ogre::RenderWindow* window = nullptr;
    Ogre::SceneManager* scene = nullptr;
    MyGUI::OgrePlatform* platform = nullptr;
    MyGUI::Gui* gui = nullptr;

private:
    int wheel = 0;
};
