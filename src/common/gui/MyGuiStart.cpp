/*
 * Brings MyGUI up on an Ogre window and takes it down again. The platform pointer doubles as the
 * started flag, so a second start returns at once. The platform is created before the GUI that
 * runs on it, and stopping goes in reverse, nulling each pointer so that a repeated stop does
 * nothing.
 */
#include "common/gui/MyGuiStart.h"
#include "common/PathManager.h"
#include "common/gui/GuiInput.h"
#include "common/log/Log.h"
#include <MyGUI.h>
#include <MyGUI_OgrePlatform.h>
#include <clocale>

void StartMyGui(MyGUI::OgrePlatform*& platform, MyGUI::Gui*& gui, Ogre::RenderWindow* window,
                Ogre::SceneManager* sceneMgr, const std::string& logFile, std::string& lang)
{
    if (platform) return;
    LogO("C::# Init MyGui");
    platform = new MyGUI::OgrePlatform();
    MyGUI::LogManager::getInstance().setSTDOutputEnabled(false); // its log file only
    platform->initialise(window, sceneMgr, "Essential", logFile);
    gui = new MyGUI::Gui();
    gui->initialise("core.xml");

    if (lang.empty())
    {
        lang = LanguageFromSystem();
        // Keeps a dot as the decimal separator for strtof and printf, whatever the system locale.
        std::setlocale(LC_NUMERIC, "C");
    }
    // lang is the caller's own string, so the fallback to "en" lands there too.
    if (!PathManager::FileExists(PathManager::DataDir + "/gui/core_language_" + lang + "_tag.xml")) lang = "en";
    MyGUI::LanguageManager::getInstance().setCurrentLanguage(lang);
}

void StopMyGui(MyGUI::OgrePlatform*& platform, MyGUI::Gui*& gui)
{
    if (gui)
    {
        gui->shutdown();
        delete gui;
        gui = nullptr;
    }
    if (platform)
    {
        platform->shutdown();
        delete platform; // its render, data and log managers with it
        platform = nullptr;
    }
}
