/*
 * Shows a recorded ghost drive as a racing line on the track. CreateTrail takes the track,
 * direction and visibility from the current game setup, and CreateTrailOf does the work: it frees
 * the view's old trail, loads the ghost file, inserts its points into a new SplineRoad and
 * rebuilds it. Without a usable file or a terrain the view ends up with no trail.
 */
#include "TrailPoints.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/SettingsCom.h"
#include "common/settings/GameSetup.h"
#include "common/ghost/TrackGhost.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/SceneHost.h"
#include "common/data/PlainName.h"
#include <cassert>

void SceneContainer::CreateTrail(const RoadCamera* camera, int i, bool hide)
{
    assert(i >= 0 && i < kViews);
    if (!app || !app->Com().hud_on) return;
    const GameSetup& gs = app->Played();
    CreateTrailOf(camera, i, gs.track, gs.trk_reverse, app->Com().trail_show && !hide);
}

void SceneContainer::CreateTrailOf(const RoadCamera* camera, int i, const std::string& track, bool reversed,
                                   bool visible)
{
    assert(i >= 0 && i < kViews);
    if (!app) return;
    DestroyTrail(i);
    if (!vl::IsPlainName(track))
    {
        LogO("Trail: bad track name: " + track);
        return;
    }
    // Each direction has its own recording: track Foo in reverse reads Foo_r.gho.
    const std::string path = PathManager::DataDir + "/ghosts" + "/" + track + (reversed ? "_r" : "") + ".gho";
    if (!PathManager::FileExists(path))
    {
        LogO("Trail trk gho not found: " + path);
        return;
    }
    vl::TrackGhost ghost;
    if (!ghost.LoadFile(path, false) || ghost.GetNumFrames() == 0 || !ter) return;

    LogO("C--~ CreateTrail");
    auto* r = new SplineRoad();
    r->iPlayer = i;
    r->Setup("", 0.7f, roadTer, app->SceneMgr(), camera, 100);
    r->type = RoadType::RacingLine;
    r->sMtrRoad[0] = "trailRoad", r->bMtrRoadTer[0] = false; // vertex colours, see scene_effects.material
    r->lenDim = 3.f;
    r->widthSteps = 1;
    r->merge = true;
    r->mergeLen = 200.f;
    r->lodPntLen = 30.f;
    r->templatePoint.aType = AngleType::Both;
    r->templatePoint.onTer = false;
    r->isLooped = false;

    for (const SplinePoint& p : TrailPoints(ghost, *scn, road, reversed))
    {
        // The whole template is replaced for each point, so the point's own settings override the
        // ones set above.
        r->templatePoint = p;
        r->Insert(3);
    }
    r->RequestRebuild(true);
    r->RebuildRoad();
    trail[i] = r;
    // A hidden trail is still built in full, so showing it later takes no rebuild.
    r->SetVisible(visible);
}
