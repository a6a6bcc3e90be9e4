/*
 * Gathers triangles by material name and exports them as one OGRE mesh with a submesh per
 * material. Each shape method appends vertices to a part and indexes to its full list and, when
 * coarser levels are on, to its coarser lists too. All levels share the same vertices; a coarser
 * one just skips columns or rows of them. Levels therefore has to be called before the first
 * shape, since Lists decides as each shape is added which lists receive it. Write comes last and
 * turns the parts into the mesh.
 */
#include "MeshBuild.h"
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreHardwareBufferManager.h>
#include <OgreSubMesh.h>
#include <OgreLodStrategy.h>
#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
const float PI = 3.14159265f;

float Hash(unsigned seed, int a, int b)
{
    // Unsigned overflow is wanted here. The result depends on the arguments alone, so a shape
    // comes out the same on every run, and it lies between 0 and 1 inclusive.
    unsigned h = seed * 374761393u + unsigned(a) * 668265263u + unsigned(b) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xFFFF) / 65535.f;
}


// The largest step up to `step` that goes evenly round `seg` sides.
uint32_t EvenStep(int seg, int step)
{
    // Callers walk a ring in these steps and must land exactly on seg; otherwise the last quad
    // would reach into the next row of vertices. 12 sides with step 5 give 4, and 7 sides with
    // step 3 give 1.
    for (int k = step; k > 1; --k)
        if (seg % k == 0) return uint32_t(k);
    return 1;
}
} // namespace

void MeshBuild::Levels(int step1, int step2, float from1, float from2)
{
    // A first step of 0 switches the coarser levels off, for Lists as well as for Write.
    steps[0] = step1, steps[1] = step2;
    from[0] = from1, from[1] = from2;
}

std::vector<std::vector<uint32_t>*> MeshBuild::Lists(Part& p)
{
    // Entry 0 is the full list, so entry l belongs to steps[l - 1].
    std::vector<std::vector<uint32_t>*> out{&p.idx};
    if (steps[0] > 0)
        for (auto& l : p.lod) out.push_back(&l);
    return out;
}

void MeshBuild::Tri(const std::string& mtr, const V& a, const V& b, const V& c)
{
    Part& p = parts[mtr];
    const uint32_t b0 = uint32_t(p.verts.size());
    p.verts.insert(p.verts.end(), {a, b, c});
    // There is nothing to thin out in a single triangle, so every level gets it whole.
    for (auto* l : Lists(p)) l->insert(l->end(), {b0, b0 + 1, b0 + 2});
}

void MeshBuild::Quad(const std::string& mtr, const V& a, const V& b, const V& c, const V& d)
{
    Part& p = parts[mtr];
    const uint32_t b0 = uint32_t(p.verts.size());
    p.verts.insert(p.verts.end(), {a, b, c, d});
    // Split along the a-c diagonal; the corners have to go round the face in order.
    for (auto* l : Lists(p)) l->insert(l->end(), {b0, b0 + 1, b0 + 2, b0, b0 + 2, b0 + 3});
}

void MeshBuild::Lathe(const std::string& mtr, const std::vector<float>& y, const std::vector<float>& r,
                      int seg, const Ogre::Vector3& at, bool capBottom, bool capTop, float vTile)
{
    Part& p = parts[mtr];
    // Needs at least two rows, and the first and last heights must differ, since the texture's v
    // divides by that difference.
    const size_t rows = y.size();
    const uint32_t b0 = uint32_t(p.verts.size());
    for (size_t i = 0; i < rows; ++i)
    {
        // slope of the profile for the normal
        const size_t i0 = i ? i - 1 : i, i1 = i + 1 < rows ? i + 1 : i;
        const float dr = r[i1] - r[i0], dy = y[i1] - y[i0];
        // The last column repeats the position of the first, but with u = 1 instead of 0, so the
        // texture doesn't run backwards across the seam.
        for (int s = 0; s <= seg; ++s)
        {
            const float a = 2.f * PI * s / seg, ca = std::cos(a), sa = std::sin(a);
            // The profile's direction turned by 90 degrees. With y rising, a radius that grows
            // from 1 to 2 over a height of 1 gives a normal that leans 45 degrees downwards.
            Ogre::Vector3 n(ca * dy, -dr, sa * dy);
            n.normalise();
            p.verts.push_back({at + Ogre::Vector3(ca * r[i], y[i], sa * r[i]), n,
                               Ogre::Vector2(float(s) / seg, (y[i] - y[0]) / (y[rows - 1] - y[0]) * vTile)});
        }
    }
    const uint32_t w = uint32_t(seg + 1);
    const std::vector<std::vector<uint32_t>*> lists = Lists(p);
    for (size_t l = 0; l < lists.size(); ++l)
    {
        // Coarser levels drop columns but keep all the rows, so the profile stays intact.
        const uint32_t st = l ? EvenStep(seg, steps[l - 1]) : 1;
        for (uint32_t i = 0; i + 1 < rows; ++i)
            for (uint32_t s = 0; s < uint32_t(seg); s += st)
            {
                // With 8 sides w is 9, so at full detail row 1, column 2 gives a, b, c, d = 11,
                // 12, 21, 20 past b0.
                const uint32_t a = b0 + i * w + s, b = a + st, c = a + w + st, d = a + w;
                // at a point on the axis one of the two has no area
                if (!(i == 0 && r[0] == 0.f)) lists[l]->insert(lists[l]->end(), {a, c, b});
                if (!(i + 2 == rows && r[rows - 1] == 0.f)) lists[l]->insert(lists[l]->end(), {a, d, c});
            }
    }
    auto cap = [&](size_t row, float ny)
    {
        // The cap gets vertices of its own because its flat normal differs from that of the side
        // at the same points. c0 is the centre, and rim column s is c0 + s + 1.
        const uint32_t c0 = uint32_t(p.verts.size());
        p.verts.push_back(
            {at + Ogre::Vector3(0, y[row], 0), Ogre::Vector3(0, ny, 0), Ogre::Vector2(0.5f, 0.5f)});
        for (int s = 0; s <= seg; ++s)
        {
            const float a = 2.f * PI * s / seg;
            p.verts.push_back({at + Ogre::Vector3(std::cos(a) * r[row], y[row], std::sin(a) * r[row]),
                               Ogre::Vector3(0, ny, 0),
                               Ogre::Vector2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a))});
        }
        for (size_t l = 0; l < lists.size(); ++l)
        {
            const uint32_t st = l ? EvenStep(seg, steps[l - 1]) : 1;
            // The winding swaps with the sign of ny, so each cap faces away from the body.
            for (uint32_t s = 0; s < uint32_t(seg); s += st)
                if (ny > 0)
                    lists[l]->insert(lists[l]->end(), {c0, c0 + s + st + 1, c0 + s + 1});
                else
                    lists[l]->insert(lists[l]->end(), {c0, c0 + s + 1, c0 + s + st + 1});
        }
    };
    if (capBottom) cap(0, -1.f);
    if (capTop) cap(rows - 1, 1.f);
}

void MeshBuild::Box(const std::string& mtr, const Ogre::Vector3& c, const Ogre::Vector3& h, float uvs)
{
    for (int axis = 0; axis < 3; ++axis)
        for (int side = -1; side <= 1; side += 2)
        {
            // Taking the axes in cyclic order makes u cross v point along +axis.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Ogre::Vector3 n(0, 0, 0);
            n[axis] = float(side);
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            V q[4];
            for (int k = 0; k < 4; ++k)
            {
                Ogre::Vector3 p = c;
                p[axis] += h[axis] * side;
                // Multiplying u by side mirrors the corners on the negative face, which turns the
                // winding round to match its normal. Without it three of the six faces would point
                // inwards.
                p[u] += h[u] * su[k] * side;
                p[v] += h[v] * sv[k];
                q[k] = {p, n, Ogre::Vector2((su[k] * 0.5f + 0.5f) * uvs, (sv[k] * 0.5f + 0.5f) * uvs)};
            }
            Quad(mtr, q[0], q[1], q[2], q[3]);
        }
}

void MeshBuild::Blob(const std::string& mtr, const Ogre::Vector3& c, const Ogre::Vector3& rad, float rough,
                     unsigned seed, int rings, int seg)
{
    Part& p = parts[mtr];
    const uint32_t b0 = uint32_t(p.verts.size());
    for (int i = 0; i <= rings; ++i)
    {
        const float th = PI * i / rings;
        for (int s = 0; s <= seg; ++s)
        {
            const float ph = 2.f * PI * s / seg;
            Ogre::Vector3 d(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
            const int ss = s == seg ? 0 : s; // the seam shares its noise
            // The radius varies by up to rough either way. The poles get no noise because their
            // seg + 1 vertices have to stay one point.
            const float k = (i == 0 || i == rings) ? 1.f : 1.f + rough * (Hash(seed, i, ss) - 0.5f) * 2.f;
            p.verts.push_back({c + d * rad * k, d, Ogre::Vector2(float(s) / seg * 2.f, float(i) / rings)});
        }
    }
    const uint32_t w = uint32_t(seg + 1);
    const std::vector<std::vector<uint32_t>*> lists = Lists(p);
    for (size_t l = 0; l < lists.size(); ++l)
    {
        const uint32_t st = l ? EvenStep(seg, steps[l - 1]) : 1;
        // Rows are thinned one step less than columns: step 3 takes every second row. With 7 rings
        // the bands then start at 0, 2, 4 and 6, and the last spans a single row.
        const uint32_t rs = l ? uint32_t(std::max(1, steps[l - 1] - 1)) : 1;
        for (uint32_t i = 0; i < uint32_t(rings); i += rs)
        {
            const uint32_t down = std::min(rs, uint32_t(rings) - i); // the last band ends at the pole
            for (uint32_t s = 0; s < uint32_t(seg); s += st)
            {
                const uint32_t a = b0 + i * w + s, b = a + st, cc = a + down * w + st, d = a + down * w;
                // the rows at the poles are one point: their halves of the first and last bands have no area
                if (i > 0) lists[l]->insert(lists[l]->end(), {a, b, cc});
                if (i + down < uint32_t(rings)) lists[l]->insert(lists[l]->end(), {a, cc, d});
            }
        }
    }
    // normals from the displaced surface
    std::vector<Ogre::Vector3> acc(p.verts.size() - b0, Ogre::Vector3::ZERO);
    // Walks the part's full list and skips the triangles of earlier shapes, whose indexes lie
    // below b0. The cross product isn't normalised, so larger triangles weigh more in the average.
    for (size_t t = 0; t < p.idx.size(); t += 3)
    {
        if (p.idx[t] < b0) continue;
        const uint32_t ia = p.idx[t], ib = p.idx[t + 1], ic = p.idx[t + 2];
        const Ogre::Vector3 n = (p.verts[ib].p - p.verts[ia].p).crossProduct(p.verts[ic].p - p.verts[ia].p);
        acc[ia - b0] += n, acc[ib - b0] += n, acc[ic - b0] += n;
    }
    // One pole vertex at each end belongs to no triangle; its sum is zero and it keeps the
    // direction d set above.
    for (size_t i = 0; i < acc.size(); ++i)
        if (acc[i].squaredLength() > 0) p.verts[b0 + i].n = acc[i].normalisedCopy();
}

void MeshBuild::Card(const std::string& mtr, const Ogre::Vector3& a, const Ogre::Vector3& b, float w)
{
    Ogre::Vector3 along = b - a;
    Ogre::Vector3 side = along.crossProduct(Ogre::Vector3::UNIT_Y);
    // A vertical card has no sideways direction from the cross product, so it takes the x axis.
    if (side.squaredLength() < 1e-6f) side = Ogre::Vector3::UNIT_X;
    side.normalise();
    side *= w * 0.5f;
    if (side.crossProduct(along).y < 0) side = -side; // front face up
    const Ogre::Vector3 n = side.crossProduct(along).normalisedCopy();
    // The texture's lower edge (v = 1) lies at a and its upper edge at b.
    const V q[4] = {
        {a - side, n, {0, 1}}, {a + side, n, {1, 1}}, {b + side, n, {1, 0}}, {b - side, n, {0, 0}}};
    Quad(mtr, q[0], q[1], q[2], q[3]);
    // The same corners in reverse order with the opposite normal, so the card also shows from
    // behind when back faces are culled.
    Quad(mtr, {q[3].p, -n, q[3].uv}, {q[2].p, -n, q[2].uv}, {q[1].p, -n, q[1].uv}, {q[0].p, -n, q[0].uv});
}

void MeshBuild::WriteLevels(Ogre::Mesh& mesh) const
{
    // the submeshes are the parts, in the order they were begun
    mesh._setLodInfo(Coarser + 1);
    // Level 0 is the full mesh, so coarser list l becomes level l + 1.
    for (unsigned short l = 0; l < Coarser; ++l)
    {
        Ogre::MeshLodUsage u;
        u.userValue = from[l];
        u.value = mesh.getLodStrategy()->transformUserValue(u.userValue);
        u.edgeData = nullptr;
        mesh._setLodUsage(l + 1, u);
        // Counts through parts in the same order as the loop in Write that makes the submeshes;
        // the two must stay in step, or a submesh would get another one's indexes.
        unsigned short sub = 0;
        for (const auto& [mtr, part] : parts)
        {
            const std::vector<uint32_t>& idx = part.lod[l];
            auto* id = new Ogre::IndexData();
            id->indexCount = idx.size();
            // Asks for room for at least one index, so that an empty list doesn't request a buffer
            // of size zero; indexCount still says 0.
            id->indexBuffer = Ogre::HardwareBufferManager::getSingleton().createIndexBuffer(
                Ogre::HardwareIndexBuffer::IT_32BIT, std::max<size_t>(idx.size(), 1), Ogre::HardwareBuffer::HBU_STATIC);
            if (!idx.empty()) id->indexBuffer->writeData(0, idx.size() * 4, idx.data());
            mesh._setSubMeshLodFaceList(sub++, l + 1, id);
        }
    }
}

bool MeshBuild::Write(const std::string& name, const std::string& path) const
{
    Ogre::ManualObject mo(name + "/manual");
    auto& mm = Ogre::MaterialManager::getSingleton();
    for (const auto& [mtr, part] : parts)
    {
        // Makes an empty material for an unknown name, so that the section can refer to it by that
        // name.
        if (!mm.resourceExists(mtr, Ogre::RGN_DEFAULT)) mm.create(mtr, Ogre::RGN_DEFAULT);
        mo.begin(mtr, Ogre::RenderOperation::OT_TRIANGLE_LIST);
        for (const V& v : part.verts)
        {
            // position starts a new vertex, and the normal and texture coordinate then apply to
            // it, so it has to come first.
            mo.position(v.p);
            mo.normal(v.n);
            mo.textureCoord(v.uv);
        }
        // Indexes count from 0 within each part, as they do within each section of the manual
        // object.
        for (uint32_t i : part.idx) mo.index(i);
        mo.end();
    }
    try
    {
        Ogre::MeshPtr mesh = mo.convertToMesh(name);
        // The levels have to be attached before the export, or the file would hold the full mesh
        // alone.
        if (steps[0] > 0) WriteLevels(*mesh);
        Ogre::MeshSerializer().exportMesh(mesh.get(), path);
        // Frees the name in the mesh manager, so a later Write can use it again.
        Ogre::MeshManager::getSingleton().remove(mesh);
    }
    catch (const Ogre::Exception& e)
    {
        std::cerr << "scenemeshes: " << path << ": " << e.getDescription() << "\n";
        return false;
    }
    return true;
}
