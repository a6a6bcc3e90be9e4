/*
 * Runs a real OGRE window with MyGUI on top and feeds it mouse and keyboard input as a player
 * would. The constructor brings up the renderer, the resources, the MyGUI platform and the GUI in
 * that order, and the destructor takes them down in reverse. Input goes straight to MyGUI's input
 * manager, while pixels and screenshots are read from the window, so they show the last rendered
 * frame. Logs, and screenshots without a folder of their own, go to a temporary folder that is
 * deleted at the end.
 */
#include "GuiWindow.h"
#include "common/gui/WidgetFactories.h"
#include <MyGUI.h>
#include <MyGUI_OgrePlatform.h>
#include <OgreCamera.h>
#include <OgreImage.h>
#include <OgreLogManager.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace
{
std::filesystem::path TempDir()
{
    return std::filesystem::temp_directory_path() / ("vl_guiwindow_" + std::to_string(getpid()));
}
std::string TempFile(const std::string& name)
{
    std::filesystem::create_directories(TempDir());
    return (TempDir() / name).string();
}
} // namespace

GuiWindow::GuiWindow(int width, int height)
{
    // OGRE's Root creates a log manager of its own when there is none, so this one must exist
    // before it to direct the log to the temporary folder.
    if (!Ogre::LogManager::getSingletonPtr()) new Ogre::LogManager();
    Ogre::LogManager::getSingleton().createLog(TempFile("ogre.log"), true, false, false);
    root = new Ogre::Root("", "", "");
    root->loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/RenderSystem_GL3Plus");
    root->loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI");
    // Throws when the plugin has registered no renderer.
    Ogre::RenderSystem* rs = root->getAvailableRenderers().at(0);
    rs->setConfigOption("Full Screen", "No");
    root->setRenderSystem(rs);
    // False means no automatic window; the next line makes one of the wanted size.
    root->initialise(false);
    window = root->createRenderWindow("gui", width, height, false);

    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    rgm.addResourceLocation(std::string(VL_SOURCE_DIR) + "/data/gui", "FileSystem", "Essential");
    rgm.addResourceLocation("/usr/share/fonts/truetype/dejavu", "FileSystem", "Essential");
    rgm.addResourceLocation(std::string(VL_TEST_DIR) + "/fixtures", "FileSystem", "Essential");
    rgm.initialiseAllResourceGroups();

    scene = root->createSceneManager();
    Ogre::Camera* cam = scene->createCamera("cam");
    scene->getRootSceneNode()->createChildSceneNode()->attachObject(cam);
    Ogre::Viewport* vp = window->addViewport(cam);
    vp->setBackgroundColour(Ogre::ColourValue(0.18f, 0.24f, 0.30f));

    logPath = TempFile("MyGUI.log");
    platform = new MyGUI::OgrePlatform();
    MyGUI::LogManager::getInstance().setSTDOutputEnabled(false);
    platform->initialise(window, scene, "Essential", logPath);
    gui = new MyGUI::Gui();
    gui->initialise("core.xml");
    // Must come before any layout is loaded, as MyGUI can only create widget types it knows.
    vl::RegisterWidgetFactories();
    Move(width - 1, height - 1);
}

GuiWindow::~GuiWindow()
{
    // The GUI lives on the platform and the platform on OGRE's objects, hence this order.
    gui->shutdown();
    delete gui;
    platform->shutdown();
    delete platform;
    delete root;
    // With an error code the removal reports failure instead of throwing out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(TempDir(), ec);
}

void GuiWindow::Render(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        MyGUI::Gui::getInstance().frameEvent(0.5f); // finishes fades at once
        root->renderOneFrame();
    }
}

std::string GuiWindow::SaveShot(const std::string& name)
{
    const char* dir = std::getenv("VL_SHOT_DIR");
    const std::string path = dir ? std::string(dir) + "/" + name : TempFile(name);
    window->writeContentsToFile(path);
    // An empty result tells the caller that no file was written.
    return std::filesystem::exists(path) ? path : "";
}

Rgb GuiWindow::Pixel(int x, int y)
{
    Ogre::Image img(Ogre::PF_BYTE_RGB, window->getWidth(), window->getHeight());
    Ogre::PixelBox box = img.getPixelBox();
    window->copyContentsToMemory(box, box);
    const Ogre::ColourValue c = img.getColourAt(x, y, 0);
    // Adding a half rounds to the nearest step instead of cutting: 0.5 gives 127.5 and so 128.
    return Rgb{int(c.r * 255.f + 0.5f), int(c.g * 255.f + 0.5f), int(c.b * 255.f + 0.5f)};
}

void GuiWindow::Move(int x, int y)
{
    // MyGUI takes the wheel as a running position, so passing the same value again moves the mouse
    // without scrolling.
    MyGUI::InputManager::getInstance().injectMouseMove(x, y, wheel);
}

void GuiWindow::Click(int x, int y, MyGUI::MouseButton b)
{
    auto& in = MyGUI::InputManager::getInstance();
    Move(x, y);
    in.injectMousePress(x, y, b);
    in.injectMouseRelease(x, y, b);
}

void GuiWindow::Drag(int x0, int y0, int x1, int y1)
{
    auto& in = MyGUI::InputManager::getInstance();
    Move(x0, y0);
    in.injectMousePress(x0, y0, MyGUI::MouseButton::Left);
    // Four steps give the widget drag events on the way: from 0 to 100 it passes 25, 50 and 75 and
    // ends exactly on 100.
    for (int i = 1; i <= 4; ++i) Move(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
    in.injectMouseRelease(x1, y1, MyGUI::MouseButton::Left);
}

void GuiWindow::ClickWidget(MyGUI::Widget* w, MyGUI::MouseButton b)
{
    // Aims at the centre in window coordinates, so a widget lying on top there would take the
    // click.
    const MyGUI::IntCoord c = w->getAbsoluteCoord();
    Click(c.left + c.width / 2, c.top + c.height / 2, b);
}

void GuiWindow::Wheel(int x, int y, int rel)
{
    Move(x, y); // the wheel goes to the widget under the mouse before the move
    wheel += rel;
    Move(x, y);
}

void GuiWindow::Type(const std::string& ascii)
{
    auto& in = MyGUI::InputManager::getInstance();
    for (char ch : ascii)
    {
        // Only the character matters here, not the key. Each byte becomes one character, which is
        // why the text has to be ASCII.
        in.injectKeyPress(MyGUI::KeyCode::None, MyGUI::Char(ch));
        in.injectKeyRelease(MyGUI::KeyCode::None);
    }
}

int GuiWindow::Errors() const
{
    // A log that cannot be opened counts as no errors, and a line that fits both patterns counts
    // once.
    std::ifstream f(logPath);
    std::string line;
    int n = 0;
    while (std::getline(f, line))
        if (line.find("|  Error  |") != std::string::npos || line.find("Critical") != std::string::npos) ++n;
    return n;
}
