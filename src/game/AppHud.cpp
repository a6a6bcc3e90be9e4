// The race HUD as the App drives it: made at start, built at the end of each
// race load, filled from the car models and the simulation's handed-over
// clocks each frame, torn down with the race.
#include "App.h"
#include "CarModel.h"
#include "ChaseCamera.h"
#include "Hud.h"
#include "common/Settings.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "render/SplitViewRect.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreSceneNode.h>
#include <algorithm>

namespace
{
// Clamped to 1-6, so there is one view even when no local car exists.
int LocalPlayers(const std::vector<std::unique_ptr<CarModel>>& cars)
{
    int n = 0;
    for (const auto& c : cars)
        if (c && c->type == CMT_Local) ++n;
    return std::clamp(n, 1, 6);
}

// The flag is passed on inverted, because SetForView expects the opposite of split_vertically.
HudViewRect ViewOf(int count, bool vertical, int i)
{
    vl::render::SplitViewRect r;
    r.SetForView(count, !vertical, i);
    return HudViewRect{r.left, r.top, r.width, r.height};
}
} // namespace

void App::CreateHud()
{
    if (hud || !mSceneMgr || !mGui) return;
    hud = std::make_unique<CHud>(pSet, mSceneMgr, mGui);
    // The simulation keeps a plain pointer to graphs; DeleteHud sets it back to null.
    if (gameSim) gameSim->graphSink = &graphs;
}

void App::DeleteHud()
{
    // Has to come before the reset, since DestroyHud takes the widgets and arrows down through the
    // hud object.
    DestroyHud();
    if (gameSim) gameSim->graphSink = nullptr;
    hud.reset();
}

// Gathers what the HUD shows into hud->race, with slot i describing cars[i]. LoadHud calls it
// before building and UpdateHud on each frame. The car slots are reused, so a value skipped in
// this pass keeps what the last pass left there.
void App::FillHudRace()
{
    assert(hud && pSet);
    HudRace& r = hud->race;
    const GameSetup& g = pSet->game;
    r.localPlayers = LocalPlayers(cars);
    r.cars.resize(cars.size()); // kept between frames: the HUD's own timers live there
    r.views.resize(size_t(r.localPlayers));
    r.cameras.clear();
    for (int i = 0; i < r.localPlayers; ++i) r.views[size_t(i)] = ViewOf(r.localPlayers, pSet->split_vertically, i);
    r.terrainSize = scene && !scene->tds.empty() ? scene->tds[0].fTerWorldSize : 1000.f;
    r.mapFolder = loadingTrackDir.empty() ? "" : loadingTrackDir + "preview";
    // A road counts only with at least one checkpoint and three points.
    r.hasRoad = sc && sc->road && sc->road->mChks.size() > 0 && sc->road->mP.size() > 2;
    r.raceStarted = RaceStarted();
    r.damageType = g.damage_type;
    r.boostType = g.boost_type;
    r.championship = g.champ_num >= 0 || g.chall_num >= 0;
    r.loading = loading;
    r.replay = false;
    r.ghostAdded = false;

    // Read once ahead of the loop, so the countdown and the clocks of all cars come from the same
    // reading.
    const HudSimValues::Values sim = hudSim.Read();
    r.countdown = sim.countdown;
    for (size_t i = 0; i < cars.size(); ++i)
    {
        CarModel& m = *cars[i];
        HudCar& c = r.cars[i];
        c.type = m.type;
        c.vehicleType = m.vehType;
        c.hasCar = m.car != nullptr;
        c.visible = m.visible;
        c.colour = m.colour;
        if (m.ndMain)
        {
            const Ogre::Vector3 p = m.ndMain->getPosition();
            c.x = p.x, c.y = p.y, c.z = p.z;
        }
        c.yaw = m.heading;
        c.nick = m.nickName;
        if (m.car)
        {
            const CarView v = m.car->dynamics.GetView();
            c.speed = float(v.speed);
            c.rpm = float(v.rpm);
            c.gear = v.gear;
            c.damage = v.damage;
            c.boostFuel = v.boostFuel;
            c.absActive = v.absActive;
            c.tcsActive = v.tcsActive;
            c.absOn = m.car->dynamics.IsAbsOn();
            c.tcsOn = m.car->dynamics.IsTcsOn();
        }
        //  clocks of this car's timer: its place among the simulation's cars
        int timer = -1;
        if (gameSim && m.car)
        {
            const auto it = std::find(gameSim->cars.begin(), gameSim->cars.end(), m.car);
            if (it != gameSim->cars.end()) timer = int(it - gameSim->cars.begin());
        }
        TimesInput& t = c.times;
        t.numLaps = g.num_laps;
        // The published clocks may cover fewer cars than the simulation holds, so the index is
        // checked against their count. A car without a clock keeps its earlier times.
        if (timer >= 0 && timer < sim.count)
        {
            const HudSimValues::Car& s = sim.cars[size_t(timer)];
            t.lapTime = s.lapTime, t.lastLap = s.lastLap, t.bestLap = s.bestLap, t.lapsDone = s.lapsDone;
        }
        t.progressTime = m.chkTime;
        t.progressPercent = m.trackPercent;
        t.checkpoint = m.curChk;
        c.finishPlace = m.finishPlace;
        c.lapFade = m.hudFade;
        c.wrongCheckpoint = m.wrongChk;
        std::string title;
        // The flag is only raised here, so a frame without a new title does not cancel a change
        // the HUD has yet to show.
        if (m.camera && m.camera->TakeTitle(title)) c.cameraName = title, c.cameraChanged = true;
        c.reset = m.framesSinceReset == 0;
        // A local car without a camera still adds a null, so entry k belongs to the k-th local
        // car.
        if (m.type == CMT_Local && int(r.cameras.size()) < r.localPlayers)
            r.cameras.push_back(m.cameraRec && m.cameraRec->cam ? m.cameraRec->cam : nullptr);
    }
}

void App::LoadHud()
{
    if (!hud || !mWindow) return;
    hud->SetWindowSize(int(mWindow->getWidth()), int(mWindow->getHeight()));
    // Filled before anything is built, so the car and view lists already have this race's sizes.
    FillHudRace();
    hud->CreateArrows();
    hud->Create();
    hud->Show(false);
    // UpdateHud compares guiShown with this value and calls Show when the two differ.
    hudShownGui = guiShown;
    CreateGraphs();
}

void App::UpdateHud(float dt)
{
    // Until LoadHud has built the HUD, and during loading, there is nothing to update.
    if (!hud || !mWindow || loading || !hud->Created()) return;
    const int w = int(mWindow->getWidth()), h = int(mWindow->getHeight());
    const bool resized = w != hudWinW || h != hudWinH;
    hudWinW = w, hudWinH = h;
    FillHudRace();
    // A rebuild takes precedence over a resize because it applies the new window size and the
    // layout itself. The flag is lowered first, so one request gives one rebuild.
    if (hudRebuild)
    {
        hudRebuild = false;
        hud->SetWindowSize(w, h);
        hud->Destroy();
        hud->Create();
        hud->Show(guiShown);
        hud->UpdateLayout();
    }
    else if (resized || hud->layoutRequested)
    {
        hud->SetWindowSize(w, h);
        hud->UpdateLayout();
    }
    if (guiShown != hudShownGui)
    {
        hudShownGui = guiShown;
        hud->Show(guiShown);
    }

    for (auto& m : cars)
        if (m && (m->type == CMT_Local)) m->GetTrackProgress();
    UpdateHudArrowDirs();
    for (int i = 0; i < int(cars.size()); ++i) hud->Update(i, dt);
    hud->Update(-1, dt);
    hud->UpdateArrows(dt);
    if (pSet->graphs && !graphs.Empty())
    {
        UpdateGraphValues();
        UpdateGraphs();
    }

    //  the lap results fade is the car model's: lowered here, raised at a lap's end
    for (size_t i = 0; i < cars.size() && i < hud->race.cars.size(); ++i)
    {
        // The exchange succeeds only if the fade still holds the value just read. If it was 0.4
        // and the HUD has come down to 0.38, 0.38 is stored; should another thread set it to 1
        // between the read and the exchange, the exchange fails and the 1 stays.
        float seen = cars[i]->hudFade.load();
        if (hud->race.cars[i].lapFade < seen) cars[i]->hudFade.compare_exchange_strong(seen, hud->race.cars[i].lapFade);
    }
}

void App::UpdateHudArrowDirs()
{
    const SplineRoad* road = sc ? sc->road : nullptr;
    if (!road || road->mChks.empty()) return;
    const int n = int(road->mChks.size());
    // Arrows are indexed by car, not by local player, and stop at 6, the same limit as in
    // LocalPlayers.
    for (int i = 0; i < int(cars.size()) && i < 6; ++i)
    {
        CarModel& m = *cars[size_t(i)];
        HudArrow& a = hud->chkArrows[size_t(i)];
        if (m.type != CMT_Local || !a.Exists() || !m.ndMain || !m.cameraRec || !m.cameraRec->cam) continue;
        // Once all checkpoints are passed the arrow leads to the start position. Before that the
        // index is clamped, since nextChk may lie outside the list: with 5 checkpoints, a value of
        // 5 uses the last one, 4.
        const Ogre::Vector3 target =
            m.passedChks >= n ? m.startPos : road->mChks[size_t(std::clamp(m.nextChk.load(), 0, n - 1))].pos;
        a.UpdateChkDir(target, m.ndMain->getPosition(), m.passedChks == 0,
                       m.cameraRec->cam->getDerivedOrientation());
    }
}

void App::DestroyHud()
{
    // Comes before the hud test because CreateGraphs does not depend on a HUD, so graphs may need
    // removing without one.
    DestroyGraphs();
    if (!hud) return;
    hud->Destroy();
    hud->DestroyArrows();
    // The car slots hold timers that survive from frame to frame; a blank HudRace keeps them from
    // reaching the next race.
    hud->race = HudRace();
}

// The writing side of hudSim: FillHudRace reads back the countdown and lap clocks handed over
// here. Without a simulation nothing is published and the earlier values stay.
void App::PublishHudValues()
{
    if (gameSim) hudSim.Publish(*gameSim, pSet && pSet->game.trk_reverse);
}

void App::CreateGraphs()
{
    if (!mSceneMgr || !mWindow) return;
    // The wheel count of the first car stands for all of them, and is 0 when there are no cars.
    const int wheels = cars.empty() ? 0 : cars[0]->numWheels;
    graphs.Create(pSet->graphs_type, wheels, *pSet, mSceneMgr, mWindow, mGui);
}

void App::DestroyGraphs() { graphs.Destroy(); }

void App::UpdateGraphs() { graphs.Update(); }

void App::UpdateGraphValues()
{
    // Only type 0 gets its values here, from the average frame rate and the last frame's time.
    if (pSet->graphs_type != 0) return;
    const float fps = mWindow ? mWindow->getStatistics().avgFPS : 0.f;
    graphs.Feed([&](GraphFeed& f) { FpsGraphValues(f, fps, frameTime); });
}
