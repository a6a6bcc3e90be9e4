// Continuous key edits: each frame the held keys of the current mode change the
// track by an amount proportional to the frame time.
#include "app/App.h"
#include "common/road/SplineRoad.h"
#include "common/settings/EditorSettings.h"
#include "common/scene/SceneContainer.h"
#include "Terra/Terra.h"
#include "gui/BrushWindow.h"
#include "gui/CGui.h"
#include "keys/BrushKeys.h"
#include "keys/KeyEditStep.h"
#include <SDL_scancode.h>

// Fills the windows and applies the held keys for one frame. The wheel turns gathered since the
// last frame are read by the input bar and the brush keys, so both must run before the reset at
// the end.
void App::UpdateKeyEdits(float dt)
{
    UpdateMinimapMarker();
    if (pSet->inputBar) UpdateInputBar(dt);
    // Skipped while an edit box or list has the focus, so a key is not used by the focused widget
    // and the list step at once.
    if (guiShown && gui && !GuiWidgetHasKeys())
        if (const int rows = listKeys.Update(keys, altDown, ctrlDown, dt)) gui->ListStepByKey(rows);
    const float step = KeyEditStep(dt, shiftDown, ctrlDown);
    BindRoadWindows();
    // The road's windows are shown in the camera mode too: filled there as well.
    if (editMode == EditMode::Road && sc && sc->road && !guiShown) roadWnd.ShowRoad(*sc->road, RoadState());
    if (editMode == EditMode::Road && sc && sc->road && !guiShown && !cameraMode) RoadKeyEdit(step);
    RebuildAfterSelectionEdits();
    if (editMode == EditMode::Start && sc && sc->road) StartKeyEdit(step);
    if (IsTerrainMode(editMode)) BrushKeyEdit(step);
    ItemKeyEdit(step);
    ShowItemWindows();
    if (brushWnd) brushWnd->SetVisible(IsTerrainMode(editMode) && !cameraMode);
    // Wheel events add up between frames; without this reset one notch would act again in every
    // later frame.
    mouseWheel = 0;
}

void App::UpdateInputBar(float dt)
{
    InputBarHints::Mouse m;
    m.left = mouseLeft, m.right = mouseRight, m.middle = mouseMiddle, m.wheel = mouseWheel;
    info.SetInputText(inputHints.Update(keys, m, dt));
}

void App::StartKeyEdit(float step)
{
    // Each command has two keys, and either of them is enough.
    auto held = [&](SDL_Scancode a, SDL_Scancode b) { return keys[size_t(a)] || keys[size_t(b)]; };
    // Scaled from the frame's step, so a held key changes the start at a rate that does not depend
    // on the frame rate.
    const float c = 0.2f * step;
    SplineRoad& r = *sc->road;
    roadWnd.ShowStart(r, RoadState());
    if (held(SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_O)) r.AddStartHeight(-c);
    if (held(SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_P)) r.AddStartHeight(c);
    if (held(SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_K)) r.AddStartWidth(-c);
    if (held(SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_L)) r.AddStartWidth(c);
}

void App::BrushKeyEdit(float step)
{
    // The rows are filled before the early return below, so they stay current even when the keys
    // are not applied.
    if (brushWnd)
    {
        BrushRowsInput in;
        in.mode = editMode;
        in.terrain = terIndex;
        in.terrains = sc ? int(sc->terrains.size()) : 0;
        in.hasSpot = brushHitEver, in.spotValid = brushHitValid, in.spotHeight = brushHit.y;
        in.locked = brushLocked;
        brushWnd->ShowRows(BrushRows(CurBrush(), in));
    }
    if (cameraMode || guiShown) return;
    const BrushKeysInput in{&keys, altDown, ctrlDown, shiftDown, mouseWheel};
    // A change of intensity alone returns 0 and leaves the preview as it is.
    if (ApplyBrushKeys(CurBrush(), step, in) > 0) UpdateBrushPreview();
}
