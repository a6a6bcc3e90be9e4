// The held keys and the mouse wheel of the item modes: a fluid's tiling, an emitter's
// rate and particle size, a field's factor; the wheel steps the picked item.
#include "app/App.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "keys/KeyEditStep.h"
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <SDL_scancode.h>
#include <algorithm>

// Applies held keys and the wheel to the picked item of the current mode; s is the step that
// ScaleByStep multiplies by its rate. The wheel comes after the key edits, so these still go to
// the item picked before the turn.
void App::ItemKeyEdit(float s)
{
    if (!scene || !sc) return;
    auto held = [&](SDL_Scancode a, SDL_Scancode b) { return keys[size_t(a)] || keys[size_t(b)]; };
    // -1 for [ or O, +1 for ] or P; typing into the GUI edits nothing
    const bool typing = GuiWidgetHasKeys();
    // Opposite keys are kept apart so that their difference gives the direction; holding both
    // cancels out.
    const int less = typing ? 0 : held(SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_O) ? 1 : 0;
    const int more = typing ? 0 : held(SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_P) ? 1 : 0;
    const int lessY = typing ? 0 : held(SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_K) ? 1 : 0;
    const int moreY = typing ? 0 : held(SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_L) ? 1 : 0;
    const bool wheelFree = mouseWheel != 0 && !cameraMode && !guiShown;
    const int listStep = altDown ? 10 : ctrlDown ? 4 : 1;
    switch (editMode)
    {
    case EditMode::Fluids:
    {
        const int n = int(scene->fluids.size());
        if (n == 0) return;
        // Clamped here too, so the edit has a valid box even if the pick is out of range.
        vl::FluidBox& b = scene->fluids[size_t(std::clamp(pickedFluid, 0, n - 1))];
        const int dir = more - less, dirY = moreY - lessY;
        // One factor for both tilings keeps their ratio, down to the floor of 0.0001; the second
        // key pair changes y alone.
        if (dir) b.tile.x = ScaleByStep(b.tile.x, s, 0.04f, dir, 1e-4f), b.tile.y = ScaleByStep(b.tile.y, s, 0.04f, dir, 1e-4f);
        if (dirY) b.tile.y = ScaleByStep(b.tile.y, s, 0.04f, dirY, 1e-4f);
        if (dir || dirY) fluidsRefresh = true;
        if (wheelFree) pickedFluid = WheelPicked(std::clamp(pickedFluid, 0, n - 1), n, mouseWheel, 1);
        break;
    }
    case EditMode::Objects:
        // With 10 objects, pick 2 and Ctrl held, one positive notch goes to (2 + 10 - 4) % 10 = 8.
        // An empty list leaves the pick unchanged.
        if (wheelFree) pickedObject = WheelPicked(pickedObject, int(scene->objects.size()), mouseWheel, listStep);
        break;
    case EditMode::Collects:
        if (wheelFree) pickedCollect = WheelPicked(pickedCollect, int(scene->collects.size()), mouseWheel, listStep);
        break;
    case EditMode::Fields:
    {
        const int n = int(scene->fields.size());
        // With no field picked, the keys change the factor of the next one to be placed.
        vl::SceneField& f = pickedField >= 0 && pickedField < n ? scene->fields[size_t(pickedField)] : newField;
        if (less) f.force *= 0.96f; // per frame, as the game's field editing always did
        if (more) f.force *= 1.04f;
        if (wheelFree) pickedField = WheelPicked(pickedField, n, mouseWheel, listStep);
        break;
    }
    case EditMode::Particles:
    {
        const int n = int(scene->emitters.size());
        if (cameraMode || guiShown || !pSet->emitters || pickedEmitter < 0 || pickedEmitter >= n) break;
        vl::SceneEmitter& e = scene->emitters[size_t(pickedEmitter)];
        if (!e.particleSystem) break;
        if (const int dir = more - less)
        {
            // Scaling can't leave 0, so growing starts from at least 0.1: with s = 0.32 the factor
            // is 1.0128 and the rate becomes 0.10128. Shrinking has a floor of 0 in place of the
            // default 0.01.
            e.rate = dir > 0 ? ScaleByStep(std::max(e.rate, 0.1f), s, 0.04f, dir) : ScaleByStep(e.rate, s, 0.04f, dir, 0.f);
            // Written to the running system as well as to the record, so the change shows without
            // a rebuild.
            if (e.particleSystem->getNumEmitters() > 0) e.particleSystem->getEmitter(0)->setEmissionRate(e.rate);
        }
        if (const int dir = moreY - lessY)
        {
            e.parScale = ScaleByStep(e.parScale, s, 0.04f, dir);
            sc->UpdateEmitter(e);
        }
        // Camera mode and the shown GUI were ruled out above, so the notch count is the only test
        // left.
        if (mouseWheel != 0) pickedEmitter = WheelPicked(pickedEmitter, n, mouseWheel, 1);
        break;
    }
    default: break;
    }
}
