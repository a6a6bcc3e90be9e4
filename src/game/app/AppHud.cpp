// The race HUD as the App drives it: made at start, built at the end of each
// race load, filled from the car models and the simulation's handed-over
// clocks each frame, torn down with the race.
#include "game/app/App.h"
#include "game/app/AppHudHost.h"
#include "game/app/PlayedCollection.h"
#include "game/gui/CGui.h"
#include "game/car/CarModel.h"
#include "game/camera/ChaseCamera.h"
#include "game/hud/Hud.h"
#include "game/hud/HudRefTimes.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "common/data/CarsXml.h"
#include "common/data/DataSets.h"
#include "common/road/PaceNotes.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "render/SplitViewRect.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include "sound/SoundBaseMgr.h"
#include "sound/SoundInst.h"
#include "sound/SoundScriptManager.h"
#include <MyGUI_TextBox.h>
#include <MyGUI_TextIterator.h>
#include <OgreCamera.h>
#include <OgreMovableObject.h>
#include <OgreRenderWindow.h>
#include <OgreSceneNode.h>
#include <algorithm>
#include <sstream>

namespace
{
int LocalPlayers(const std::vector<std::unique_ptr<CarModel>>& cars)
{
    int n = 0;
    for (const auto& c : cars)
        if (c && c->type == CMT_Local) ++n;
    return std::clamp(n, 1, 6);
}

// What the times box measures the cars against: the track's reference lap and time, and each car's factor.
void FillRefTimes(App& app)
{
    if (!app.hud || !app.pSet) return;
    const GameSetup& g = app.pSet->game;
    const vl::DataSets* data = app.sc ? app.sc->data.get() : nullptr;
    const SplineRoad* road = app.sc ? app.sc->road : nullptr;
    const RefTimes ref =
        road ? TrackGhostChkTimes(app.trackGhost, road->mChks) : RefTimes();
    const float trackTime = data && data->tracks ? data->tracks->Time(g.track) : 0.f;
    const float magic = data && data->cars ? data->cars->magic : 0.01f;
    for (size_t i = 0; i < app.hud->race.cars.size() && i < app.cars.size(); ++i)
    {
        TimesInput& t = app.hud->race.cars[i].times;
        t.refTimes = ref.chk;
        t.refTotal = ref.total;
        t.trackTime = trackTime;
        t.magic = magic;
        t.carFactor = CarTimeFactor(data ? data->cars.get() : nullptr, app.cars[i]->carName, g.sim_mode);
    }
}

// The developer texts of the first player's car. The simulation thread steps
// that car: its data are read under the lock of the simulation pass.
void FillHudDebug(App& app)
{
    HudDebug& d = app.hud->race.debug;
    const Settings& s = *app.pSet;
    d.hasCar = false;
    if (!(s.car_dbgtxt || s.car_dbgsurf || s.car_tirevis) || app.cars.empty() || !app.cars[0]->car) return;
    CarModel& m = *app.cars[0];
    d.hasCar = true;
    d.surfText = m.dbgText;
    std::lock_guard<std::mutex> lock(app.physicsMutex);
    const CARDYNAMICS& cd = m.car->dynamics;
    if (s.car_dbgtxt)
        for (int c = 0; c < 4; ++c)
        {
            std::ostringstream o;
            cd.PrintDebugText(o, c == 0, c == 1, c == 2, c == 3);
            d.carText[size_t(c)] = o.str();
        }
    d.wheels = std::min({cd.wheelCount, 4, int(cd.wheels.size())});
    for (int w = 0; w < d.wheels; ++w)
    {
        const TireState& t = cd.wheels[size_t(w)].tireState;
        const double N = t.load * 1000.0; // kN
        TireVisInput& v = d.tires[size_t(w)];
        v = TireVisInput();
        if (!(N > 1.0)) continue; // in the air
        v.contact = true;
        v.forceA = float(t.fy / N), v.forceB = float(t.fx / N);
        v.forceC = float(t.fyRaw / N), v.forceD = float(t.fxRaw / N);
        v.limitX = float(t.fyMax / N), v.limitY = float(t.fxMax / N);
    }
}

// The cars on the track maps: the own ones, and every car a played replay drives.
void UpdateTrackProgress(const std::vector<std::unique_ptr<CarModel>>& cars, bool replayPlaying)
{
    const size_t n = std::min(cars.size(), size_t(6));
    for (size_t i = 0; i < n; ++i)
        if (CarModel* m = cars[i].get(); m && (m->type == CMT_Local || (replayPlaying && m->IsPlayer())))
            m->GetTrackProgress();
}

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
    hud = std::make_unique<CHud>(pSet, mSceneMgr, mGui, std::make_unique<AppHudHost>(*this));
    if (mWindow) hud->SetFontsWindowHeight(int(mWindow->getHeight())); // the fonts were made just before
    hud->fpsBack = bckFps, hud->fpsText = txFps; // the HUD hides them with itself
    if (gameSim) gameSim->graphSink = &graphs, gameSim->tireEdit = this;
}

void App::DeleteHud()
{
    DestroyHud();
    if (gameSim) gameSim->graphSink = nullptr, gameSim->tireEdit = nullptr;
    hud.reset();
}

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
    r.hasRoad = sc && sc->road && sc->road->mChks.size() > 0 && sc->road->mP.size() > 2;
    r.raceStarted = RaceStarted();
    r.damageType = g.damage_type;
    r.boostType = g.boost_type;
    r.championship = g.champ_num >= 0 || g.chall_num >= 0;
    r.loading = loading;
    r.replay = replayPlay;
    r.ghostAdded = std::any_of(cars.begin(), cars.end(), [](const auto& m)
                               { return m && (m->type == CMT_Ghost || m->type == CMT_GhostOther); });

    r.collection = g.collect_num >= 0;
    r.gems.clear();
    if (r.collection && scene)
        for (size_t i = 0; i < scene->collects.size(); ++i)
        {
            const auto& gem = scene->collects[i];
            // shown gems only: the main thread hides the taken ones (and other groups'), and
            // the taken flags belong to the simulation thread
            if (gem.node && gem.item && gem.item->getVisible()) r.gems.push_back({int(i), gem.node->getPosition()});
        }
    r.collected = collectCount;
    r.collectAll = g.collect_all;
    r.prize = collectPrize;
    r.collectBest = 0.f; // the kept best time of the played collection
    if (const vl::Collection* c = r.collection && gui ? PlayedCollection(sc.get(), g.collect_num) : nullptr)
        if (const vl::CollectionProgress* pc = gui->progressC.Find(c->name))
            r.collectBest = pc->t < vl::NoCollectionTime ? pc->t : 0.f;

    const HudSimValues::Values sim = hudSim.Read();
    r.countdown = sim.countdown;
    r.waitingForOthers = gameClient && gameSim && gameSim->lapTimer.hold; // the start signal lifts it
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
            c.rot = m.ndMain->getOrientation();
        }
        c.inCarView = m.camera && m.camera->GetViewType() == CAM_Car;
        c.yaw = m.heading;
        c.nick = m.nickName;
        if (m.car && r.replay && i < 16)
        {
            // A played replay's gauges show what its frames recorded, not the car that carries the pose.
            std::lock_guard<std::mutex> lock(handOverMutex);
            const vl::ReplayFrame& f = replayFrames[i];
            c.speed = float(f.vel);
            c.rpm = float(f.rpm);
            c.gear = f.gear;
            c.damage = f.damage / 255.f * 100.f;
            c.boostFuel = 0.f;
        }
        else if (m.car)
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
        if (m.chkChanged.exchange(false)) c.newCheckpoint = true; // the HUD lowers the car's flag
        c.wrongCheckpoint = m.wrongChk;
        std::string title;
        if (m.camera && m.camera->TakeTitle(title)) c.cameraName = title, c.cameraChanged = true;
        c.reset = m.framesSinceReset == 0;
        if (m.type == CMT_Local && int(r.cameras.size()) < r.localPlayers)
            r.cameras.push_back(m.cameraRec && m.cameraRec->cam ? m.cameraRec->cam : nullptr);
    }
}

void App::LoadHud()
{
    if (!hud || !mWindow) return;
    hudWinW = int(mWindow->getWidth()), hudWinH = int(mWindow->getHeight());
    hud->SetWindowSize(hudWinW, hudWinH);
    FillHudRace();
    FillRefTimes(*this);
    hud->CreateArrows();
    hud->Create();
    hudRebuild = false; // just made for this window
    hud->Show(guiShown); // a race starts with the menu hidden; the menu's backdrop keeps its HUD hidden
    hudShownGui = guiShown;
    CreateGraphs();
}

void App::UpdateHud(float dt)
{
    if (!hud || !mWindow || loading || !hud->Created()) return;
    const int w = int(mWindow->getWidth()), h = int(mWindow->getHeight());
    const bool resized = w != hudWinW || h != hudWinH;
    hudWinW = w, hudWinH = h;
    UpdateTrackProgress(cars, replayPlay); // before the HUD takes the cars' values: this frame's progress
    FillHudRace();
    FillHudDebug(*this);
    // The sizes of the HUD's parts are made with them: a new window size makes them anew.
    if (hudRebuild || resized)
    {
        hudRebuild = false;
        if (resized) LogO("HUD rebuilt for the window " + std::to_string(w) + " x " + std::to_string(h));
        hud->SetWindowSize(w, h);
        hud->Destroy();
        hud->Create();
        for (auto& m : cars) // a new HUD shows the lap results again, as the cars' fade says
            if (m) m->hudFade = 1.f;
        hud->Show(guiShown);
        hud->UpdateLayout();
    }
    else if (hud->layoutRequested)
    {
        hud->SetWindowSize(w, h);
        hud->UpdateLayout();
    }
    if (guiShown != hudShownGui)
    {
        hudShownGui = guiShown;
        hud->Show(guiShown);
    }

    UpdateHudArrowDirs();
    for (int i = 0; i < int(cars.size()); ++i) hud->Update(i, dt);
    hud->Update(-1, dt);
    UpdateCamInfo(dt);
    if (gameClient) UpdateNetHud(dt);
    hud->UpdateArrows(dt);
    if (pSet->graphs && !graphs.Empty())
    {
        UpdateGraphValues();
        UpdateGraphs();
    }

    //  the lap results fade is the car model's: lowered here, raised at a lap's end
    for (size_t i = 0; i < cars.size() && i < hud->race.cars.size(); ++i)
    {
        float seen = cars[i]->hudFade.load();
        if (hud->race.cars[i].lapFade < seen) cars[i]->hudFade.compare_exchange_strong(seen, hud->race.cars[i].lapFade);
    }
}

// The first car's camera help text: a second after each mouse edit of its view.
void App::UpdateCamInfo(float dt)
{
    MyGUI::TextBox* text = hud->camInfoText;
    ChaseCamera* cam = !cars.empty() && cars[0] ? cars[0]->camera.get() : nullptr;
    if (!text || !cam || !pSet->show_cam) return;
    const bool show = cam->UpdateInfoText(dt) && !IsGuiShown();
    if (show) text->setCaption(MyGUI::TextIterator::toTagsString(cam->infoText));
    text->setVisible(show);
}

void App::UpdateHudArrowDirs()
{
    const SplineRoad* road = sc ? sc->road : nullptr;
    if (!road || road->mChks.empty()) return;
    const int n = int(road->mChks.size());
    for (int i = 0; i < int(cars.size()) && i < 6; ++i)
    {
        CarModel& m = *cars[size_t(i)];
        HudArrow& a = hud->chkArrows[size_t(i)];
        if (m.type != CMT_Local || !a.Exists() || !m.ndMain || !m.cameraRec || !m.cameraRec->cam) continue;
        const Ogre::Vector3 target =
            m.passedChks >= n ? m.startPos : road->mChks[size_t(std::clamp(m.nextChk.load(), 0, n - 1))].pos;
        a.UpdateChkDir(target, m.ndMain->getPosition(), m.passedChks == 0,
                       m.cameraRec->cam->getDerivedOrientation());
    }
}

void App::DestroyHud()
{
    DestroyGraphs();
    if (!hud) return;
    hud->Destroy();
    hud->DestroyArrows();
    hud->race = HudRace();
}

void App::PublishHudValues()
{
    if (gameSim) hudSim.Publish(*gameSim, pSet && pSet->game.trk_reverse);
}

void App::CreateGraphs()
{
    if (!mSceneMgr || !mWindow) return;
    const int wheels = cars.empty() ? 0 : cars[0]->numWheels;
    graphs.Create(pSet->graphs_type, wheels, *pSet, mSceneMgr, mWindow, mGui);
}

void App::DestroyGraphs() { graphs.Destroy(); }

void App::UpdateGraphs() { graphs.Update(); }

void App::UpdateGraphValues()
{
    if (pSet->graphs_type == 4)
    {
        const vl::SoundBaseMgr* mgr = gameSim && gameSim->sound ? gameSim->sound->getBaseMgr() : nullptr;
        SoundsInfo i;
        if (mgr)
            i.reverb = mgr->getReverbName(), i.prevSlots = mgr->getPrevSlotCount(), i.ranked = mgr->getRankedCount(),
            i.hwSources = mgr->getHwSourceCount(), i.bound = mgr->getBoundCount();
        i.instances = vl::SoundInst::liveCount();
        i.details = pSet->sounds_info;
        graphs.Feed([&](GraphFeed& f) { SoundGraphValues(f, i); });
        return;
    }
    if (pSet->graphs_type == 5)
    {
        if (cars.empty() || !cars[0]) return;
        const CarModel& m = *cars[0];
        const int p = std::clamp(m.index, 0, SceneContainer::kViews - 1); // trails and notes are per view
        CheckpointsInfo c;
        c.in = m.inChk, c.cur = m.curChk, c.next = m.nextChk, c.passed = m.passedChks, c.inStart = m.inStartBox;
        if (const SplineRoad* road = sc ? sc->road : nullptr)
            c.count = int(road->mChks.size()), c.first = road->iChkId1;
        const SplineRoad* trail = sc ? sc->trail[size_t(p)] : nullptr;
        if (trail) c.trail = true, c.trailPoints = trail->getNumPoints(), c.trailCur = trail->iCurChk;
        const PaceNotes* notes = sc ? sc->pace[size_t(p)] : nullptr;
        PaceInfo pace;
        if (notes) pace.cur = notes->iCur, pace.count = notes->count, pace.start = notes->iStart;
        graphs.Feed([&](GraphFeed& f) { PaceGraphValues(f, notes ? &pace : nullptr, c); });
        return;
    }
    if (pSet->graphs_type != 0) return;
    const float fps = mWindow ? mWindow->getStatistics().avgFPS : 0.f;
    graphs.Feed([&](GraphFeed& f) { FpsGraphValues(f, fps, frameTime); });
}
