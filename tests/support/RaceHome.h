#pragma once
// The user folder an end-to-end race runs in: the shipped default settings with a
// recording's own settings file laid over them, and a small windowed video mode.
#include "common/config/CfgFile.h"
#include <filesystem>
#include <fstream>
#include <string>

namespace e2e
{
namespace fs = std::filesystem;

// Window size of the end-to-end runs: small, so that software drawing stays quick.
constexpr int ShotWidth = 640, ShotHeight = 360;

inline fs::path RecordingsDir() { return fs::path(VL_TEST_DIR) / "recordings"; }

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
    std::ofstream ogre(home / "vellora3" / "ogre.cfg");
    ogre << "Render System=OpenGL 3+ Rendering Subsystem\n\n[OpenGL 3+ Rendering Subsystem]\nFSAA=0\n"
         << "Full Screen=No\nVSync=No\nVideo Mode=" << ShotWidth << " x " << ShotHeight
         << "\nsRGB Gamma Conversion=No\n";
    return bool(ogre);
}
} // namespace e2e
