/*
 * Works out the corners and texture coordinates of the speed and rpm gauges. GaugeQuads gets both
 * angles first, then fills its output with the dials followed by the needles.
 */
#include "game/hud/HudGauges.h"
#include <cmath>

namespace
{
constexpr float CornerX[4] = {-1, 1, -1, 1}, CornerY[4] = {-1, -1, 1, 1};
constexpr float NeedleCorner[4] = {0, 90, 270, 180};
constexpr float WholeU[4] = {0, 1, 0, 1}, WholeV[4] = {1, 1, 0, 0};
constexpr float NeedleU[4] = {0.5f, 1, 0.5f, 1}, NeedleV[4] = {1, 1, 0.5f, 0.5f};
constexpr float DegToRad = 0.017453292f;

void Dial(HudQuad& q, float cx, float cy, float size, float aspect, float scale, float u0, float v0)
{
    for (int k = 0; k < 4; ++k)
    {
        q.x[k] = size * CornerX[k] * scale + cx;
        q.y[k] = size * CornerY[k] * aspect * scale + cy;
        q.u[k] = WholeU[k] * 0.5f + u0;
        q.v[k] = WholeV[k] * 0.5f + v0;
    }
}

void Needle(HudQuad& q, float cx, float cy, float size, float aspect, float scale, float angle)
{
    // 1.4 is close to the square root of 2, so the corners lie about as far out as those of a dial
    // of the same size.
    const float g = 1.4f * size, ga = g * aspect;
    for (int k = 0; k < 4; ++k)
    {
        // At angle 0 corner 0 sits at 45 degrees, up and right of the centre; a growing angle
        // turns the quad counter-clockwise.
        const float a = -(NeedleCorner[k] + 45.f + angle) * DegToRad;
        q.x[k] = std::cos(a) * g * scale + cx;
        q.y[k] = -std::sin(a) * ga * scale + cy;
        q.u[k] = NeedleU[k];
        q.v[k] = NeedleV[k];
    }
}
} // namespace

NeedleAngles GaugeNeedleAngles(float rpm, float speed, int type, bool mph)
{
    const bool alt = type > 0;
    const float rpmScale = alt ? -0.027f : -0.03f;
    const float velScale = mph ? (alt ? -1.5f : -1.8f) : -1.125f;
    const float offset = alt ? -45.f : 0.f;
    // Type 1 at 5000 rpm: -135 - 45 = -180 degrees. Reverse speed reads like forward.
    return {rpm * rpmScale + offset, std::fabs(speed) * velScale + offset};
}

int GaugeQuads(const GaugeInput& in, HudQuad out[4])
{
    const NeedleAngles a = GaugeNeedleAngles(in.rpm, in.speed, in.gaugesType, in.mph);
    // Without rpm the speed quads move up to slots 0 and 1.
    int n = 0;
    if (in.hasRpm) Dial(out[n++], in.rpmX, in.rpmY, in.size, in.aspect, 0.55f, 0.f, 0.5f);
    Dial(out[n++], in.velX, in.velY, in.size, in.aspect, 0.85f, in.mph ? 0.5f : 0.f, 0.f);
    if (in.hasRpm) Needle(out[n++], in.rpmX, in.rpmY, in.size, in.aspect, 0.55f, a.rpm);
    Needle(out[n++], in.velX, in.velY, in.size, in.aspect, 0.85f, a.vel);
    return n;
}
