#include "CarPaintLook.h"
#include "common/settings/CarPaint.h"
#include <OgreColourValue.h>
#include <algorithm>

namespace vl::render
{
MaterialDesc::Colour PaintRgb(const std::array<float, 3>& hsv)
{
    Ogre::ColourValue c;
    c.setHSB(1.f - hsv[0], hsv[1], hsv[2]);
    return {c.r, c.g, c.b, 1.f};
}

MaterialDesc::Colour PlainColour(const MaterialDesc& d)
{
    MaterialDesc::Colour c = d.diffuse;
    if (d.type != MaterialDesc::PAINT) return c;
    const auto& pc = d.paintColours;
    if (pc[0][3] + pc[1][3] + pc[2][3] > 0.f)
    {
        // the three-colour look facing the viewer: the second colour under the first's share
        const float over = std::clamp(pc[0][3], 0.f, 1.f);
        for (size_t i = 0; i < 3; ++i) c[i] = pc[1][i] + (pc[0][i] - pc[1][i]) * over;
    }
    const float mirror = std::clamp(d.fresnel, 0.f, 1.f) * (1.f - d.metalness);
    // screened over the base, never past white: a two-colour paint keeps its own hue
    for (size_t i = 0; i < 3; ++i)
    {
        const float base = std::clamp(c[i], 0.f, 1.f);
        c[i] = base + std::clamp(d.specular[i] * mirror, 0.f, 1.f) * (1.f - base);
    }
    return c;
}

void ApplyCarPaint(const CarPaint& p, MaterialDesc& d)
{
    const MaterialDesc::Colour c1 = PaintRgb(p.clr[0]), c2 = p.type == 0 ? c1 : PaintRgb(p.clr[1]);
    // One-colour paints split their colour between diffuse and gloss.
    const float spec = p.type == 0 ? p.gloss : 1.f, diff = p.type == 0 ? 1.f - p.gloss : 1.f;
    for (size_t i = 0; i < 3; ++i) d.diffuse[i] = c1[i] * diff, d.specular[i] = c2[i] * spec;
    d.metalness = 0.f;  // specular workflow
    d.roughness = std::max(p.rough, 0.001f);
    d.clearCoat = p.clear_coat;
    d.clearCoatRough = std::max(p.clear_rough, 0.001f);
    d.fresnel = p.fresnel;
    d.fresnelColour = {p.fresnel, p.fresnel, p.fresnel, 1.f};
    const float mix[3] = {p.p1all, p.p2mul, p.p3pow};
    for (size_t k = 0; k < 3; ++k)
    {
        if (p.type == 2)
        {
            d.paintColours[k] = PaintRgb(p.clr3[k]);
            d.paintColours[k][3] = mix[k];
        }
        else d.paintColours[k][3] = 0.f;  // no paint look: the colours above alone
    }
}
}  // namespace vl::render
