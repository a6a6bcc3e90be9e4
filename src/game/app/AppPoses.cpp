// Car poses: made each simulation tick, shown each frame.
#include "game/app/App.h"
#include "game/view/RaceEffects.h"
#include "game/car/CarModel.h"
#include "game/camera/ChaseCamera.h"
#include "game/replay/GhostPoses.h"
#include "game/hud/Hud.h"
#include "render/Views.h"
#include <MyGUI_TextBox.h>
#include <OgreRenderWindow.h>
#include "common/settings/Settings.h"
#include "common/scene/Scene.h"
#include <OgreSceneNode.h>
#include <btBulletDynamicsCommon.h>
#include "input/PlayerInputState.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <algorithm>

void App::NewPoses(float tickLength)
{
    if (!gameSim || loading || gameSim->cars.empty() || !pSet) return;
    gameSim->RunPerfTestTick(tickLength);
    LapTimer& timer = gameSim->lapTimer;
    const bool timed = timer.Count() > 0;
    const bool playing = replayPlay;
    if (playing) ApplyReplaySeek();
    const double raceClock = timed ? timer.Entry(0).raceTime : 0.0;
    const double lapClock = timed ? timer.Entry(0).lapTime : 0.0;
    const double ghostClock = timed ? timer.Entry(0).lapTimeRw : 0.0; // a rewind sets it back
    const bool paused = gameSim->paused;
    bool recordTick = false;
    if (pSet->rpl_rec && !playing && !paused)
    {
        recordTick = rplRecCounter++ > 0;
        if (recordTick) rplRecCounter = 0;
    }
    lapRace.replayPlaying = playing;
    if (playing)
    {
        replayTime = float(raceClock);
        // the replay has just started, or started again
        if (lapClock < 0.05)
            for (auto& c : cars)
            {
                c->ResetChecks(false);
                if (c->index >= 0 && c->index < 16) carSceneWork.Add(c->index, CarSceneWork::PlaceBeam);
            }
    }
    const bool lapDone = timed && timer.Entry(0).lapCount > 0;
    // Played, the replay is the race shown: no recording time or size is told meanwhile.
    if (pSet->rpl_rec && playing) rplRecCaption.Set(std::string());
    // Under the menu the race stands as it was left; a network race goes on behind it.
    const bool menuOver = guiShownNow || IsTweakWndOtherTab();
    const bool shown = !menuOver || gameClient != nullptr;

    const int n = std::min(int(cars.size()), vl::PoseRing::MaxCars);
    for (int i = 0; i < n; ++i)
    {
        CarModel& m = *cars[size_t(i)];
        vl::CarPose pose;
        const bool simulated = m.car && m.type < CMT_Ghost;
        if (m.type == CMT_TrackGhostCar)
        {
            GhostWheels w;
            w.count = m.numWheels;
            w.pos = &m.wheelPos;
            w.maxSteerAngle = m.maxSteerAngle;
            pose = TrackGhostPose(trackGhost, float(lapDone ? ghostClock + 2.0 : ghostClock), w);
        }
        else if (m.type >= CMT_Ghost)
            LapGhostPose(ghostPlay, float(ghostClock), m.vehType == VT_Sphere, pose);
        else if (simulated && playing)
        {
            if (!PlayReplayFrame(i, m, pose, raceClock) && timed)
            {
                // the replay is over: it plays again from its start
                if (m.camera) m.camera->SetFirstUpdate();
                LapTimerEntry& e = timer.Entry(0);
                e.raceTime = e.lapTime = e.lapTimeRw = 0.0;
            }
        }
        else if (simulated)
        {
            pose.FromCar(*m.car);
            pose.percent = m.trackPercent;
        }
        pose.isNew = true;
        if (simulated && !playing && !paused) RewindCar(i, m, tickLength);
        if (simulated && recordTick) RecordTick(i, m, raceClock, lapClock);
        if (simulated) CheckpointStep(m, i, pose.pos, lapRace);
        // A race loaded behind the menu still shows its cars at their start places once.
        if (!shown && poses.Published(i) > 0) continue;
        if (m.camera)
        {
            // a replay's poses carry no bounce of their own; light craft bounce less
            const bool bounce = !playing && pSet->cam_bounce;
            const bool light = m.vehType == VT_Spaceship || m.vehType == VT_Drone || m.vehType == VT_Hovercar;
            m.camera->Update(tickLength, pose, &pose, &gameSim->physics, bounce, m.vehType == VT_Sphere, light);
        }
        poses.Publish(i, pose);
        if (i == 0) PlaceListener(pose, m);
    }
    CopyObjectPoses();
    // The race's replay is written once, when the first car has finished (its laps, in a network race).
    const bool ended = !cars.empty() && (cars.front()->finishPlace > 0 || lapRace.raceEndHanded || lapRace.ownFinished);
    if (!replaySaved && ended) SaveRaceReplay();
    if (pSet->game.collect_num >= 0 && timed && lapClock > 0.1) CheckCollectionEnd();
}

namespace
{
// The peers' name tags, over their cars as the first car's camera sees them.
void PlaceNameTags(const std::vector<CarModel*>& models, int width, int height)
{
    const CarModel* first = models.empty() ? nullptr : models[0];
    const vl::render::CameraRec* rec = first && first->camera ? first->camera->cameraRec : nullptr;
    if (!rec || !rec->cam) return;
    for (CarModel* m : models)
    {
        if (!m || !m->nickText || !m->ndMain) continue;
        const Ogre::Vector3 at = m->ndMain->getPosition() + Ogre::Vector3(0.f, 1.f, 0.f);
        const Ogre::Vector3 p = CHud::ProjectToScreen(rec->cam, at, width, height);
        m->nickText->setPosition(int(p.x) - 40, int(p.y) - 16);
        m->nickText->setVisible(p.z > 0.f);
    }
}
} // namespace

void App::updatePoses(float dt)
{
    if (cars.empty()) return;
    TakeCollectionResult();
    std::vector<CarModel*> models;
    for (auto& c : cars) models.push_back(c.get());
    GhostWish g;
    g.ghostOn = pSet->rpl_ghost;
    // The simulation thread may be replacing the ghost: its view, never its frames.
    const LapGhostView::Values ghostNow = ghostView.Read();
    g.ghostOtherCar = ghostNow.otherCar;
    g.ghostHasFrames = ghostNow.hasFrames;
    // The lap clock as the last tick left it: a ghost goes once the lap outlasts it.
    const HudSimValues::Values sim = hudSim.Read();
    g.lapClock = sim.count > 0 ? sim.cars[0].lapTime : 0.0;
    g.ghostLength = ghostNow.length;
    g.trackGhostOn = pSet->rpl_trackghost;
    g.trackGhostLength = trackGhost.GetTimeLength();
    g.hideDist = pSet->ghoHideDist;
    g.hideDistTrk = pSet->ghoHideDistTrk;
    UpdatePoses(poses, models, carSceneWork, g, dt);
    if (mWindow) PlaceNameTags(models, int(mWindow->getWidth()), int(mWindow->getHeight()));
    if (RaceEffects* e = raceView.Effects(); e && models[0] && models[0]->ndMain)
        e->PlaceCube(models[0]->ndMain->getPosition());
    ApplyObjectPoses();
}

void App::CopyObjectPoses()
{
    if (!scene) return;
    std::lock_guard<std::mutex> lock(handOverMutex);
    objectPoses.resize(scene->objects.size());
    for (size_t i = 0; i < scene->objects.size(); ++i)
        if (const btRigidBody* b = scene->objects[i].rigidBody)
        {
            const btTransform& t = b->getWorldTransform();
            const btQuaternion q = t.getRotation();
            objectPoses[i] = {{t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()}, {q.x(), q.y(), q.z(), q.w()}};
        }
}

void App::ApplyObjectPoses()
{
    if (!scene) return;
    std::lock_guard<std::mutex> lock(handOverMutex);
    const size_t n = std::min(objectPoses.size(), scene->objects.size());
    for (size_t i = 0; i < n; ++i)
    {
        vl::SceneObject& o = scene->objects[i];
        if (!o.rigidBody || !o.node) continue;
        o.pos = objectPoses[i].pos;
        o.rot = objectPoses[i].rot;
        o.SetNodeFromPose();
    }
}

void App::ReadPlayerInputs(int player, PlayerChannels& out, bool& oneAxis)
{
    out = RestingPlayerChannels(); // without input systems nothing is pressed
    oneAxis = false;
    if (!playerInput) return;
    const PlayerInputs in = playerInput->ReadInputs(player);
    std::copy_n(in.values.begin(), std::min(out.size(), in.values.size()), out.begin());
    oneAxis = in.oneAxisThrottleBrake;
}
