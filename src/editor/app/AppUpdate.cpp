// The editor's frame: camera, texts, the deferred track work, the terrains' view.
#include "app/App.h"
#include "road/RoadGlow.h"
#include "OgreCommon/MainLoop.h"
#include "common/gui/TextFormat.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include "gui/GuiPress.h"
#include "gui/GuiTour.h"
#include "Terra/Terra.h"
#include "render/Atmosphere.h"
#include "render/Views.h"
#include <OgreCamera.h>
#include <OgreLight.h>
#include <OgreSceneNode.h>
#include <SDL_scancode.h>
#include <algorithm>

void App::update(float dt)
{
    info.Update(dt);
    UpdateKeyEdits(dt);
    UpdateCamInfo();
    UpdateAtmosphere(dt);
    if (sc && mCamera)
        for (Ogre::SceneNode* n : sc->skyNode)
            if (n) n->setPosition(mCamera->getDerivedPosition());

    // The scene counts the seconds spent editing it.
    editSecond += dt;
    if (editSecond > 1.f)
    {
        editSecond -= 1.f;
        if (scene && trackLoads > 0) ++scene->secEdited;
        if (gui && guiShown) gui->UpdateTrackStats();
    }
    frameDt = std::min(std::max(dt, 0.f), 0.1f);
    UpdateFreeCam(frameDt);
    UpdateEditing(dt);

    if (gui) gui->WindowResized(); // a rebuild asked for, a new window size
    if (tour && trackLoads > 0 && !trackRequest.Pending() && tour->Update(mWindow)) Quit();
    if (press && trackLoads > 0 && !trackRequest.Pending() && !press->Update())
    {
        if (!runOptions.screenshot.empty()) SaveWindowScreenshot(mWindow, runOptions.screenshot); // what the script left
        Quit();
    }
    UpdateRtts();
    if (runOptions.frames > 0 && !press && ++framesDone >= runOptions.frames) // a script ends the run itself
    {
        if (!runOptions.screenshot.empty()) SaveWindowScreenshot(mWindow, runOptions.screenshot);
        Quit();
    }
}

void App::UpdateAtmosphere(float dt)
{
    if (!sc || !sc->sun) return;
    sc->UpdateSun(dt);
    if (atmosphere && sc->atmo) atmosphere->values = vl::render::AtmosphereValuesFrom(*sc->atmo);
    // rain and snow fall around the camera, at their rates with the weather switched on
    if (mCamera) sc->UpdateWeather(mCamera, 0, dt > 0.f ? 1.f / dt : 0.f, pSet->weather ? 1.f : 0.f);
}

void App::UpdateFreeCam(float dt)
{
    if (!cameraRec || !cameraRec->node) return;
    FreeCameraInput in;
    if (cameraMode && !guiShown)
    {
        auto key = [&](SDL_Scancode s) { return keys[size_t(s)] ? 1.f : 0.f; };
        in.move.x = key(SDL_SCANCODE_D) - key(SDL_SCANCODE_A);
        in.move.y = key(SDL_SCANCODE_E) - key(SDL_SCANCODE_Q);
        in.move.z = key(SDL_SCANCODE_S) - key(SDL_SCANCODE_W);
        in.keyYaw = key(SDL_SCANCODE_LEFT) - key(SDL_SCANCODE_RIGHT);
        in.keyPitch = key(SDL_SCANCODE_UP) - key(SDL_SCANCODE_DOWN);
    }
    CameraSpeedMultipliers(shiftDown, ctrlDown, altDown, in.moveMul, in.rotMul);
    in.mouseDx = float(mouseDx), in.mouseDy = float(mouseDy);
    editMouseDx = mouseDx, editMouseDy = mouseDy;
    mouseDx = mouseDy = 0;
    in.mouseLook = IsMouseLook();
    in.left = mouseLeft, in.right = mouseRight, in.middle = mouseMiddle;

    freeCam.speed = pSet->camSpeed;
    freeCam.inertia = std::clamp(pSet->camInert, 0.f, 1.f);
    freeCam.sizeScale = scene && !scene->tds.empty() ? scene->tds[0].fTerWorldSize * 0.15f : 100.f;
    freeCam.Update(dt, in, *cameraRec->node);
}

void App::UpdateCamInfo()
{
    if (!pSet->camPos || !mCamera) return;
    const Ogre::Vector3 p = mCamera->getDerivedPosition();
    info.SetCamText("#{Camera}: " + vl::FloatToStr(p.x, 1, 5) + " " + vl::FloatToStr(p.y, 1, 5) + " " +
                    vl::FloatToStr(p.z, 1, 5));
}

void App::UpdateEditing(float dt)
{
    switch (trackRequest.Due())
    {
    case TrackRequest::Load: LoadTrack(); break;
    case TrackRequest::Save: SaveTrack(); break;
    case TrackRequest::Update: UpdateTrack(); break;
    case TrackRequest::None: break;
    }
    if (!sc) return;
    // Layer sliders ask for this every frame they move: served at most once in ter_skip frames.
    if (terrainRefresh && ++terRefreshFrames >= std::max(1, pSet->terSkip))
    {
        terrainRefresh = false, terRefreshFrames = 0;
        RefreshCurrentTerrain();
    }
    if (terGenPreview && gui)
    {
        terGenPreview = false;
        gui->terrainTab.UpdateGenPreview();
    }
    if (vegetToggle)
    {
        vegetToggle = false;
        pSet->vegetOn = !pSet->vegetOn;
        sc->DestroyTrees();
        RebuildVegetation(true, false); // with set.trees just turned on
    }
    // The terrains' cells follow the camera.
    if (mCamera)
    {
        const Ogre::Vector3 light =
            sc->sun ? sc->sun->getDerivedDirection() : Ogre::Vector3::NEGATIVE_UNIT_Y;
        for (Ogre::Terra* t : sc->terrains)
            if (t) t->updateFrame(light, mCamera, 0.0001f);
    }
    BrushStroke(frameDt);
    PickRoad();
    MouseEdit();
    RefreshEmitters();
    RefreshFluids();
    UpdatePhysicsObjects(frameDt);
    prvScene.Update(frameDt);
    UpdateCursors();
    UpdatePaceNotes();
    // Racing lines are not the track's roads: neither drawn by level here nor rebuilt.
    const bool lodNow = ++roadLodFrames >= 5;
    if (lodNow) roadLodFrames = 0;
    for (SplineRoad* r : sc->roads)
    {
        if (r->type == RoadType::RacingLine) continue;
        if (lodNow) r->UpdateLodVisibility(pSet->road_dist, editMode == EditMode::PreviewCam);
        if (lodNow) UpdateRoadGlow(*r, editMode == EditMode::PreviewCam);
        const bool due = r->rebuild;
        r->RebuildRoad(); // when a change asked for it
        if (due && r == sc->roads.front()) RebuildPaceNotes(r);
    }
}
