// A lap result goes to the log once: an options change or a new window size makes
// the HUD anew in the race, and the rebuilt HUD must not log the same lap again.
#include "HudScene.h"
#include "common/settings/Settings.h"
#include "game/hud/Hud.h"
#include "game/hud/HudLayout.h"
#include <OgreLog.h>
#include <OgreLogManager.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
struct LapLines : Ogre::LogListener
{
    std::vector<std::string> lines;
    void messageLogged(const Ogre::String& m, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override
    {
        if (m.rfind("Hud 0 last lap: ", 0) == 0) lines.push_back(m.substr(16));
    }
};

void Frame(CHud& hud, HudScene& win)
{
    if (hud.layoutRequested) hud.UpdateLayout();
    hud.Update(0, 0.016f);
    hud.Update(-1, 0.016f);
    win.Render(1);
}
} // namespace

TEST(HudLapLog, ALapIsLoggedOnceThoughTheHudIsMadeAnew)
{
    const fs::path tmp = fs::temp_directory_path() / ("vl_hudlaplog_" + std::to_string(getpid()));
    fs::create_directories(tmp);
    {
        HudScene win(tmp.string(), 1280, 720);
        win.SetViews({HudViewRect{}});
        LapLines log;
        Ogre::LogManager::getSingleton().getDefaultLog()->addListener(&log);
        Settings set;
        CHud hud(&set, win.scene, win.gui, std::make_unique<HudHostStandIn>());
        hud.SetWindowSize(1280, 720);
        HudCar car;
        car.hasCar = true;
        car.times.numLaps = 3;
        hud.race.cars = {car};
        hud.race.cameras = {win.cams[0]};
        hud.Create();
        Frame(hud, win);
        EXPECT_TRUE(log.lines.empty()) << "no lap done yet";

        TimesInput& t = hud.race.cars[0].times; // as the simulation hands it over at a lap's end
        t.lapsDone = 1, t.lastLap = 72.3f, t.bestLap = 72.3f;
        Frame(hud, win);
        Frame(hud, win);
        ASSERT_EQ(log.lines, std::vector<std::string>{"1:12.30"});

        hud.Destroy(); // the options change or the new window size
        hud.SetWindowSize(1920, 1080);
        hud.Create();
        Frame(hud, win);
        Frame(hud, win);
        EXPECT_EQ(log.lines, std::vector<std::string>{"1:12.30"}) << "the rebuilt HUD logged the lap again";

        t.lapsDone = 2, t.lastLap = 72.3f; // the next lap in the very same time is a new result
        Frame(hud, win);
        EXPECT_EQ(log.lines, (std::vector<std::string>{"1:12.30", "1:12.30"}));
        Ogre::LogManager::getSingleton().getDefaultLog()->removeListener(&log);
        hud.Destroy();
        hud.DestroyArrows();
    }
    fs::remove_all(tmp);
}
