#pragma once
// The user settings files a program's first start writes, written here by the programs'
// own settings code: a test that needs them saves a whole start of the game or editor.
// Needs vl_common linked.
#include "common/settings/EditorSettings.h"
#include "common/settings/Settings.h"
#include <filesystem>
#include <functional>
#include <string>

namespace usersettings
{
inline std::string DefaultsFile(const char* name)
{
    return std::string(VL_SOURCE_DIR) + "/data/config/" + name;
}

// game.cfg (and its paint.cfg) in home's user folder as a first start writes them: the
// shipped defaults over the built-in ones, then `change` on them. False when the folder
// could not be made.
inline bool WriteGame(const std::filesystem::path& home, const std::function<void(Settings&)>& change = {})
{
    const std::filesystem::path user = home / "vellora3";
    std::error_code ec;
    std::filesystem::create_directories(user, ec);
    if (!std::filesystem::is_directory(user)) return false;
    Settings s;
    s.Load(DefaultsFile("game-default.cfg"));
    if (change) change(s);
    s.Save((user / "game.cfg").string());
    return std::filesystem::exists(user / "game.cfg");
}

// editor.cfg in the user folder `user` as the editor's first start writes it.
inline bool WriteEditor(const std::filesystem::path& user,
                        const std::function<void(EditorSettings&)>& change = {})
{
    std::error_code ec;
    std::filesystem::create_directories(user, ec);
    EditorSettings s;
    s.Load(DefaultsFile("editor-default.cfg"));
    if (change) change(s);
    s.Save((user / "editor.cfg").string());
    return std::filesystem::exists(user / "editor.cfg");
}
} // namespace usersettings

namespace gamerun
{
// The user settings of a first start, with "autostart" on: the next run starts the chosen
// race. False (with a note in `out`) when they could not be written.
inline bool PrepareAutostart(const std::filesystem::path& home, std::string& out)
{
    if (usersettings::WriteGame(home, [](Settings& s) { s.autostart = true; })) return true;
    out += "\n[no game settings could be written under " + home.string() + "]\n";
    return false;
}
} // namespace gamerun
