#include "Shapes.h"
#include <algorithm>
#include <cmath>

namespace
{
const float PI = 3.14159265f;
using V3 = Ogre::Vector3;

// The plants' coarser levels, from the distances the game's tree batches take them at:
// every other side, then every third (the pine's tiers four-sided, blobs on every other ring).
void TreeLevels(MeshBuild& m) { m.Levels(2, 3, 70.f, 150.f); }
} // namespace

MeshBuild PineTall()
{
    MeshBuild m;
    TreeLevels(m);
    m.Lathe("pine_bark", {0, 2, 9}, {0.35f, 0.28f, 0.08f}, 10, V3::ZERO, false, false, 4);
    // layered cones of needles, wider below; each tier's underside droops from the trunk
    // to its rim, a fan with no flat cap under it (a forest draws thousands of tiers)
    for (int i = 0; i < 5; ++i)
    {
        const float y0 = 2.2f + i * 1.5f, r = 2.6f - i * 0.45f;
        m.Lathe("pine_needles", {y0, y0 + 0.4f, y0 + 2.6f}, {0.f, r, 0.05f}, 12, V3::ZERO, false, false);
    }
    return m;
}

MeshBuild FirSmall()
{
    MeshBuild m;
    TreeLevels(m);
    // the thin trunk shows only below the lowest tier
    m.Lathe("pine_bark", {0, 1, 4.5f}, {0.22f, 0.18f, 0.05f}, 6, V3::ZERO, false, false, 2);
    for (int i = 0; i < 4; ++i)
    {
        const float y0 = 0.8f + i * 0.9f, r = 1.5f - i * 0.3f;
        m.Lathe("fir_leaves", {y0, y0 + 0.25f, y0 + 1.5f}, {0.f, r, 0.04f}, 10, V3::ZERO, false, false);
    }
    return m;
}

MeshBuild BushRound()
{
    MeshBuild m;
    TreeLevels(m);
    // lumps of a few hundred triangles: a bush is small beside a tree, and a forest has as many
    m.Blob("bush_leaves", V3(0, 0.9f, 0), V3(1.3f, 1.0f, 1.3f), 0.25f, 5, 7, 10);
    m.Blob("bush_leaves", V3(0.7f, 0.6f, 0.3f), V3(0.8f, 0.7f, 0.8f), 0.3f, 6, 6, 8);
    m.Blob("bush_leaves", V3(-0.6f, 0.55f, -0.4f), V3(0.75f, 0.65f, 0.75f), 0.3f, 7, 6, 8);
    return m;
}

MeshBuild Palm()
{
    MeshBuild m;
    TreeLevels(m);
    // a curved trunk from short lathes
    V3 base(0, 0, 0);
    const int n = 6;
    for (int i = 0; i < n; ++i)
    {
        const float t = float(i) / n, t1 = float(i + 1) / n;
        const V3 at(std::pow(t, 2.f) * 1.2f, t * 6.f, 0);
        const float h = 6.f / n + 0.05f;
        m.Lathe("palm_bark", {0, h}, {0.3f - t * 0.12f, 0.3f - t1 * 0.12f}, 8, at, false, false, 1);
    }
    const V3 top(1.2f, 6.f, 0);
    for (int k = 0; k < 9; ++k)
    {
        const float a = 2.f * PI * k / 9.f + 0.3f, len = 3.2f;
        const V3 dir(std::cos(a), 0, std::sin(a));
        const V3 mid = top + dir * len * 0.5f + V3(0, 0.6f, 0), tip = top + dir * len + V3(0, -0.9f, 0);
        m.Card("palm_leaves", top, mid, 1.1f);
        m.Card("palm_leaves", mid, tip, 0.9f);
    }
    return m;
}

MeshBuild Cactus()
{
    MeshBuild m;
    TreeLevels(m);
    m.Lathe("cactus_skin", {0, 0.1f, 2.2f, 2.45f, 2.5f}, {0.28f, 0.3f, 0.3f, 0.2f, 0.02f}, 12, V3::ZERO, true,
            false, 3);
    // two arms: elbow out, then up
    for (int s = -1; s <= 1; s += 2)
    {
        const float y = s < 0 ? 1.0f : 1.4f, x = 0.55f * s;
        m.Box("cactus_skin", V3(x * 0.6f, y, 0), V3(0.32f, 0.14f, 0.14f));
        m.Lathe("cactus_skin", {0, 0.8f, 0.95f, 1.0f}, {0.16f, 0.16f, 0.09f, 0.01f}, 10, V3(x, y - 0.1f, 0),
                true, false);
    }
    return m;
}

MeshBuild RockBoulder()
{
    MeshBuild m;
    m.Blob("rock_boulder", V3(0, 0.55f, 0), V3(1.2f, 0.9f, 1.0f), 0.35f, 21, 12, 16);
    return m;
}

MeshBuild RockSlab()
{
    MeshBuild m;
    m.Blob("rock_boulder", V3(0, 0.3f, 0), V3(1.7f, 0.5f, 1.1f), 0.3f, 37, 10, 16);
    return m;
}

MeshBuild CarMarker()
{
    // a car's size about its body's centre (where a car is placed), its nose towards +x:
    // body, cabin set back, four wheels
    MeshBuild m;
    m.Box("start_car", V3(0, 0, 0), V3(2.1f, 0.3f, 0.9f));
    m.Box("start_car", V3(-0.4f, 0.55f, 0), V3(1.1f, 0.25f, 0.8f));
    for (float x : {-1.35f, 1.35f})
        for (float z : {-0.9f, 0.9f}) m.Box("start_car", V3(x, -0.25f, z), V3(0.35f, 0.35f, 0.12f));
    return m;
}

MeshBuild Crate()
{
    MeshBuild m;
    m.Box("crate_wood", V3(0, 0.6f, 0), V3(0.6f, 0.6f, 0.6f));
    return m;
}

MeshBuild Barrel()
{
    MeshBuild m;
    m.Lathe("barrel_red", {-0.6f, -0.5f, 0, 0.5f, 0.6f}, {0.36f, 0.39f, 0.42f, 0.39f, 0.36f}, 16, V3::ZERO,
            true, true);
    return m;
}

MeshBuild Cone()
{
    MeshBuild m;
    m.Box("cone_base", V3(0, 0.025f, 0), V3(0.25f, 0.025f, 0.25f));
    m.Lathe("cone_orange", {0.05f, 0.75f}, {0.2f, 0.03f}, 14, V3::ZERO, false, true);
    return m;
}

MeshBuild RampWood()
{
    // a wedge 4 wide, rising to 1.2 over 6
    MeshBuild m;
    const float w = 2.f, l = 3.f, h = 1.2f;
    const V3 a(-w, 0, -l), b(w, 0, -l), c(w, h, l), d(-w, h, l), e(w, 0, l), f(-w, 0, l);
    V3 n = (c - b).crossProduct(a - b).normalisedCopy();
    if (n.y < 0) n = -n;
    m.Quad("ramp_wood", {a, n, {0, 0}}, {d, n, {0, 3}}, {c, n, {2, 3}}, {b, n, {2, 0}});
    m.Quad("ramp_wood", {f, V3(0, 0, 1), {0, 0}}, {e, V3(0, 0, 1), {2, 0}}, {c, V3(0, 0, 1), {2, 0.6f}},
           {d, V3(0, 0, 1), {0, 0.6f}});
    m.Tri("ramp_wood", {b, V3(1, 0, 0), {0, 0}}, {c, V3(1, 0, 0), {3, 0.6f}}, {e, V3(1, 0, 0), {3, 0}});
    m.Tri("ramp_wood", {a, V3(-1, 0, 0), {0, 0}}, {f, V3(-1, 0, 0), {3, 0}}, {d, V3(-1, 0, 0), {3, 0.6f}});
    return m;
}

MeshBuild TireStack()
{
    MeshBuild m;
    for (int i = 0; i < 3; ++i)
    {
        const float y = i * 0.3f;
        m.Lathe("tire_rubber", {y, y + 0.04f, y + 0.15f, y + 0.26f, y + 0.3f},
                {0.38f, 0.43f, 0.45f, 0.43f, 0.38f}, 16, V3::ZERO, false, false, 1);
        m.Lathe("tire_rubber", {y + 0.3f, y}, {0.22f, 0.22f}, 16, V3::ZERO, false, false,
                1); // inside, facing in
        m.Lathe("tire_rubber", {y + 0.3f, y + 0.3f}, {0.38f, 0.22f}, 16, V3::ZERO, false, false, 1);
    }
    return m;
}

MeshBuild Gem(int sides, float height)
{
    MeshBuild m;
    m.Lathe("gem_blue", {-height * 0.6f, 0, height * 0.25f, height * 0.3f}, {0.01f, 0.3f, 0.2f, 0.01f}, sides,
            V3::ZERO, false, false);
    return m;
}

MeshBuild Beam()
{
    MeshBuild m;
    m.Lathe("beam_blue", {-0.5f, 0.5f}, {1.f, 1.f}, 16, V3::ZERO, false, false);
    return m;
}

MeshBuild UnitCube()
{
    MeshBuild m;
    m.Box("checkpoint_normal", V3::ZERO, V3(0.5f, 0.5f, 0.5f));
    return m;
}

MeshBuild Sphere()
{
    std::vector<float> y, r;
    const int rings = 10;
    for (int i = 0; i <= rings; ++i)
    {
        const float a = 3.14159265f * (float(i) / rings - 0.5f);
        y.push_back(0.5f * std::sin(a));
        r.push_back(std::max(0.5f * std::cos(a), 0.001f)); // no zero ring at the poles
    }
    MeshBuild m;
    m.Lathe("sphere_norm", y, r, 16, V3::ZERO, false, false);
    return m;
}

MeshBuild EdgeBox(const std::string& mtr, float yMin, float yMax)
{
    // Twelve thin bars along the edges of x, z in -0.5 .. 0.5 and y in yMin .. yMax: the
    // item inside stays visible.
    MeshBuild m;
    const float t = 0.02f, yc = 0.5f * (yMin + yMax), yh = 0.5f * (yMax - yMin);
    for (float a : {-0.5f, 0.5f})
        for (float b : {-0.5f, 0.5f})
        {
            m.Box(mtr, V3(0.f, yMin + (a + 0.5f) * (yMax - yMin), b), V3(0.5f + t, t, t)); // along x
            m.Box(mtr, V3(a, yMin + (b + 0.5f) * (yMax - yMin), 0.f), V3(t, t, 0.5f + t)); // along z
            m.Box(mtr, V3(a, yc, b), V3(t, yh + t, t));                                     // along y
        }
    return m;
}
