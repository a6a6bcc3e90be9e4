#pragma once
// The set-up of the in-process shadow races: a race home with the sun's shadows set,
// the frames until the race runs, and views that leave some queues out of their picture.
#include "RaceHome.h"
#include "e2e/InProcessGame.h"
#include "common/config/CfgFile.h"
#include "game/app/App.h"
#include <OgreRenderQueueListener.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>
#include <filesystem>
#include <set>
#include <string>

namespace raceframe
{
// The graph_shadow section of the game's settings.
struct SunShadows
{
    int type = 1, sizeIndex = 1, count = 1;
    float dist = 100.f;
    int filter = 1;
};

// The user folder of a race with a recording's settings file and these shadows;
// false when a file could not be read or written.
inline bool PrepareShadowRaceHome(const std::filesystem::path& home, const std::string& settingsFile,
                                  const SunShadows& s)
{
    std::filesystem::remove_all(home);
    if (!e2e::PrepareRaceHome(home, settingsFile)) return false;
    const std::string cfgPath = (home / "vellora3" / "game.cfg").string();
    CfgFile cfg;
    return cfg.Load(cfgPath) && cfg.Set("graph_shadow.type", s.type) && cfg.Set("graph_shadow.size", s.sizeIndex) &&
           cfg.Set("graph_shadow.count", s.count) && cfg.Set("graph_shadow.dist", s.dist) &&
           cfg.Set("graph_shadow.filter", s.filter) && cfg.Write(cfgPath);
}

// Frames of 1/30 s until the race runs with its cars, 900 at most; false when it did not.
inline bool FramesUntilRace(e2e::InProcessGame& game)
{
    App& app = game.app();
    for (int f = 0; f < 900 && !(!app.loading && app.RaceStarted() && !app.cars.empty()); ++f) game.Frame(1.0 / 30.0);
    return app.RaceStarted() && !app.cars.empty();
}

// Leaves the queues out of one viewport's picture; the shadow maps still draw them.
struct SkipQueues : Ogre::RenderQueueListener
{
    Ogre::SceneManager* sm = nullptr;
    Ogre::Viewport* vp = nullptr;
    std::set<Ogre::uint8> queues;
    void renderQueueStarted(Ogre::uint8 id, const Ogre::String&, bool& skip) override
    {
        if (sm->getCurrentViewport() == vp && queues.count(id)) skip = true;
    }
};
} // namespace raceframe
