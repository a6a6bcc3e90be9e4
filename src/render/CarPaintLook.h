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
}  // namespace vl::render
