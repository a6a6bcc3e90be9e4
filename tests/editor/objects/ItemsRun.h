#pragma once
// The editor run of the item tests: a user copy of the flat test track, and the places
// the editor logged for the items it added.
#include "EditorRun.h"
#include "GameRun.h"
#include "RaceHome.h"
#include <OgreVector.h>
#include <filesystem>
#include <sstream>

class ItemsRunTest : public EditorRunTest
{
protected:
    // The position the editor logged for the first item added with this line's start.
    Ogre::Vector3 Added(const std::string& start) const
    {
        const size_t at = log.find(start + " at ");
        if (at == std::string::npos) return Ogre::Vector3(1e6f, 1e6f, 1e6f);
        std::istringstream in(log.substr(at + start.size() + 4));
        Ogre::Vector3 p;
        in >> p.x >> p.y >> p.z;
        return p;
    }
    // "Test1-Flat" as the user's track EdObj1, the one the race settings name; the source returned.
    std::filesystem::path CopyFlatTrack()
    {
        namespace fs = std::filesystem;
        const fs::path src = fs::path(VL_SOURCE_DIR) / "data" / "tracks" / "Test1-Flat";
        track = User() / "tracks" / "EdObj1";
        fs::create_directories(track.parent_path());
        fs::copy(src, track, fs::copy_options::recursive);
        return src;
    }
    // The game races the saved EdObj1: true when the race started; its log and the tail.
    bool RaceSavedTrack(std::string& gameLog, std::string& tail)
    {
        std::string game;
        if (!e2e::PrepareRaceHome(home, "race_objects_track.cfg")) return false;
        const int code = gamerun::RunProgram("vellora3", home, {"--frames=90"}, game, {"CI=1"}, VL_BIN_DIR, Seconds);
        gameLog = gamerun::ReadText(User() / "Ogre.log");
        tail = game + gameLog.substr(gameLog.size() > 3000 ? gameLog.size() - 3000 : 0);
        return code == 0 && gameLog.find("Race started: EdObj1") != std::string::npos;
    }
    std::filesystem::path track;
};
