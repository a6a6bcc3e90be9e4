// What lies on the track's surface for a race: its roads with the cell grid, the pace
// notes of each local view and the ghost trails; and their per-frame visibility.
#include "game/app/App.h"
#include "game/app/RaceAids.h"
#include "game/car/CarModel.h"
#include "vehicle/Car.h"
#include "game/camera/ChaseCamera.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "common/road/PaceNotes.h"
#include "common/road/RoadCameraOgre.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "render/Views.h"
#include <algorithm>

namespace
{
bool HasSimCar(const CarModel& m) { return m.type < CMT_Ghost; }
} // namespace

void App::CreateRoadsAtLoad()
{
    if (!sc || !pSet) return;
    if (!roadCamera) roadCamera = std::make_unique<RoadCameraOgre>(&mCamera);
    if (trackChanged)
    {
        sc->DestroyRoads();
        LoadRoads();
    }
    // Otherwise the roads keep roadCamera, which follows mCamera.

    // A replay shown without the driving aids gets neither notes nor trail, nor does a
    // challenge whose rules forbid them.
    const RaceAids aids = PlayedRaceAids(*this);
    const int views = std::min(int(cars.size()), SceneContainer::kViews);
    if (pSet->hud_on)
    {
        LogO("D--~ destroy Trail");
        sc->DestroyTrails();
        sc->DestroyPace();
        for (int i = 0; i < views && aids.paceNotes; ++i)
        {
            const CarModel& m = *cars[size_t(i)];
            if (!HasSimCar(m)) continue;
            const vl::render::CameraRec* rec = m.camera ? m.camera->cameraRec : m.cameraRec;
            auto* p = new PaceNotes(pSet);
            sc->pace[size_t(i)] = p; // owned by the container from here
            p->player = i;
            p->Setup(mSceneMgr, rec ? rec->cam : nullptr, sc->roadTer, mGui, mWindow);
        }
    }
    else
        sc->DestroyPace(); // notes of an earlier race would point at its cameras

    if (trackChanged && sc->road)
    {
        sc->road->castShadows = pSet->shadow_type >= 1;
        sc->road->wallCollisionAll = pSet->game.collis_roadw;
        sc->grid.sceneMgr = mSceneMgr;
        sc->grid.texFilter = pSet->tex_filter;
        sc->grid.anisotropy = pSet->anisotropy;
        for (SplineRoad* r : sc->roads)
        {
            r->refract = pSet->water_refract;
            r->texFilter = pSet->tex_filter;
            r->anisotropy = pSet->anisotropy;
            r->SetGrid(&sc->grid);
            r->RebuildRoad(false, true);
            r->UpdateChecks();
        }
        if (mSceneMgr) sc->grid.Create();
    }
    // The lap length is measured on the road just loaded: the car models' host still
    // pointed at the last track's road, and its checkpoints are only now final.
    FillCarHost();
    for (auto& c : cars) c->ResetChecks(true);

    // The road's pace samples are the same for every view: made once, then each view's notes.
    const bool anyPace = std::any_of(sc->pace.begin(), sc->pace.end(), [](PaceNotes* p) { return p; });
    if (anyPace && sc->road)
    {
        sc->road->RebuildRoadPace();
        for (PaceNotes* p : sc->pace)
            if (p) p->Rebuild(sc->road, scene, pSet->game.trk_reverse);
    }

    // A forbidden trail is not made at all: the LOD pass would show a hidden one again.
    for (int i = 0; i < views && aids.trail; ++i)
        if (HasSimCar(*cars[size_t(i)])) sc->CreateTrail(roadCamera.get(), i, false);
    FillCarHost();
}

void App::RewindPaceNotes(int carId)
{
    // the notes are drawn on the main thread: it rewinds them at its next frame
    if (carId >= 0 && carId < int(paceRewindDue.size())) paceRewindDue[size_t(carId)] = true;
}

void App::UpdateRoadsFrame(float dt)
{
    if (!sc || !pSet || loading) return;
    for (size_t i = 0; i < paceRewindDue.size(); ++i)
        if (paceRewindDue[i].exchange(false) && i < sc->pace.size() && sc->pace[i])
        {
            PaceNotes& p = *sc->pace[i];
            LogO("Pace notes of view " + std::to_string(i) + " rewound from note " + std::to_string(p.iCur) +
                 " to " + std::to_string(p.iStart));
            p.Rewind();
        }
    roadLodTime += dt;
    if (roadLodTime >= 0.1f)
    {
        roadLodTime = 0.f;
        // the roads' own levels are picked by each view from its camera (RoadReach)
        if (pSet->trail_show)
            for (SplineRoad* t : sc->trail)
                if (t) t->UpdateLodVisibility(1.f);
    }
    if (!pSet->hud_on) return;
    const int views = std::min({int(cars.size()), SceneContainer::kViews, vl::PoseRing::MaxCars});
    for (int i = 0; i < views; ++i)
    {
        PaceNotes* p = sc->pace[size_t(i)];
        vl::CarPose pose;
        if (!p || cars[size_t(i)]->type != CMT_Local || !poses.ReadNewest(i, pose)) continue;
        p->carVel = pose.speed;
        // a car driving back in time is shown the note it has just passed too
        const CAR* car = cars[size_t(i)]->car;
        p->behind = !replayPlay && car && car->rewinding;
        p->UpdateVisibility(pose.pos, false);
    }
}
