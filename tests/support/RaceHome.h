#pragma once
// The user folder an end-to-end race runs in: the shipped default settings with a
// recording's own settings file laid over them, and a small windowed video mode.
#include "common/config/CfgFile.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace e2e
{
namespace fs = std::filesystem;

// Window size of the end-to-end runs: small, so that software drawing stays quick.
constexpr int ShotWidth = 640, ShotHeight = 360;

inline fs::path RecordingsDir() { return fs::path(VL_TEST_DIR) / "recordings"; }

// The window of the next runs in <home>/vellora3/ogre.cfg (the menus are made for 1280 x 720).
inline bool SetVideoMode(const fs::path& home, int width, int height)
{
    std::ofstream ogre(home / "vellora3" / "ogre.cfg");
    ogre << "Render System=OpenGL 3+ Rendering Subsystem\n\n[OpenGL 3+ Rendering Subsystem]\nFSAA=0\n"
         << "Full Screen=No\nVSync=No\nVideo Mode=" << width << " x " << height
         << "\nsRGB Gamma Conversion=No\n";
    return bool(ogre);
}

// The images a playback saved into `folder`, in frame order.
inline std::vector<fs::path> ShotsInOrder(const fs::path& folder)
{
    std::vector<std::pair<int, fs::path>> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        found.emplace_back(std::atoi(e.path().filename().c_str()), e.path());
    std::sort(found.begin(), found.end());
    std::vector<fs::path> files;
    for (auto& f : found) files.push_back(f.second);
    return files;
}

// Writes <home>/vellora3/game.cfg and ogre.cfg; false when a file can't be read or written.
inline bool PrepareRaceHome(const fs::path& home, const std::string& settingsFile)
{
    std::error_code ec;
    fs::create_directories(home / "vellora3", ec);
    fs::create_directories(home / "mesa", ec);
    CfgFile cfg;
    if (!cfg.Load(std::string(VL_SOURCE_DIR) + "/data/config/game-default.cfg")) return false;
    if (!cfg.Load((RecordingsDir() / settingsFile).string())) return false;
    if (!cfg.Write((home / "vellora3" / "game.cfg").string())) return false;
    return SetVideoMode(home, ShotWidth, ShotHeight);
}

// The game started in a test's process reads its plugin and resource lists beside the
// running program: copied there from the game's folder when missing.
inline bool CopyGameConfigsBesideThisProgram()
{
    for (const char* f : {"plugins.cfg", "resources2.cfg", "ogre-default.cfg"})
    {
        std::error_code ec;
        const fs::path here = fs::read_symlink("/proc/self/exe", ec).parent_path() / f;
        if (ec) return false;
        if (!fs::exists(here)) fs::copy_file(fs::path(VL_BIN_DIR) / f, here, ec);
        if (ec && !fs::exists(here)) return false; // another test may have just copied it
    }
    return true;
}
} // namespace e2e
