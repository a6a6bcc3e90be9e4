// The tools page's road copies, the delete tools and the scaling of the whole track.
#include "app/App.h"
#include "common/FloatText.h"
#include "common/log/Log.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include "gui/TrackEdits.h"
#include <MyGUI.h>

void CGui::InitTrackEditTools()
{
    BindClick("CopyRoad", &CGui::OnCopyRoad);
    BindClick("CopyRoadPars", &CGui::OnCopyRoadPars);
    BindClick("DeleteRoad", &CGui::OnDeleteRoad);
    BindClick("DeleteFluids", &CGui::OnDeleteFluids);
    BindClick("DeleteObjects", &CGui::OnDeleteObjects);
    BindClick("DeleteParticles", &CGui::OnDeleteParticles);
    BindClick("ScaleAll", &CGui::OnScaleAll);
}

bool CGui::LoadCopySourceRoad(SplineRoad& into)
{
    if (!app || !app->sc || !app->sc->road || !CheckCopyTrack()) return false;
    const std::string file = tracktools::TrackPath(TracksDir(), copySrc) + "/road.xml";
    if (into.LoadFile(file, true)) return true; // a failed load logs why
    Message("#{Track} - #{Copy}", "#{CopyTrackUnreadable} " + copySrc.name);
    return false;
}

// Read and checked first, apart: a source without a readable road changes nothing.
void CGui::OnCopyRoad(MyGUI::Widget*)
{
    SplineRoad from;
    if (!LoadCopySourceRoad(from)) return;
    SplineRoad& road = *app->sc->road;
    trackedits::CopyRoad(from, road); // what was checked, not the file read again
    road.RequestRebuild(true);
    road.UpdatePointsOnTerrain(); // the copied points onto this track's terrain
    SetGuiFromRoad();
    LogO("Road copied from " + copySrc.name + ": " + std::to_string(road.getNumPoints()) + " points");
}

void CGui::OnCopyRoadPars(MyGUI::Widget*)
{
    SplineRoad from;
    if (!LoadCopySourceRoad(from)) return;
    SplineRoad& road = *app->sc->road;
    trackedits::CopyRoadPars(from, road);
    road.RequestRebuild(true);
    road.UpdatePointsOnTerrain();
    SetGuiFromRoad();
    LogO("Road materials and values copied from " + copySrc.name);
}

void CGui::OnDeleteRoad(MyGUI::Widget*)
{
    if (!app || !app->sc) return;
    trackedits::ClearRoads(app->sc->roads);
    LogO("Roads emptied: " + std::to_string(app->sc->roads.size()));
}

void CGui::OnDeleteFluids(MyGUI::Widget*)
{
    if (!app || !app->scene) return;
    app->scene->fluids.clear();
    app->fluidsRefresh = true; // the drawn surfaces go with them
    LogO("Fluids deleted");
}

void CGui::OnDeleteObjects(MyGUI::Widget*)
{
    if (!app || !app->sc) return;
    app->sc->DestroyObjects(true);
    app->pickedObject = -1;
    LogO("Objects deleted");
}

void CGui::OnDeleteParticles(MyGUI::Widget*)
{
    if (!app || !app->sc) return;
    app->sc->DestroyEmitters(true);
    LogO("Particles deleted");
}

void CGui::OnScaleAll(MyGUI::Widget*)
{
    if (!app || !app->sc || !app->scene || !app->sc->road) return;
    const float f = trackedits::ScaleTrack(scaleAllMul, *app->scene, app->sc->roads);
    for (SplineRoad* r : app->sc->roads)
        if (r) r->RequestRebuild(true);
    // Objects again at their new places, with their collision.
    app->sc->DestroyObjects(false);
    app->sc->CreateObjects();
    app->RequestUpdateTrack(); // terrains with the new triangle size
    LogO("Track scaled by " + vl::FloatText(f));
}
