/*
 * Computes the editor's window rectangles from the render size alone, in floats that are cut to
 * whole pixels at the end.
 */
#include "EditorMenuPlace.h"
#include "MenuPlacement.h"

namespace vl
{
EditorMenuPlace PlaceEditorMenu(int w, int h, float fontWnds)
{
    EditorMenuPlace p;
    const float W = float(w), H = float(h);
    p.preview = {int((W - H) / 2.f), 0, h, h};
    // No widening on low screens, as the game does: the editor's windows keep 4:3.
    const float wh = (1.f - (MenuMargin(h) + fontWnds)) * H, ww = wh * 4.f / 3.f;
    const float x = (W - ww) / 2.f, y = (H - wh) / 2.f;
    p.window = {int(x), int(y), int(ww), int(wh)};
    p.filter = {int(x), int(y + 50.f), int(ww), int(wh)};
    const float q = 0.12f * W;
    // Cutting both values to int loses less than 2 pixels in total, which the added 2 makes up: at
    // W = 1920, 1689 + 232 = 1921.
    p.quit = {int(W - q), 0, int(q + 2.f), 36};
    const float icon = 0.06f * H;
    p.modeIcon = {0, int(H - icon), int(icon), int(icon)};
    p.status = {int(0.08f * H), int(H - 0.035f * H), int(0.15f * H), int(0.035f * H)};
    return p;
}
} // namespace vl
