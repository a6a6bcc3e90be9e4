// Road mode: the key commands on the current road and the list of roads.
#include "app/App.h"
#include "common/road/RoadCameraOgre.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include <SDL_scancode.h>
#include <btBulletDynamicsCommon.h>
#include <algorithm>

namespace
{
// The first entry, 0, stands for turning smoothly while a key is held, which RoadKeyEdit does.
const float AngleSteps[App::AngleSteps] = {0.f, 5.f, 15.f, 30.f, 45.f, 90.f, 180.f};
} // namespace

void App::SetAngleStep(int index)
{
    // The second modulo brings negative values back into range, so the choice wraps both ways: -1
    // gives 6 (180 degrees) and 7 gives 0.
    angleStepIndex = ((index % AngleSteps) + AngleSteps) % AngleSteps;
    angleStep = ::AngleSteps[angleStepIndex];
}

// Runs one command per key press on the current road; sc and sc->road must be set. The modifiers
// are read once at the start and choose between the commands that share a key.
void App::RoadKeyPress(int key)
{
    SplineRoad& r = *sc->road;
    const bool alt = altDown, ctrl = ctrlDown, shift = shiftDown;
    // Steps by a fixed angle, where RoadKeyEdit turns smoothly. The main switch below handles 1
    // and 2 only with Alt, so no press does both.
    if (angleStepIndex > 0 && !alt)
        switch (key)
        {
        case SDL_SCANCODE_1: r.AddRoll(-1.f, angleStep); break;
        case SDL_SCANCODE_2: r.AddRoll(1.f, angleStep); break;
        case SDL_SCANCODE_3: r.AddYaw(-1.f, angleStep, false); break;
        case SDL_SCANCODE_4: r.AddYaw(1.f, angleStep, false); break;
        default: break;
        }
    switch (key)
    {
    case SDL_SCANCODE_N:
        r.isLooped = !r.isLooped;
        // Opening or closing the loop changes which points are neighbours at the ends, so the
        // tangents are worked out again before the rebuild.
        r.RecalcTangents();
        r.RequestRebuild(true);
        break;
    case SDL_SCANCODE_1:
        if (alt && shift) r.ResetAngles();
        else if (alt) r.AddAngleType(-1);
        break;
    case SDL_SCANCODE_2:
        if (alt) r.AddAngleType(1);
        break;
    case SDL_SCANCODE_5: SetAngleStep(angleStepIndex + (shift ? 1 : -1)); break;
    case SDL_SCANCODE_7: r.AddLoopKind(shift ? -1 : 1); break;
    case SDL_SCANCODE_8:
        if (shift) r.ToggleNot();
        else r.ToggleOnPipe(ctrl);
        break;
    case SDL_SCANCODE_9:
    case SDL_SCANCODE_MINUS:
        if (ctrl) r.AddWall(-1);
        else r.AddMaterial(-1);
        break;
    case SDL_SCANCODE_0:
        if (ctrl) r.SetFirstCheckpoint();
        else r.AddMaterial(1);
        break;
    case SDL_SCANCODE_EQUALS:
        if (ctrl) r.AddWall(1);
        else r.AddMaterial(1);
        break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        if (alt)
        {
            // Goes round the three types; adding 2 modulo 3 is one step back, so type 0 becomes 2
            // with Shift and 1 without.
            r.type = RoadType((int(r.type) + (shift ? 2 : 1)) % 3);
            r.RequestRebuild(true);
        }
        else if (ctrl && shift) DeleteCurRoad();
        else if (ctrl) AddNewRoad();
        else SelectRoad(shift ? -1 : 1);
        // DeleteCurRoad may have freed the road that r refers to, so r must not be used after this
        // branch.
        break;
    case SDL_SCANCODE_BACKSPACE:
        if (alt) r.SelectAll();
        else if (ctrl) r.SelectClear();
        else r.SelectToggle();
        break;
    case SDL_SCANCODE_SPACE:
        if (ctrl) r.CopyToTemplate();
        else r.ChooseHovered();
        break;
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_KP_0:
        // The copy and paste combinations are tested first, and what is left inserts a point.
        if (ctrl && !shift && !alt)
        {
            if (r.CopySelected()) ShowStatus("#{Copy}", 0.6f, 0.8f, 1.f);
        }
        else if (ctrl && shift && !alt) r.Paste(true);
        else if (shift && !ctrl && !alt) r.Paste(false);
        else if (r.hitValid) // a new point goes where the mouse meets the terrain
        {
            r.templatePoint.pos = r.hitPos;
            // Given the tests above, no modifier gives 1, Alt alone 2, Ctrl with Alt 3, and Shift
            // with Alt 0.
            r.Insert(shift ? 0 : ctrl ? 3 : alt ? 2 : 1);
        }
        break;
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_KP_7:
        if (alt) r.ReverseSelected();
        else if (ctrl) r.ChooseFirst();
        else r.ToggleOnTer();
        break;
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_KP_1:
        if (ctrl) r.ChooseLast();
        else r.ToggleColumns();
        break;
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_KP_9:
        // The toggle comes before the move, so holding Shift while stepping changes the selection
        // point by point along the road.
        if (shift) r.SelectToggle();
        r.ChoosePrev();
        break;
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_KP_3:
        if (shift) r.SelectToggle();
        r.ChooseNext();
        break;
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_KP_5:
    case SDL_SCANCODE_KP_PERIOD:
        if (ctrl) r.DeleteSelected();
        else r.DeleteChosen();
        break;
    case SDL_SCANCODE_M: r.ToggleMerge(); break;
    case SDL_SCANCODE_U: AlignTerrainToRoad(); break; // the terrain takes the selected segments' shape
    default: break;
    }
}

// Needs sc and sc->road as RoadKeyPress does, since Space turns round the direction kept in the
// road.
void App::StartKeyPress(int key)
{
    if (key == SDL_SCANCODE_SPACE) sc->road->iDir = -sc->road->iDir; // the checkpoints' direction
    else if (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) secondPos = !secondPos;
}

void App::AddNewRoad()
{
    if (!sc) return;
    auto* road = new SplineRoad;
    // The count before the push is the index the new road will have: with two roads it is 2.
    road->Setup(RoadMarkerMesh, pSet->roadSphr, sc->roadTer, mSceneMgr, roadCamera.get(), int(sc->roads.size()));
    road->SetPhysics(physics.World());
    road->SetGrid(&sc->grid);
    road->editorPreview = true; // as a loaded road: in the saved density and preview maps
    road->collideOnRequest = true;
    road->RequestRebuild(true);
    // The old road stops being the current one, so its markers are hidden while sc->road still
    // points to it.
    if (sc->road) sc->road->HideMarkers();
    sc->roads.push_back(road); // owned by the container from here
    // The index and the pointer name the same road and are always changed together, here as in
    // DeleteCurRoad and SelectRoad.
    sc->roadIdx = int(sc->roads.size()) - 1;
    sc->road = road;
    if (gui) gui->SetGuiFromRoad();
}

void App::DeleteCurRoad()
{
    if (!sc || sc->roads.size() < 2) return; // the last road stays
    // Clamped, so an index out of range still picks an existing road.
    const size_t i = size_t(std::clamp(sc->roadIdx, 0, int(sc->roads.size()) - 1));
    SplineRoad* r = sc->roads[i];
    r->Destroy();
    delete r;
    sc->roads.erase(sc->roads.begin() + long(i));
    // The next road moves into the gap and becomes current; after the last one is deleted it is
    // the one before, so deleting 2 of 0 to 2 gives 1.
    sc->roadIdx = std::min(int(i), int(sc->roads.size()) - 1);
    // The pointer still held the deleted road, so it must be set before the GUI reads the road
    // again.
    sc->road = sc->roads[size_t(sc->roadIdx)];
    if (gui) gui->SetGuiFromRoad();
}

void App::SelectRoad(int step)
{
    if (!sc || sc->roads.empty()) return;
    if (sc->road) sc->road->HideMarkers();
    const int n = int(sc->roads.size());
    // Wraps at both ends: with three roads, a step of -1 from 0 gives 2 and a step of 1 from 2
    // gives 0.
    sc->roadIdx = ((sc->roadIdx + step) % n + n) % n;
    sc->road = sc->roads[size_t(sc->roadIdx)];
    if (gui) gui->SetGuiFromRoad();
}
