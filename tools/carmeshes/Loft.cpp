/*
 * Skins a row of equal-sized rings with quads, and builds solids of revolution on top of that.
 * Emit walks the grid twice: first to sum the face normals at each grid point, then to ask the
 * caller where each quad goes and hand it to that mesh. Inner points decide which side of a face
 * is outside, so the rings may run either way round. Lathe only prepares rings and an inner point
 * rule, then calls Emit.
 */
#include "Loft.h"
#include <OgreMath.h>
#include <cassert>

namespace
{
Ogre::Vector3 FaceNormal(const Ogre::Vector3& a, const Ogre::Vector3& b, const Ogre::Vector3& c,
                         const Ogre::Vector3& d, const Ogre::Vector3& inner)
{
    // The cross product of the diagonals is twice the area of a flat quad, and still gives a
    // usable normal when two corners coincide, as at a pointed end.
    Ogre::Vector3 n = (c - a).crossProduct(d - b);
    const Ogre::Vector3 mid = (a + b + c + d) * 0.25f;
    if (n.dotProduct(mid - inner) < 0.f) n = -n;
    return n; // area weighted
}
} // namespace

void Loft::Emit(const std::function<LoftTarget(const LoftQuad&)>& classify) const
{
    assert(rings.size() >= 2 && centres.size() == rings.size());
    const int ns = int(rings.size()), nr = int(rings[0].size());
    const int segs = closed ? nr : nr - 1;
    std::vector<std::vector<Ogre::Vector3>> normals(ns, std::vector<Ogre::Vector3>(nr, Ogre::Vector3::ZERO));
    auto at = [&](int i, int j) -> const Ogre::Vector3& { return rings[i][j % nr]; };
    auto Inner = [&](int i, int j)
    {
        if (!innerOf) return (centres[i] + centres[i + 1]) * 0.5f;
        return innerOf((at(i, j) + at(i + 1, j) + at(i + 1, j + 1) + at(i, j + 1)) * 0.25f);
    };
    for (int i = 0; i + 1 < ns; ++i)
        for (int j = 0; j < segs; ++j)
        {
            const Ogre::Vector3 inner = Inner(i, j);
            // Unscaled normals are summed, so large faces weigh more. Quads that classify later
            // skips count too, which keeps the shading continuous up to the edge of a hole.
            const Ogre::Vector3 n = FaceNormal(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), inner);
            normals[i][j] += n;
            normals[i + 1][j] += n;
            normals[i + 1][(j + 1) % nr] += n;
            normals[i][(j + 1) % nr] += n;
        }
    for (auto& row : normals)
        for (auto& n : row) n.normalise();

    for (int i = 0; i + 1 < ns; ++i)
        for (int j = 0; j < segs; ++j)
        {
            const int j1 = (j + 1) % nr;
            const Ogre::Vector3 inner = Inner(i, j);
            LoftQuad q{i, j, (at(i, j) + at(i + 1, j) + at(i + 1, j1) + at(i, j1)) * 0.25f, Ogre::Vector3::ZERO};
            q.normal = FaceNormal(at(i, j), at(i + 1, j), at(i + 1, j1), at(i, j1), inner).normalisedCopy();
            const LoftTarget t = classify(q);
            if (!t.mesh) continue;
            auto v = [&](int a, int b)
            {
                return MeshVertex{rings[a][b], normals[a][b], Ogre::Vector2(float(b) / nr, float(a) / ns)};
            };
            t.mesh->Quad(t.material, v(i, j), v(i + 1, j), v(i + 1, j1), v(i, j1), q.normal);
        }
}

// Uses its own vertices with one flat normal, so the edge between cap and sides stays sharp. The
// fan spreads from the mean of the ring's points and joins the last point to the first, whatever
// `closed` says.
void Loft::Cap(bool first, MeshParts& mesh, const std::string& material, const Ogre::Vector3& outward) const
{
    const auto& ring = first ? rings.front() : rings.back();
    Ogre::Vector3 c = Ogre::Vector3::ZERO;
    for (const auto& p : ring) c += p;
    c /= float(ring.size());
    const Ogre::Vector3 n = outward.normalisedCopy();
    const int nr = int(ring.size());
    for (int j = 0; j < nr; ++j)
    {
        const Ogre::Vector3& a = ring[j];
        const Ogre::Vector3& b = ring[(j + 1) % nr];
        mesh.Tri(material, {c, n, {0.5f, 0.5f}}, {a, n, {0.f, 0.f}}, {b, n, {1.f, 0.f}}, n);
    }
}

void Lathe(MeshParts& mesh, const std::string& material, const std::vector<Ogre::Vector2>& profile, int segments,
           const Ogre::Vector3& at)
{
    assert(profile.size() >= 3);
    Ogre::Vector2 mid = Ogre::Vector2::ZERO;
    for (const Ogre::Vector2& p : profile) mid += p;
    mid /= float(profile.size());
    Loft loft;
    for (size_t k = 0; k <= profile.size(); ++k)
    {
        const Ogre::Vector2& p = profile[k % profile.size()]; // the profile closes on itself
        std::vector<Ogre::Vector3> ring;
        for (int s = 0; s < segments; ++s)
        {
            const float a = Ogre::Math::TWO_PI * s / segments;
            ring.push_back(at + Ogre::Vector3(p.x, p.y * std::cos(a), p.y * std::sin(a)));
        }
        loft.rings.push_back(ring);
        loft.centres.push_back(at + Ogre::Vector3(p.x, 0.f, 0.f));
    }
    // A point on the axis would turn the bore of a tube the wrong way. The profile's middle,
    // turned to the quad's angle, serves instead: with radii 0.2 and 0.3 it lies at 0.25, so the
    // face at 0.2 looks towards the axis and the one at 0.3 away from it.
    loft.innerOf = [mid, at](const Ogre::Vector3& q)
    {
        const float a = std::atan2(q.z - at.z, q.y - at.y);
        return at + Ogre::Vector3(mid.x, mid.y * std::cos(a), mid.y * std::sin(a));
    };
    loft.Emit([&](const LoftQuad&) { return LoftTarget{&mesh, material}; });
}
