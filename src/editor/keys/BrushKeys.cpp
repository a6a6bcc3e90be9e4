/*
 * Turns one frame's wheel and key state into new brush values, and a brush into the ten text rows
 * that show it. Sizes, powers and the like are scaled by factors, so a step feels alike at small
 * and large values, while offsets are shifted by a fixed amount. The two functions share no state:
 * the first changes the brush and counts the changes that need a new mask, the second only reads
 * it.
 */
#include "keys/BrushKeys.h"
#include "common/gui/ColourScales.h"
#include "common/gui/TextFormat.h"
#include "keys/KeyEditStep.h"
#include "terrain/TerrainBrush.h"
#include <SDL_scancode.h>
#include <algorithm>
#include <cmath>

namespace
{
// The colour scale's step for a value, kept within its 22 steps.
std::string Spectrum(float v) { return vl::ColorSpectrum(std::clamp(std::isfinite(v) ? int(v) : 0, 0, 21)); }
} // namespace

int ApplyBrushKeys(TerrainBrush& b, float s, const BrushKeysInput& in)
{
    // Counts changes, not distinct fields: wheel and keys can both add one for size. Callers need
    // only zero or not.
    int mask = 0;
    if (in.wheel != 0)
    {
        // Several notches in one frame become one larger step, with the direction taken from the
        // sign alone.
        const float step = s * float(std::abs(in.wheel));
        const int dir = in.wheel > 0 ? -1 : 1; // a notch away from the user makes it smaller
        if (in.alt)
            b.power = ScaleByStep(b.power, step, 0.4f, dir), ++mask;
        else if (in.shift)
            b.intensity = ScaleByStep(b.intensity, step, 0.4f / 0.05f, dir); // s carries Shift's 0.05
        else
            b.size = ScaleByStep(b.size, step, 0.4f, dir), ++mask;
    }
    if (in.keys)
    {
        auto held = [&](SDL_Scancode k) { return (*in.keys)[size_t(k)] != 0; };
        const float e = 0.3f * s;
        // The bool adds 1 or 0 to the count, so intensity can share this helper without asking for
        // a new mask.
        auto scale = [&](float& v, SDL_Scancode down, SDL_Scancode up, bool shapes) {
            if (held(down)) v = ScaleByStep(v, s, 0.04f, -1), mask += shapes;
            if (held(up)) v = ScaleByStep(v, s, 0.04f, 1), mask += shapes;
        };
        scale(b.size, SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS, true);
        scale(b.intensity, SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET, false);
        if (held(SDL_SCANCODE_SEMICOLON) || (held(SDL_SCANCODE_K) && !in.ctrl))
            b.power = ScaleByStep(b.power, s, 0.04f, -1), ++mask;
        if (held(SDL_SCANCODE_APOSTROPHE) || (held(SDL_SCANCODE_L) && !in.ctrl))
            b.power = ScaleByStep(b.power, s, 0.04f, 1), ++mask;
        scale(b.frequency, SDL_SCANCODE_O, SDL_SCANCODE_P, true);
        if (held(SDL_SCANCODE_9)) b.offsetX -= e, ++mask;
        if (held(SDL_SCANCODE_0)) b.offsetX += e, ++mask;
        if (held(SDL_SCANCODE_K)) b.offsetY -= e, ++mask;
        if (held(SDL_SCANCODE_L)) b.offsetY += e, ++mask;
        scale(b.filter, SDL_SCANCODE_1, SDL_SCANCODE_2, true);
    }
    // Applied on every call, so an intensity that was already below 0.1 is raised even when no key
    // is held.
    b.intensity = std::max(b.intensity, 0.1f);
    return mask;
}

std::array<BrushRow, 10> BrushRows(const TerrainBrush& b, const BrushRowsInput& in)
{
    std::array<BrushRow, 10> r;
    const char* labels[8][2] = {{"#{RplCurrent}", "Enter"}, {"#{Brush_Size}", "- ="},   {"#{Brush_Force}", "[ ]"},
                                {"#{Brush_Power}", "K L"},  {"#{Brush_Shape}", "ctrl"}, {"#{Brush_Freq}", "O P"},
                                {"#{Brush_Octaves}", "N M"}, {"#{Brush_Offset}", "9 0"}};
    for (int i = 0; i < 8; ++i) r[size_t(i)].label = labels[i][0], r[size_t(i)].key = labels[i][1];
    // The index counts from 0 but is shown from 1: index 0 of 2 terrains reads "1 / 2".
    r[0].value = std::to_string(in.terrain + 1) + " / " + std::to_string(in.terrains);
    // Size 150 gives colour step 17 and size 75 gives 8.5, cut to 8; from about 186 on the clamp
    // holds it at 21.
    r[1].value = Spectrum(b.size / 150.f * 17.f) + vl::FloatToStr(b.size, 1, 4);
    r[2].value = Spectrum(b.intensity / 60.f * 17.f) + vl::FloatToStr(b.intensity, 1, 4);
    // Squared, so the colour moves faster at high powers: 1 gives step 5, 3 gives step 13.
    r[3].value = Spectrum(b.power * b.power + 4.f) + vl::FloatToStr(b.power, 2, 4);
    const std::string shape = BrushShapeName(b.shape);
    r[4].value = shape.empty() ? "" : "#{Brush_Shape" + shape + "}";
    // Relies on the enum order: a shape placed after Noise also shows the frequency, octaves and
    // offset rows.
    const bool noise = b.shape >= int(BrushShape::Noise);
    if (noise)
    {
        r[5].value = vl::FloatToStr(b.frequency, 2, 4);
        r[6].value = std::to_string(b.octaves);
        r[7].value = vl::FloatToStr(b.offsetX, 1, 4);
    }
    for (int i = 5; i <= 7; ++i) r[size_t(i)].visible = noise;

    const bool height = in.mode == EditMode::Height;
    const float c8[3] = {height ? 0.7f : 0.6f, height ? 1.f : 0.8f, height ? 0.7f : 1.f};
    // Set first for the modes that fill no text below; the assignments that follow replace the
    // whole row and so pass the colour again.
    std::copy_n(c8, 3, r[8].colour);
    if (in.mode == EditMode::Filter)
        r[8] = {"#{Brush_Filter}", vl::FloatToStr(b.filter, 1, 3), "  1 2", true, {c8[0], c8[1], c8[2]}};
    else if (height && in.spotValid)
        r[8] = {"#{Brush_Height}", vl::FloatToStr(b.height, 1, 4), "RMB", true, {c8[0], c8[1], c8[2]}};
    r[9].label = height ? "#{Brush_CurrentH}" : "";
    // Uses hasSpot, not spotValid, so the last height found stays shown when the mouse leaves the
    // terrain.
    r[9].value = height && in.hasSpot ? vl::FloatToStr(in.spotHeight, 1, 4) : "";
    r[9].key = in.locked ? "#{Lock}" : "";
    return r;
}
