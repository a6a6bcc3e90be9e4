// Continuous key edits: each frame the held keys of the current mode change the
// track by an amount proportional to the frame time.
#include "app/App.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "keys/KeyEditStep.h"
#include <SDL_scancode.h>

void App::UpdateKeyEdits(float dt)
{
    const float step = KeyEditStep(dt, shiftDown, ctrlDown);
    if (editMode == EditMode::Start && sc && sc->road) StartKeyEdit(step);
    mouseWheel = 0;
}

void App::StartKeyEdit(float step)
{
    auto held = [&](SDL_Scancode a, SDL_Scancode b) { return keys[size_t(a)] || keys[size_t(b)]; };
    const float c = 0.2f * step;
    SplineRoad& r = *sc->road;
    if (held(SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_O)) r.AddStartHeight(-c);
    if (held(SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_P)) r.AddStartHeight(c);
    if (held(SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_K)) r.AddStartWidth(-c);
    if (held(SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_L)) r.AddStartWidth(c);
}
