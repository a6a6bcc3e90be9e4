// The current road's pace notes in the editor: every note near the camera, with the
// settings' pace sliders, so the author sees what the driver will be told.
#include "app/App.h"
#include "common/log/Log.h"
#include "common/road/PaceNotes.h"
#include "common/road/RoadCameraOgre.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "render/Views.h"
#include <OgreSceneNode.h>

void App::CreatePaceNotes()
{
    sc->DestroyPace();
    if (!sc->road || !mSceneMgr || !cameraRec) return;
    const EditorSettings* s = pSet;
    auto* p = new PaceNotes([s] {
        PaceLook l;
        l.show = s->paceShow > 0, l.maxLevel = s->paceShow, l.byCamera = true, l.track = s->track;
        l.dist = s->pace_dist, l.size = s->pace_size, l.nearMul = s->pace_near, l.alpha = s->pace_alpha;
        return l;
    });
    sc->pace[0] = p; // owned by the container from here
    p->Setup(mSceneMgr, cameraRec->cam, sc->roadTer, mGui, mWindow);
    sc->road->RebuildRoadPace();
    p->Rebuild(sc->road, scene, pSet->paceReverse);
    LogO("Pace notes: " + std::to_string(p->notes.size()));
}

// The road was built again: its notes follow, so they never show a shape it no longer has.
void App::RebuildPaceNotes(SplineRoad* road)
{
    PaceNotes* p = sc ? sc->pace[0] : nullptr;
    if (!p || !road) return;
    road->RebuildRoadPace();
    p->Rebuild(road, scene, pSet->paceReverse);
    LogO("Pace notes rebuilt: " + std::to_string(p->notes.size()));
}

// The racing line of the track's reference lap, as a driver of the game would see it.
// User tracks have no reference lap of their own; the lap always runs the normal way.
void App::CreateTrail()
{
    if (!sc || pSet->trackUser) return;
    sc->CreateTrailOf(roadCamera.get(), 0, pSet->track, false, pSet->trail_show);
}

void App::UpdatePaceNotes()
{
    PaceNotes* p = sc ? sc->pace[0] : nullptr;
    if (!p || !cameraRec || !cameraRec->node) return;
    p->UpdateVisibility(cameraRec->node->getPosition(), editMode == EditMode::PreviewCam);
}
