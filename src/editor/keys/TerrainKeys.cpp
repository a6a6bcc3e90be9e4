// Key presses of the terrain modes: the brush's shape and octaves, the lock, the Height
// brush's height from the terrain, the terrain list, and the stored brushes on Alt+digits.
#include "app/App.h"
#include "gui/CGui.h"
#include <SDL_scancode.h>
#include <algorithm>

namespace
{
// Alt+1 .. Alt+0 pick stored brushes 0 .. 9; -1 for other keys.
int StoredBrushKey(int sc)
{
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return sc - SDL_SCANCODE_1;
    return sc == SDL_SCANCODE_0 ? 9 : -1;
}
} // namespace

bool App::TerrainKeyPress(int sc)
{
    if (!IsTerrainMode(editMode) || cameraMode || guiShown) return false;
    if (altDown)
    {
        const int n = StoredBrushKey(sc);
        if (n < 0) return false;
        SetBrush(n + (shiftDown ? 10 : 0), true);
        return true;
    }
    TerrainBrush& b = CurBrush();
    auto changed = [&] {
        UpdateBrushPreview();
        return true;
    };
    switch (sc)
    {
    case SDL_SCANCODE_K:
        if (!ctrlDown) return false; // without Ctrl a held key: the power and y offset
        b.shape = (b.shape + 4) % 5;
        return changed();
    case SDL_SCANCODE_L:
        if (!ctrlDown) return false;
        b.shape = (b.shape + 1) % 5;
        return changed();
    case SDL_SCANCODE_N:
    case SDL_SCANCODE_COMMA:
        b.octaves = std::max(1, b.octaves - 1);
        return changed();
    case SDL_SCANCODE_M:
    case SDL_SCANCODE_PERIOD:
        b.octaves = std::min(9, b.octaves + 1);
        return changed();
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        if (!gui) return false;
        if (ctrlDown && shiftDown) gui->terrainTab.OnTersAdd(nullptr);
        else if (ctrlDown) gui->terrainTab.OnTersDel(nullptr);
        else gui->terrainTab.StepTerrain(shiftDown ? -1 : 1);
        return true;
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_KP_0: brushLocked = !brushLocked; return true;
    case SDL_SCANCODE_SPACE:
        if (editMode != EditMode::Height || !brushHitEver) return false;
        b.height = brushHit.y; // the last height found under the mouse, as the window shows it
        return changed();
    default: return false;
    }
}
