#include "common/settings/LoadSettings.h"
#include "common/CmdLineArgs.h"
#include "common/PathManager.h"
#include "common/settings/EditorSettings.h"
#include "common/settings/Settings.h"
#include "common/log/StartupLog.h"
#include <clocale>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

std::string GetSettingsPath(bool editor, bool old)
{
    return PathManager::UserConfigDir + "/" + (editor ? "editor" : "game") + (old ? "_old" : "") + ".cfg";
}

// Moves a file aside, replacing the target; when a move is impossible a copy keeps the
// user's file all the same. False when neither worked: the file must stay as it is.
static bool MoveAside(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    std::error_code copyEc;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, copyEc);
    std::cerr << "Could not rename " << from << " to " << to << ": " << ec.message()
              << (copyEc ? ", nor copy it" : ", copied instead") << std::endl;
    return !copyEc;
}

namespace
{
// The user's settings file into the object: defaults for a missing file; for one of
// another version the file goes aside and the defaults replace it. A file that cannot
// be kept aside is not overwritten: the run goes on the defaults and saves nothing.
template <class S, class InstallDefaults>
void LoadUserSettings(S& settings, const std::string& path, const std::string& oldPath,
                      const std::string& defaultsPath, InstallDefaults installDefaults)
{
    if (!PathManager::FileExists(path))
    {
        std::cerr << "Settings not found - loading defaults." << std::endl;
        installDefaults();
    }
    settings.Load(path);
    if (settings.version == S::Version) return;
    std::cerr << "Settings found, but older version - loading defaults." << std::endl;
    if (!MoveAside(path, oldPath))
    {
        std::cerr << "Settings file " << path << " kept as it is; this run uses the defaults and saves no settings."
                  << std::endl;
        settings.Load(defaultsPath);
        settings.saveDisabled = true;
        return;
    }
    installDefaults();
    settings.Load(path);
}
} // namespace

void LoadDefaultSettings(Settings* settings, std::string userPath)
{
    settings->Load(PathManager::GameConfigDir + "/game-default.cfg");
    settings->Save(userPath);
    const std::string keys = PathManager::UserConfigDir + "/keys.xml";
    std::error_code ec;
    if (fs::exists(keys, ec)) MoveAside(keys, PathManager::UserConfigDir + "/keys_old.xml");
}

// The first argument as a number, 0 for anything that is not one.
static int ParseInstance(const std::string& text)
{
    std::istringstream in(text);
    int v = 0;
    if (!(in >> v)) return 0;
    return v;
}

void LoadSettings(Settings*& settings)
{
    std::setlocale(LC_NUMERIC, "C");
    PathManager::Init(true);
    settings = new Settings();
    // Without a user folder the files would land in "/": keep this run's settings in memory.
    if (PathManager::UserConfigDir.empty()) settings->saveDisabled = true;

    const std::string path = GetSettingsPath(false, false), oldPath = GetSettingsPath(false, true);
    LoadUserSettings(*settings, path, oldPath, PathManager::GameConfigDir + "/game-default.cfg",
                     [&] { LoadDefaultSettings(settings, path); });
    std::cout << StartupLog.str();

    const auto& args = CmdLineArgs();
    if (args.size() >= 2)
    {
        const int d = ParseInstance(args[1]);
        if (d > 0)
        {
            settings->instance = d;
            settings->local_port += d;
            settings->nickname += std::to_string(d);
        }
    }
}

void LoadDefaultEditorSettings(EditorSettings* settings, const std::string& userPath)
{
    settings->Load(PathManager::GameConfigDir + "/editor-default.cfg");
    settings->Save(userPath);
}

void LoadEditorSettings(EditorSettings*& settings)
{
    std::setlocale(LC_NUMERIC, "C");
    PathManager::Init(true);
    settings = new EditorSettings();
    if (PathManager::UserConfigDir.empty()) settings->saveDisabled = true;

    const std::string path = GetSettingsPath(true, false), oldPath = GetSettingsPath(true, true);
    LoadUserSettings(*settings, path, oldPath, PathManager::GameConfigDir + "/editor-default.cfg",
                     [&] { LoadDefaultEditorSettings(settings, path); });
    std::cout << StartupLog.str();
}
