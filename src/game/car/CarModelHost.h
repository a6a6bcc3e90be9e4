#pragma once
#include <functional>
#include <string>

class GameSim;
class Settings;
class SceneContainer;
class SplineRoad;
namespace vl
{
class Scene;
}
namespace Ogre
{
class SceneManager;
}
namespace vl::render
{
class HlmsPbs;
}

// What a car model reads of the application: filled by the App at race load,
// by tests with their own objects. Nothing here is owned.
struct CarModelHost
{
    GameSim* sim = nullptr;
    Settings* settings = nullptr;
    vl::Scene* scene = nullptr;
    const SceneContainer* terrains = nullptr; // the race's terrains, for ground heights
    Ogre::SceneManager* sceneMgr = nullptr;
    vl::render::HlmsPbs* pbs = nullptr; // the lit materials, where a car's paint is made
    SplineRoad* road = nullptr;        // current main road with the checkpoints, or none
    SplineRoad* trails[6] = {};        // racing lines per player view, each may be absent
    bool replayPlayback = false;       // this race plays a loaded replay
    bool networked = false;            // the App has a network game client
    bool challengeBeamOff = false;     // a challenge without the checkpoint beam is played
    bool menuShown = false;            // the game menu is visible
    bool ctrlHeld = false, shiftHeld = false;
    int mouseCamPlayer = 0;            // which local player's camera the mouse moves
    int rememberedView[16] = {};       // per car: camera view index + 1, kept across reloads
    // Finds a car's ".car" file (user folder first unless gameFile); empty: the default search.
    std::function<std::string(const std::string& carName, bool gameFile)> carPath;
};
