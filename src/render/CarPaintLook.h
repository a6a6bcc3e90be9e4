#pragma once
#include "MaterialDesc.h"

struct CarPaint;

namespace vl::render
{
// A car paint on its body material: diffuse and specular from the paint's
// colours and gloss (specular workflow), roughness, clear coat, Fresnel and,
// for the three-colour look, its colours with their mix values. The rest of
// the material (kind, textures, blocks) is left as it is.
void ApplyCarPaint(const CarPaint& p, MaterialDesc& d);
// A paint colour (hue shown as 1 - h, saturation, value) as RGB, alpha 1.
MaterialDesc::Colour PaintRgb(const std::array<float, 3>& hsv);
// The colour a material shows drawn plain, without its programs (they did not compile):
// its diffuse; for a car paint, the colour its look gives facing the viewer with the
// share of its specular colour it mirrors, so that a one-colour paint shows its colour
// whatever its gloss. The diffuse's alpha.
MaterialDesc::Colour PlainColour(const MaterialDesc& d);
}  // namespace vl::render
