#pragma once
#include <string>

namespace MyGUI
{
class Gui;
class OgrePlatform;
}
namespace Ogre
{
class RenderWindow;
class SceneManager;
}

// Starts MyGUI on the window with its log in logFile and picks the GUI language:
// `language` (settings) filled from the system when empty, "en" when the data has
// no such language. Nothing when `platform` is already set.
void StartMyGui(MyGUI::OgrePlatform*& platform, MyGUI::Gui*& gui, Ogre::RenderWindow* window,
                Ogre::SceneManager* sceneMgr, const std::string& logFile, std::string& language);
// Stops it; both pointers null afterwards. Any number of times.
void StopMyGui(MyGUI::OgrePlatform*& platform, MyGUI::Gui*& gui);
