#pragma once
// The game's settings as the application reads them. Uses the core's settings
// when present; until then a stand-in with the defaults of the settings file.
#if __has_include("common/Settings.h")
#include "common/LoadSettings.h"
#include "common/Settings.h"
#else
#include "common/PathManager.h"
#include "common/StartupLog.h"
#include <clocale>
#include <iostream>
#include <string>

class Settings
{
public:
    std::string language;
    bool escquit = true, ogre_dialog = false, mouse_capture = true;
    bool debug_shaders = false, debug_properties = false, cache_hlms = true, cache_shaders = true;
    int instance = -1;
    void Save(const std::string&) {}
};
inline std::string GetSettingsPath(bool editor, bool old)
{
    return PathManager::UserConfigDir + "/" + (editor ? "editor" : "game") + (old ? "_old" : "") + ".cfg";
}
inline void LoadSettings(Settings*& settings)
{
    std::setlocale(LC_NUMERIC, "C");
    PathManager::Init(true);
    settings = new Settings();
    std::cout << StartupLog.str();
}
#endif
