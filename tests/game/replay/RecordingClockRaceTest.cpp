// What a race records, the game running in this process on Test1-Flat: the lap ghost is
// timed by the lap clock, so a drive back in time (rewind) does not shorten it; the
// replay window's recording caption tells of the race recorded, and a played replay,
// which records nothing, empties it.
#include "e2e/InProcessRace.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>
#include <gtest/gtest.h>
#include <mutex>

namespace
{
std::string Caption(const char* name)
{
    auto* w = MyGUI::Gui::getInstance().findWidget<MyGUI::TextBox>(name, false);
    return w ? w->getCaption().asUTF8() : "<no " + std::string(name) + ">";
}
} // namespace

TEST_F(InProcessRace, TheLapGhostKeepsTheLapClockThroughARewindAndAPlayedReplayRecordsNothing)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_test1.cfg", Looks::Low));
    App& app = game.app();
    ASSERT_EQ(app.pSet->game.rewind_type, 1) << "the rewind that sets back only the ghost and rewind clocks";
    const auto hold = [&](SDL_Keycode key, SDL_Scancode sc, int frames) { game.HoldKey(key, sc, frames, dt); };
    hold(SDLK_UP, SDL_SCANCODE_UP, 75);             // drive off
    hold(SDLK_INSERT, SDL_SCANCODE_INSERT, 45);     // and back in time
    hold(SDLK_UP, SDL_SCANCODE_UP, 45);             // and on
    {
        std::lock_guard<std::mutex> lock(app.physicsMutex);
        const LapTimerEntry& e = app.gameSim->lapTimer.Entry(0);
        ASSERT_GT(e.lapTime - e.lapTimeRw, 1.5) << "the rewind set the ghost clock back";
        ASSERT_GT(app.ghost.GetNumFrames(), 40);
        EXPECT_NEAR(app.ghost.GetTimeLength(), e.lapTime, 0.2) << "the ghost lasts as long as the lap";
        EXPECT_NEAR(app.replay.GetTimeLength(), e.raceTime, 0.2);
    }
    const std::string recorded = Caption("RplName2");
    EXPECT_NE(recorded.find("MB"), std::string::npos) << recorded;

    // The race's replay played: the caption of the recording goes, and stays empty.
    const std::string file = (home.folder / "played.rpl").string();
    {
        std::lock_guard<std::mutex> lock(app.physicsMutex);
        ASSERT_TRUE(app.replay.SaveFile(file));
    }
    ASSERT_EQ(app.StartReplay(file), App::ReplayStart::Started);
    for (int f = 0; f < 900 && !(app.replayPlay && RaceRuns()); ++f) game.Frame(dt);
    ASSERT_TRUE(app.replayPlay && RaceRuns()) << "the replay plays";
    for (int f = 0; f < 30; ++f) game.Frame(dt);
    EXPECT_EQ(Caption("RplName2"), "");
}
