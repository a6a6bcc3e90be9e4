// A collection raced on the oval in this process: the time it ends with is the lap
// time of the simulation step whose physics took the last gem, not of the frame
// that shows the end later.
#include "RaceHome.h"
#include "GameRun.h"
#include "LowGraphics.h"
#include "e2e/InProcessGame.h"
#include "e2e/DriveKeyStrokes.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "vehicle/Car.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "common/career/CareerDefs.h"
#include "common/career/CareerProgress.h"
#include "common/gui/MultiList2.h"
#include "common/scene/Scene.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/app/PlayedCollection.h"
#include "game/gui/CGui.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

// The exact step can't be caught from outside, so the test brackets it: `before` is the last lap
// time seen with a gem missing, `seen` the first with all taken. If polls read 41.20 and then
// 41.22, the stored time must lie above 41.20 and at most at 41.22.
TEST(CollectionEndRace, TheEndTimeIsTheLapTimeOfTheStepThatTookTheLastGem)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_collectend_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "collection_incar.cfg"));
    ASSERT_TRUE(lowgfx::ApplyToFile(home / "vellora3" / "game.cfg")); // the checks are of the simulation
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    App& app = game.app();
    const auto tail = [&] { return gamerun::Tail(gamerun::ReadText(home / "vellora3" / "Ogre.log"), 3000); };
    const double dt = 1.0 / 30.0;
    MyGUI::MultiList2* list = nullptr;
    // The comma expression fetches the list again after each frame, so the loop ends as soon as
    // the list exists and has rows.
    for (int i = 0; i < 60 && !(list && list->getItemCount() > 0); ++i) game.Frame(dt), list = app.gui->liCollect;
    ASSERT_TRUE(list && list->getItemCount() > 0) << tail();
    size_t row = MyGUI::ITEM_NONE;
    // The row is found by the number it carries, 1, and not by its place in the list.
    for (size_t r = 0; r < list->getItemCount(); ++r)
        if (const int* d = list->getSubItemDataAt<int>(0, r, false); d && *d == 1) row = r;
    ASSERT_NE(row, MyGUI::ITEM_NONE);
    list->setIndexSelected(row);
    app.gui->CollectStart();
    bool loaded = false;
    for (int i = 0; i < 900 && !loaded; ++i) game.Frame(dt), loaded = !app.loading && app.RaceStarted();
    ASSERT_TRUE(loaded) << tail();
    // With zero gems to collect, the count below would be reached at the first look and the test
    // would prove nothing.
    ASSERT_GT(app.pSet->game.collect_all, 0);

    // Driven along the road over the gems; between frames the simulation is
    // watched closely: the lap time before and when every played gem is first seen taken.
    ASSERT_TRUE(app.sc->road);
    e2e::Autopilot pilot;
    pilot.SetPath(e2e::RoadLine(*app.sc->road), app.sc->road->isLooped);
    SdlInputHandler& input = *game.gs->getInputHandler();
    e2e::DriveKeys held;
    // Below zero means not seen yet; both loops run while `seen` is negative.
    double before = -1.0, seen = -1.0;
    for (int f = 0; f < 1200 && seen < 0.0; ++f)
    {
        e2e::DriveKeys keys;
        {
            // The simulation goes on between frames, so the car's state is read under the mutex.
            // The lock ends before Frame is called.
            std::lock_guard<std::mutex> lock(app.physicsMutex);
            keys = e2e::DriveCar(pilot, app.gameSim->cars[0]->dynamics);
        }
        FrameRecord r;
        // Compares the keys held so far with the ones wanted now, which is why `held` is updated
        // only after the call.
        e2e::KeyChanges(r, e2e::DrivingKeys[0], held, keys, input);
        held = keys;
        game.Frame(dt);
        // Up to 60 looks about a millisecond apart after each frame make the bracket much narrower
        // than one look per frame would.
        for (int k = 0; k < 60 && seen < 0.0; ++k)
        {
            {
                // The gems and the lap time are read under one lock, so both belong to the same
                // state of the simulation. With two locks a step could fall between them and the
                // bracket would no longer hold.
                std::lock_guard<std::mutex> lock(app.physicsMutex);
                const auto& gems = app.scene->collects; // the played groups' gems, and others
                const bool all = std::count_if(gems.begin(), gems.end(), [](const auto& g) { return g.collected; }) >=
                                 app.pSet->game.collect_all;
                (all ? seen : before) = app.gameSim->lapTimer.Entry(0).lapTime;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Counted only for the failure message.
    int taken = 0;
    for (const auto& g : app.scene->collects) taken += g.collected;
    ASSERT_GE(seen, 0.0) << "not every gem was taken: " << taken << " of " << app.scene->collects.size()
                         << " lap " << before << " hold " << app.gameSim->lapTimer.hold << " along " << pilot.Travelled()
                         << tail();
    // The pause pulls the two moments apart: a time taken at the later frame would fall well after
    // `seen` and break the upper bound below.
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the frame that shows it comes late
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    FrameRecord r;
    // Goes from the held keys to a default set, so that no driving key stays down.
    e2e::KeyChanges(r, e2e::DrivingKeys[0], held, e2e::DriveKeys{}, input);

    ASSERT_EQ(app.collectCount, app.pSet->game.collect_all);
    const vl::Collection* c = PlayedCollection(app.sc.get(), app.pSet->game.collect_num);
    ASSERT_NE(c, nullptr);
    const vl::CollectionProgress* pc = app.gui->progressC.Find(c->name);
    ASSERT_NE(pc, nullptr);
    // The progress keeps the time as a float while the lap times are doubles; the 1e-4 covers the
    // rounding at both ends.
    EXPECT_GT(pc->t, float(before) - 1e-4f) << "seen before: " << before << ", all taken when seen: " << seen;
    EXPECT_LE(pc->t, float(seen) + 1e-4f) << "seen before: " << before << ", all taken when seen: " << seen;
    EXPECT_NE(tail().find("]* Collect end, time: "), std::string::npos);
    if (!::testing::Test::HasFailure()) fs::remove_all(home);
}
