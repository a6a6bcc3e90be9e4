/*
 * Builds the meshes of cars, hovercraft, ships and spheres from the numbers in a CarShape.
 * BodyLines gives the outline at any point along the body; LowerBody and Cabin place cross
 * sections on it, and the loft asks a callback which material each quad gets. Boxes and lathed
 * rings add lamps, fans, wheels, brakes and seats. Body code works in forward, up and left, and
 * MeshPoint turns these into mesh axes, where all three are negated.
 */
#include "CarBody.h"
#include "Loft.h"
#include <OgreMath.h>
#include <algorithm>
#include <cmath>

namespace
{
// Takes the power of the size and puts the sign back, since pow of a negative number with a
// fractional exponent is NaN: -0.25 with 0.5 gives -0.5.
float SignPow(float v, float p) { return std::copysign(std::pow(std::fabs(v), p), v); }
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

// Outline curves by forward position f. The lengths between neighbouring marks are divisors, so
// the shape needs front > screenBase > roofFront and roofBack > rearBase > rear. The shape is held
// by reference and must outlive this.
struct BodyLines
{
    const CarShape& s;
    float Mid() const { return (s.front + s.rear) * 0.5f; }
    float Half() const { return (s.front - s.rear) * 0.5f; }
    // A superellipse: with t as the distance from the middle in half lengths, the width is
    // halfWidth * (1 - t^n)^(1/n). The cap on t keeps the ends from closing to a point: with
    // planRound 2 about 0.17 of the half width is left there.
    float Plan(float f) const // half width in plan view
    {
        const float t = std::min(std::fabs((f - Mid()) / Half()), 0.985f);
        return s.halfWidth * std::pow(1.f - std::pow(t, s.planRound), 1.f / s.planRound);
    }
    // Level at the belt between the two window bases. Outside them the drop is squared, so the
    // line leaves the belt without a kink: halfway to the nose only a quarter of the drop is done.
    float Top(float f) const
    {
        if (f >= s.screenBase) return Lerp(s.belt, s.nose, std::pow((f - s.screenBase) / (s.front - s.screenBase), 2.f));
        if (f <= s.rearBase) return Lerp(s.belt, s.tail, std::pow((s.rearBase - f) / (s.rearBase - s.rear), 2.f));
        return s.belt;
    }
    // Rises over the last 18% of each half: by 0.07 at t = 0.91 and by 0.14 at the very end.
    float Bottom(float f) const
    {
        const float t = std::fabs((f - Mid()) / Half());
        return s.bottom + 0.14f * std::max(0.f, t - 0.82f) / 0.18f;
    }
    // Reaches the belt exactly at screenBase and rearBase, where the cabin meets the lower body.
    // Halfway down the screen about 0.41 of the drop is done.
    float CabinTop(float f) const
    {
        if (f >= s.roofFront) return Lerp(s.roof, s.belt, std::pow((f - s.roofFront) / (s.screenBase - s.roofFront), 1.3f));
        if (f <= s.roofBack) return Lerp(s.roof, s.belt, std::pow((s.roofBack - f) / (s.roofBack - s.rearBase), 1.3f));
        return s.roof;
    }
};

// Wheels store their offset to the right, so a point on the left matches wheels with a negative
// one. The distance is measured in side view only.
bool InArch(const CarShape& s, float f, float y, float left)
{
    for (const WheelSpot& w : s.wheels)
        if ((left > 0) == (w.right < 0) && std::hypot(f - w.forward, y - w.up) < s.tireRadius + 0.07f) return true;
    return false;
}

// Dark liners inside the cut-outs, so the arches never show the inside of the body.
void ArchLiners(const CarShape& s, const BodyLines& b, MeshParts& mesh)
{
    // The same radius as in InArch, so that the liner meets the edge of the cut-out. Change both
    // together.
    const float r = s.tireRadius + 0.07f;
    for (const WheelSpot& w : s.wheels)
    {
        const float side = w.right < 0 ? 1.f : -1.f, outer = b.Plan(w.forward) + 0.02f;
        const Ogre::Vector3 axis = MeshPoint(w.forward, w.up, 0.f);
        const int n = 14; // the same far away: the cut-outs' edges show most
        for (int k = 0; k < n; ++k)
        {
            // Covers the upper half circle from 0 to PI; below the axle the arch stays open.
            const float a0 = Ogre::Math::PI * k / n, a1 = Ogre::Math::PI * (k + 1) / n;
            auto P = [&](float a, float l)
            { return MeshPoint(w.forward + r * std::cos(a), w.up + r * std::sin(a), side * l); };
            const Ogre::Vector3 p0 = P(a0, outer), p1 = P(a1, outer), p2 = P(a1, outer - 0.45f), p3 = P(a0, outer - 0.45f);
            const Ogre::Vector3 in = (axis + Ogre::Vector3(0, 0, side * outer) - (p0 + p2) * 0.5f).normalisedCopy();
            mesh.Quad("car_trim", {p0, in, {0, 0}}, {p1, in, {1, 0}}, {p2, in, {1, 1}}, {p3, in, {0, 1}}, in);
        }
    }
}

// Sweeps closed rings from front to rear, then sorts the quads into materials. The tests in the
// callback run in order and the first match wins, so moving one changes which material shows.
void LowerBody(const CarShape& s, const BodyLines& b, CarMeshes& out, bool hover, BodyDetail d)
{
    Loft loft;
    const bool far = d == BodyDetail::Far;
    const int stations = far ? 48 : 72, around = far ? 24 : 36;
    for (int i = 0; i < stations; ++i)
    {
        // Dividing by stations - 1 puts the first ring at the front and the last one at the rear.
        const float f = s.front - (s.front - s.rear) * i / (stations - 1);
        const float w = b.Plan(f), top = b.Top(f), bot = b.Bottom(f);
        const float yc = (top + bot) * 0.5f, hh = (top - bot) * 0.5f;
        std::vector<Ogre::Vector3> ring;
        for (int j = 0; j < around; ++j)
        {
            // With sectionRound 2 the exponent is 1 and the section is an ellipse. Larger values
            // make it boxier: with 4, the 0.71 at 45 degrees becomes 0.84.
            const float a = Ogre::Math::TWO_PI * j / around;
            ring.push_back(MeshPoint(f, yc + hh * SignPow(std::sin(a), 2.f / s.sectionRound),
                                     w * SignPow(std::cos(a), 2.f / s.sectionRound)));
        }
        loft.rings.push_back(ring);
        loft.centres.push_back(MeshPoint(f, yc, 0.f));
    }
    loft.Emit(
        [&](const LoftQuad& q)
        {
            // Turns the mesh position back into forward, up and left. Since up is negated in the
            // mesh, a normal with a large positive y faces down.
            const float f = -q.centre.x, y = -q.centre.y, left = -q.centre.z;
            const float t = std::fabs((f - b.Mid()) / b.Half()), bot = b.Bottom(f), top = b.Top(f);
            // An empty target leaves the quad out, which cuts the arch. The limit of 0.55 of the
            // half width keeps the floor between the wheels whole.
            if (!hover && std::fabs(left) > b.Plan(f) * 0.55f && InArch(s, f, y, left)) return LoftTarget{};
            // Height as a share, 0 at the bottom line and 1 at the top line. The lower limit
            // avoids a division by zero where the two lines meet.
            const float rel = (y - bot) / std::max(top - bot, 0.01f);
            if (hover && rel < 0.45f) return LoftTarget{&out.body, "car_skirt"};
            if (q.normal.y > 0.6f || rel < 0.14f) return LoftTarget{&out.body, "car_trim"}; // sills, underside
            if (t > 0.9f && rel < 0.42f) return LoftTarget{&out.body, "car_trim"};         // bumpers
            // t is the same at both ends, so f > Mid() keeps the grille at the front. The bumper
            // test above has already taken heights below 0.42, which leaves the band from 0.42 to
            // 0.7.
            if (!hover && f > b.Mid() && t > 0.93f && rel < 0.7f && std::fabs(left) < b.Plan(f) * 0.45f)
                return LoftTarget{&out.body, "car_grille"};
            return LoftTarget{&out.body, "car_paint"};
        });
    loft.Cap(true, out.body, "car_trim", Ogre::Vector3::NEGATIVE_UNIT_X);
    loft.Cap(false, out.body, "car_trim", Ogre::Vector3::UNIT_X);
    if (!hover) ArchLiners(s, b, out.body);
}

// An open strip of six points per station, from the left belt over the roof to the right belt.
// Segments 0 and 4 are the sides, 1 and 3 the roof edges, and 2 the roof.
void Cabin(const CarShape& s, const BodyLines& b, CarMeshes& out, BodyDetail d)
{
    Loft loft;
    loft.closed = false;
    const int stations = d == BodyDetail::Far ? 24 : 40;
    for (int i = 0; i < stations; ++i)
    {
        const float f = s.screenBase - (s.screenBase - s.rearBase) * i / (stations - 1);
        const float wb = b.Plan(f) * 0.93f, wr = s.roofHalfWidth * b.Plan(f) / s.halfWidth;
        // Starting 0.03 below the top of the lower body closes the seam between the two.
        const float top = b.CabinTop(f), belt = b.Top(f) - 0.03f;
        // At both window bases the cabin is only 0.03 high. The edge then shrinks to 0.009, so the
        // shoulder points stay above the belt.
        const float edge = std::min(0.07f, (top - belt) * 0.3f);
        loft.rings.push_back({MeshPoint(f, belt, wb), MeshPoint(f, top - edge, wr), MeshPoint(f, top, wr * 0.86f),
                              MeshPoint(f, top, -wr * 0.86f), MeshPoint(f, top - edge, -wr), MeshPoint(f, belt, -wb)});
        loft.centres.push_back(MeshPoint(f, belt, 0.f));
    }
    loft.Emit(
        [&](const LoftQuad& q)
        {
            const float f = -q.centre.x;
            // Ahead of and behind the roof the middle segment is glass and the sides are paint.
            // Under the roof it is the other way round, apart from a trim strip 0.12 wide at
            // bPillar.
            const bool screen = f > s.roofFront, rearWnd = f < s.roofBack;
            if (q.segment == 2) return screen || rearWnd ? LoftTarget{&out.glass, "car_glass"} : LoftTarget{&out.body, "car_paint"};
            if (q.segment == 1 || q.segment == 3) return LoftTarget{&out.body, "car_paint"};
            const bool pillar = std::fabs(f - s.bPillar) < 0.06f;
            if (screen || rearWnd) return LoftTarget{&out.body, "car_paint"};
            return pillar ? LoftTarget{&out.body, "car_trim"} : LoftTarget{&out.glass, "car_glass"};
        });
}

void Lamps(const CarShape& s, const BodyLines& b, MeshParts& body)
{
    // Heights are read from the top line slightly in from each end, so the lamps follow the shape
    // of the nose and tail.
    const float fy = b.Top(s.front - 0.12f) - 0.1f, ry = b.Top(s.rear + 0.1f) - 0.1f;
    for (float side : {1.f, -1.f})
    {
        const float fw = b.Plan(s.front - 0.1f), rw = b.Plan(s.rear + 0.08f);
        body.Box("car_headlight", MeshPoint(s.front - 0.1f, fy, side * fw * 0.68f), {0.07f, 0.055f, fw * 0.2f});
        body.Box("car_taillight", MeshPoint(s.rear + 0.06f, ry, side * rw * 0.7f), {0.05f, 0.05f, rw * 0.2f});
        // door mirrors
        const float mf = s.screenBase - 0.12f;
        body.Box("car_trim", MeshPoint(mf, b.Top(mf) + 0.1f, side * (b.Plan(mf) + 0.07f)), {0.06f, 0.05f, 0.08f});
    }
    body.Box("car_chrome", MeshPoint(s.rear + 0.02f, b.Bottom(s.rear) + 0.12f, 0.35f), {0.05f, 0.03f, 0.03f}); // exhaust
}
} // namespace

void BuildCarBody(const CarShape& s, CarMeshes& out, BodyDetail d)
{
    const BodyLines b{s};
    const bool hover = s.kind == "hover";
    LowerBody(s, b, out, hover, d);
    Cabin(s, b, out, d);
    Lamps(s, b, out.body);
    if (!hover) return;
    for (float side : {1.f, -1.f}) // ducted fans at the back, each with three blades
    {
        const float f = s.rear + 0.35f, y = b.Top(f) + 0.5f, l = side * 0.55f;
        // Pairs of position along the axis and radius: a ring 0.28 long, with radius 0.42 inside
        // and 0.5 outside.
        std::vector<Ogre::Vector2> duct{{-0.14f, 0.42f}, {0.14f, 0.42f}, {0.14f, 0.5f}, {-0.14f, 0.5f}};
        Lathe(out.body, "car_trim", duct, d == BodyDetail::Far ? 14 : 28, MeshPoint(f, y, l));
        out.body.Box("car_chrome", MeshPoint(f, y, l), {0.05f, 0.06f, 0.06f});
        for (int k = 0; k < 3; ++k)
        {
            // The boxes are not rotated. A blade's direction shows only in its place and in how
            // its size is shared between y and z: at angle 0 the sizes are 0.05 and 0.17.
            const float a = Ogre::Math::TWO_PI * k / 3;
            out.body.Box("car_chrome", MeshPoint(f, y + 0.22f * std::sin(a), l + 0.22f * std::cos(a)),
                         {0.015f, 0.05f + 0.12f * std::fabs(std::sin(a)), 0.05f + 0.12f * std::fabs(std::cos(a))});
        }
        out.body.Box("car_trim", MeshPoint(f, y - 0.45f, l), {0.04f, 0.05f, 0.04f});
    }
}

void BuildSphere(const CarShape& s, CarMeshes& out)
{
    Loft loft;
    const int rings = 32, around = 48;
    // Runs to rings inclusive, 33 in all, so that both poles are covered.
    for (int i = 0; i <= rings; ++i)
    {
        const float lat = -Ogre::Math::HALF_PI + Ogre::Math::PI * i / rings;
        std::vector<Ogre::Vector3> ring;
        for (int j = 0; j < around; ++j)
        {
            const float lon = Ogre::Math::TWO_PI * j / around;
            ring.emplace_back(s.radius * std::cos(lat) * std::cos(lon), s.radius * std::sin(lat),
                              s.radius * std::cos(lat) * std::sin(lon));
        }
        loft.rings.push_back(ring);
        loft.centres.push_back(Ogre::Vector3::ZERO);
    }
    loft.innerOf = [](const Ogre::Vector3&) { return Ogre::Vector3::ZERO; };
    loft.Emit(
        [&](const LoftQuad& q)
        {
            // Divided by the radius, so the bands keep their proportions at any size. The equator
            // is tested first and runs unbroken across the two trim bands.
            const float y = q.centre.y / s.radius, x = q.centre.x / s.radius;
            if (std::fabs(y) < 0.05f) return LoftTarget{&out.body, "car_taillight"}; // glowing equator
            if (std::fabs(x) < 0.06f || std::fabs(q.centre.z / s.radius) < 0.06f) return LoftTarget{&out.body, "car_trim"};
            return LoftTarget{&out.body, "car_paint"};
        });
}

void BuildShip(const CarShape& s, CarMeshes& out, BodyDetail d)
{
    const BodyLines b{s};
    LowerBody(s, b, out, false, d);
    Cabin(s, b, out, d);
    // swept wings: a thin wedge on each side
    for (float side : {1.f, -1.f})
    {
        // The leading edge runs back from root0 to tip0, and the tip is only 0.8 long. With the
        // rear at -2 the root is 2.1 long.
        const float root0 = 0.4f, root1 = s.rear + 0.3f, tip0 = s.rear + 0.9f, tip1 = s.rear + 0.1f;
        const float y = 0.05f, th = 0.05f, w0 = s.halfWidth * 0.8f, w1 = s.wingSpan;
        const Ogre::Vector3 p[4] = {MeshPoint(root0, y, side * w0), MeshPoint(tip0, y, side * w1),
                                    MeshPoint(tip1, y, side * w1), MeshPoint(root1, y, side * w0)};
        for (float k : {1.f, -1.f})
        {
            // The offset is full at the root and 0.3 of it at the tip, so the half thickness falls
            // from 0.05 to 0.015.
            const Ogre::Vector3 n(0, k, 0), o(0, k * th, 0);
            out.body.Quad("car_paint", {p[0] + o, n, {0, 0}}, {p[1] + o * 0.3f, n, {1, 0}}, {p[2] + o * 0.3f, n, {1, 1}},
                          {p[3] + o, n, {0, 1}}, n);
        }
        for (int e = 0; e < 4; ++e)
        {
            const Ogre::Vector3 a = p[e], c = p[(e + 1) % 4];
            const Ogre::Vector3 n = (c - a).crossProduct(Ogre::Vector3::UNIT_Y).normalisedCopy() * -side;
            out.body.Quad("car_trim", {a + Ogre::Vector3(0, th, 0), n, {0, 0}}, {c + Ogre::Vector3(0, th, 0), n, {1, 0}},
                          {c - Ogre::Vector3(0, th, 0), n, {1, 1}}, {a - Ogre::Vector3(0, th, 0), n, {0, 1}},
                          (a + c) * 0.5f - MeshPoint(-0.5f, y, 0));
        }
        out.body.Box("car_thruster", MeshPoint(s.rear + 0.05f, 0.15f, side * 0.35f), {0.06f, 0.14f, 0.14f});
        out.body.Box("car_headlight", MeshPoint(tip0 - 0.1f, y, side * (w1 - 0.05f)), {0.08f, 0.03f, 0.04f});
    }
}

namespace
{
// Far from the camera a wheel is a few dozen pixels across: 16 sides keep its outline within
// half a pixel there, so the finer one is left for near.
const float kWheelLodDistance = 8.f;

// Profiles are pairs of position along the axle and radius, turned round the axle by Lathe. The
// tire ends at the radius where the rim dish is widest, so the two meet without a gap.
void WheelParts(const CarShape& s, MeshParts& wheel, int tireSides, int rimSides)
{
    const float R = s.tireRadius, W = s.tireWidth * 0.5f, rim = R * 0.68f;
    // tire: a rounded tread over flat sidewalls
    std::vector<Ogre::Vector2> tire{{-W, rim}, {-W, R - 0.05f}, {-W * 0.8f, R - 0.01f}, {-W * 0.3f, R},
                                    {W * 0.3f, R}, {W * 0.8f, R - 0.01f}, {W, R - 0.05f}, {W, rim}};
    Lathe(wheel, "car_tire", tire, tireSides);
    // rim dish, and five spokes on each face
    std::vector<Ogre::Vector2> dish{{-W * 0.85f, 0.f}, {-W * 0.85f, rim * 0.25f}, {-W * 0.6f, rim},
                                    {W * 0.6f, rim}, {W * 0.85f, rim * 0.25f}, {W * 0.85f, 0.f}};
    Lathe(wheel, "car_rim", dish, rimSides);
    for (float side : {1.f, -1.f})
        for (int k = 0; k < 5; ++k)
        {
            const float a = Ogre::Math::TWO_PI * k / 5;
            const Ogre::Vector3 c(side * W * 0.8f, rim * 0.55f * std::cos(a), rim * 0.55f * std::sin(a));
            wheel.Box("car_rim", c, {0.015f, 0.04f + 0.04f * std::fabs(std::sin(a)), 0.04f + 0.04f * std::fabs(std::cos(a))});
        }
}

void BrakeParts(const CarShape& s, MeshParts& brake, int sides)
{
    const float r = s.tireRadius * 0.55f;
    std::vector<Ogre::Vector2> disc{{-0.012f, r * 0.35f}, {0.012f, r * 0.35f}, {0.012f, r}, {-0.012f, r}};
    Lathe(brake, "car_brake", disc, sides);
    brake.Box("car_caliper", Ogre::Vector3(0.f, -r * 0.72f, r * 0.55f), {0.035f, 0.07f, 0.05f});
}
} // namespace

// Near and far versions come from the same profiles and differ only in their number of sides, so
// the size does not jump at the switch.
void BuildWheel(const CarShape& s, CarMeshes& out)
{
    WheelParts(s, out.wheel, 40, 32);
    MeshParts far;
    WheelParts(s, far, 16, 12);
    out.wheel.AddLod(far, kWheelLodDistance);
}

void BuildBrake(const CarShape& s, CarMeshes& out)
{
    BrakeParts(s, out.brake, 28);
    MeshParts far;
    BrakeParts(s, far, 12);
    // The same distance as for the wheel, so both change detail together.
    out.brake.AddLod(far, kWheelLodDistance);
}

void BuildInterior(const CarShape& s, CarMeshes& out)
{
    const BodyLines b{s};
    // Floor and width are taken at forward position 0 and used for all the parts below.
    const float floor = b.Bottom(0.f) + 0.2f, w = b.Plan(0.f);
    out.interior.Box("car_interior", MeshPoint(s.screenBase - 0.2f, s.belt - 0.05f, 0.f), {0.15f, 0.09f, w * 0.85f});
    for (float side : {1.f, -1.f})
    {
        // Midway between the front edge of the roof and bPillar, then 0.15 back: 0.4 and -0.2 give
        // -0.05.
        const float fs = (s.roofFront + s.bPillar) * 0.5f - 0.15f;
        out.interior.Box("car_seat", MeshPoint(fs, floor + 0.12f, side * w * 0.42f), {0.24f, 0.07f, 0.22f});
        out.interior.Box("car_seat", MeshPoint(fs - 0.25f, floor + 0.45f, side * w * 0.42f), {0.06f, 0.3f, 0.22f});
    }
    // The sideways value is positive, which is left, and matches the left seat's offset, so it
    // sits in front of that seat.
    out.interior.Box("car_interior", MeshPoint(s.screenBase - 0.45f, s.belt + 0.02f, w * 0.42f), {0.02f, 0.14f, 0.14f}); // wheel
}
